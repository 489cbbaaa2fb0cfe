#pragma once

// File names as the system gives them: bytes, which need not be UTF-8 (a disk written in a
// Latin-1 locale holds "caf\xe9.txt"). Qt reads every name as UTF-8 and turns such a byte into
// U+FFFD, so the file could no longer be opened. A name is carried here as a QString in which
// each byte that is not part of valid UTF-8 stands as U+DC80 to U+DCFF, a lone surrogate no
// valid name decodes to, and is given back as that byte where the file is opened.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace filename_detail {

// The length of the valid UTF-8 sequence at `at`, 0 where the byte there starts none.
inline int utf8Length(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const unsigned lead = byte(at);
    const auto follows = [&](qsizetype i, unsigned low = 0x80, unsigned high = 0xbf) {
        return byte(i) >= low && byte(i) <= high;
    };
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return follows(at + 1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // No overlong forms and no surrogates.
        const bool second = lead == 0xe0   ? follows(at + 1, 0xa0)
                            : lead == 0xed ? follows(at + 1, 0x80, 0x9f)
                                           : follows(at + 1);
        return second && follows(at + 2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        const bool second = lead == 0xf0   ? follows(at + 1, 0x90)
                            : lead == 0xf4 ? follows(at + 1, 0x80, 0x8f)
                                           : follows(at + 1);
        return second && follows(at + 2) && follows(at + 3) ? 4 : 0;
    }
    return 0;
}

constexpr char16_t FirstEscape = 0xdc80;
constexpr char16_t LastEscape = 0xdcff;

// Whether the unit at `at` stands for a byte: a low surrogate with no high one before it.
inline bool isEscape(const QString &name, qsizetype at)
{
    const char16_t unit = name[at].unicode();
    return unit >= FirstEscape && unit <= LastEscape &&
           (at == 0 || !name[at - 1].isHighSurrogate());
}

} // namespace filename_detail

// A name from the system (an argument, a folder's entry, a dropped URL's path), every byte kept.
inline QString fileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype run = 0; // where the valid UTF-8 not yet decoded begins
    qsizetype at = 0;
    while (at < bytes.size()) {
        const int length = filename_detail::utf8Length(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.mid(run, at - run));
        name += QChar(char16_t(0xdc00 + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    name += QString::fromUtf8(bytes.mid(run));
    return name;
}

// The bytes to open a name with.
inline QByteArray fileNameBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!filename_detail::isEscape(name, at))
            continue;
        bytes += name.mid(run, at - run).toUtf8();
        bytes += char(name[at].unicode() - 0xdc00);
        run = at + 1;
    }
    bytes += name.mid(run).toUtf8();
    return bytes;
}

// The name as the user is shown it and as a title takes it: each byte that is no character is
// U+FFFD, as everywhere else.
inline QString shownFileName(QString name)
{
    for (qsizetype at = 0; at < name.size(); ++at)
        if (filename_detail::isEscape(name, at))
            name[at] = QChar::ReplacementCharacter;
    return name;
}

// Opens the file for reading by its own bytes; returns the reason where it cannot be opened.
inline QString openToRead(QFile &file, const QString &name)
{
    const QByteArray bytes = fileNameBytes(name);
    if (bytes == name.toUtf8()) {
        file.setFileName(name);
        return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
    }
    const int handle = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return QString::fromLocal8Bit(std::generic_category().message(errno));
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return file.errorString();
    }
    return {};
}
