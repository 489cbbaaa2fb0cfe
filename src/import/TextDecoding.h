#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Text as rippers and editors write it: UTF-8 with or without a byte-order mark, UTF-16 with a
// mark, else the legacy encoding uchardet names (Windows-1251, KOI8-R, Shift-JIS, GBK, Big5 and
// the like); Windows-1252 when it names none that can be trusted.
QString decodeText(const QByteArray &bytes);

// Decoded in the encoding the user chose, a name glibc knows ("GBK", "windows-1251",
// "Shift_JIS"); Windows' own supersets of the standard Asian sets are taken for them, as for
// a guess. A byte-order mark still decides. An empty name decodes as above.
QString decodeText(const QByteArray &bytes, const QByteArray &encoding);

// The encoding decodeText takes for the bytes: "UTF-8", "UTF-16LE", "UTF-16BE", the legacy
// encoding uchardet names, or "WINDOWS-1252".
QByteArray guessedEncoding(const QByteArray &bytes);

// Whether text can be decoded in the named encoding.
bool isKnownEncoding(const QByteArray &encoding);

// The encodings of text lists and cue sheets that a user is offered: a name for the user and
// the name to decode with.
struct TextEncoding
{
    QString label;
    QByteArray name;
};
const QList<TextEncoding> &commonEncodings();

// Whether decoded text has no control characters but tabs and line ends: what binary bytes
// decoded as text always have.
bool isPlainText(QStringView text);

// Whether the bytes hold one that is a control character in every encoding text is read in
// (but UTF-16): what a binary file shows in its first bytes, found before uchardet would go
// through all of them. Escape, shift out and shift in belong to the ISO-2022 encodings.
bool hasBinaryBytes(QByteArrayView bytes);
