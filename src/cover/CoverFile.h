#pragma once

#include "base/Errors.h"
#include "cover/Cover.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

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

// A case as the file and the command line name it ("jewel", "slim", "dvd"), and back.
QString caseName(CaseKind kind);
std::optional<CaseKind> caseKind(const QString &name);

// Whether a path names a saved cover rather than a source to import, by its suffix.
bool isCoverFile(const QString &path);

// A file may carry notes of the program's own beside the cover (where a kept copy's cover came
// from), which readers that do not know them pass over; a note is never part of the cover.
QByteArray coverFileBytes(const Cover &cover, const QJsonObject &notes = {});
// Reads a cover file's contents; `path` only names it in errors. Anything but a whole,
// well-typed cover of a version this program knows is refused. Its notes, if any, go to `notes`.
Cover parseCoverFile(const QByteArray &bytes, const QString &path, QJsonObject *notes = nullptr);

// Writes beside the target and renames over it, so a failed write leaves the old file whole.
void writeCoverFile(const QString &path, const Cover &cover, const QJsonObject &notes = {});
Cover readCoverFile(const QString &path, QJsonObject *notes = nullptr);
