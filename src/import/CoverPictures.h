#pragma once

#include "base/CoverPicture.h"
#include "import/CoverDraft.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace TagLib {
class File;
}

// A picture that sources carry for the front card, with the file it came from.
struct FoundPicture
{
    CoverPicture picture;
    QString origin;
};

// Gives the draft the front picture that the sources carry, from the first of them, in the
// order given, that has one. Folders and audio files: the picture embedded in the audio files,
// else a picture file beside them; a cue sheet: a picture file beside it, else one embedded in
// the audio files it names. Only JPEG and PNG pictures within the size cap are taken; whether
// they decode is for the one decoder to say. Never throws: a picture is no reason for an
// import to fail.
void attachFrontPicture(CoverDraft &draft, const QStringList &paths);

// The picture file in a folder: named cover, folder, front or album, in that order, in any
// case, ending in .jpg, .jpeg or .png.
std::optional<FoundPicture> pictureFileIn(const QString &folder);

// The picture a tagged file carries (FLAC and Ogg picture blocks, ID3v2 APIC frames in MP3,
// WAV and AIFF, MP4 covr items): its front cover, else its first.
struct EmbeddedPicture
{
    CoverPicture picture;
    bool front = false; // MP4 names no kinds: its first picture is its front cover
};
std::optional<EmbeddedPicture> embeddedPicture(TagLib::File &file);

// The picture embedded in the first of the files that carries a front cover, else the first
// picture any of them carries.
std::optional<FoundPicture> embeddedPictureIn(const QStringList &audioFiles);
