#pragma once

#include <QByteArray>
#include <QString>

// Text as rippers and editors write it: UTF-8 with or without a byte-order mark, UTF-16 with a
// mark; bytes that are not valid UTF-8 are taken as Windows-1252.
QString decodeText(const QByteArray &bytes);
