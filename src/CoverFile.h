#pragma once

#include "canvas/Errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Everything a sheet is made from, as a .quirewell file keeps it: the editor's lines
// verbatim, its artist and title fields, the face, the alignment and the check box.
struct SavedCover
{
    QStringList lines;
    QString artist;
    QString title;
    QString fontName;
    bool centered = false;
    bool swapSpines = false;

    bool operator==(const SavedCover &) const = default;
};

// A cover file that cannot be read or written; the message names the file and the reason.
class CoverFileError : public Error
{
public:
    using Error::Error;
};

inline constexpr qint64 MaxCoverFileBytes = 4 * 1024 * 1024;
inline constexpr int MaxCoverLines = 10000;
inline constexpr int CoverFileVersion = 1;

// Whether a path names a saved cover rather than a source to import, by its suffix.
bool isCoverFile(const QString &path);

QByteArray coverFileBytes(const SavedCover &cover);
// Reads a cover file's contents; `path` only names it in errors. Anything but a whole,
// well-typed cover of a version this program knows is refused.
SavedCover parseCoverFile(const QByteArray &bytes, const QString &path);

// Writes beside the target and renames over it, so a failed write leaves the old file whole.
void writeCoverFile(const QString &path, const SavedCover &cover);
SavedCover readCoverFile(const QString &path);
