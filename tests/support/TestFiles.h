#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A test's input file, written whole; where it cannot be, nothing after would mean anything.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// QUIREWELL_WRITE_REFERENCE=1 writes the reference pictures anew instead of comparing.
inline bool writingReference()
{
    return qEnvironmentVariableIntValue("QUIREWELL_WRITE_REFERENCE") == 1;
}

// Track lines long enough to need the fit: "1. Track number 1 of the disc" and on.
inline QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString("%1. Track number %1 of the disc").arg(i);
    return lines;
}
