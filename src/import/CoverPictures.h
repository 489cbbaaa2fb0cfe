#pragma once

#include "base/CoverPicture.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace TagLib {
class File;
}

// A picture that sources carry for the front card, with the file it came from. Its format is
// the one its bytes are in, empty for anything but JPEG and PNG: whether it can be used is for
// the one decoder to say.
struct FoundPicture
{
    CoverPicture picture;
    QString origin;
    bool embedded = false; // in an audio file, rather than a picture file beside the music
    QString unreadable;    // why the picture file could not be read, if it could not
};

// Offers the pictures the sources carry to `take`, best first, until it takes one; whether
// one was taken. Folders and audio files: the front covers embedded in the audio files, then
// each file's stand-in for one (the one other picture it carries, else its first of kind
// "Other", which taggers write when they name none), then a picture file beside them; a cue
// sheet: a picture file beside it, then the pictures embedded in the audio files it names. A
// file with several pictures of other kinds, none of them "Other", has no stand-in: it goes to
// `passedOver` with the reason, once for the same pictures. Picture files are named cover,
// folder, front or album, in that order, in any case, ending in .jpg, .jpeg or .png. Sources
// are taken in the order given, and other kinds of source carry none. The same bytes are
// offered once, however many tracks carry them. Reads the pictures only as they are offered,
// and never throws: a picture is no reason for an import to fail.
bool offerFrontPictures(
    const QStringList &sources, const std::function<bool(const FoundPicture &)> &take,
    const std::function<void(const QString &origin, const QString &reason)> &passedOver = {});

// The pictures a tagged file carries (FLAC and Ogg picture blocks, ID3v2 APIC frames in MP3,
// WAV and AIFF, MP4 covr items), in the order it holds them, each at most one byte past the
// size cap.
struct EmbeddedPicture
{
    CoverPicture picture;
    bool front = false;   // MP4 names no kinds: its first picture is its front cover
    bool unnamed = false; // of kind "Other", or an MP4's later picture, which has no kind
};
std::vector<EmbeddedPicture> embeddedPictures(TagLib::File &file);
