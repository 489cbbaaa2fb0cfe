#pragma once

#include <QByteArray>
#include <QString>

// Text as rippers and editors write it: UTF-8 with or without a byte-order mark, UTF-16 with a
// mark, else the legacy encoding uchardet names (Windows-1251, KOI8-R, Shift-JIS, GBK, Big5 and
// the like); Windows-1252 when it names none that can be trusted.
QString decodeText(const QByteArray &bytes);

// Whether decoded text has no control characters but tabs and line ends: what binary bytes
// decoded as text always have.
bool isPlainText(QStringView text);

// Whether the bytes hold one that is a control character in every encoding text is read in
// (but UTF-16): what a binary file shows in its first bytes, found before uchardet would go
// through all of them. Escape, shift out and shift in belong to the ISO-2022 encodings.
bool hasBinaryBytes(QByteArrayView bytes);
