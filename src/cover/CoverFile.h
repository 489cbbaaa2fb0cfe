#pragma once

#include "base/Errors.h"
#include "cover/Cover.h"

#include <QByteArray>
#include <QString>

// A cover file that cannot be read or written; the message names the file and the reason.
class CoverFileError : public Error
{
public:
    using Error::Error;
};

// Texts take at most this much of a file; a picture adds its bytes in base64, four characters
// for every three, up to the largest picture taken.
inline constexpr qint64 MaxCoverFileBytes = 4 * 1024 * 1024;
inline constexpr qint64 MaxCoverPictureChars = (MaxPictureBytes + 2) / 3 * 4;
inline constexpr int MaxCoverLines = 10000;
inline constexpr int CoverFileVersion = 1;

// Whether a path names a saved cover rather than a source to import, by its suffix.
bool isCoverFile(const QString &path);

QByteArray coverFileBytes(const Cover &cover);
// Reads a cover file's contents; `path` only names it in errors. Anything but a whole,
// well-typed cover of a version this program knows is refused.
Cover parseCoverFile(const QByteArray &bytes, const QString &path);

// Writes beside the target and renames over it, so a failed write leaves the old file whole.
void writeCoverFile(const QString &path, const Cover &cover);
Cover readCoverFile(const QString &path);
