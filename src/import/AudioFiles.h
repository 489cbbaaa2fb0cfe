#pragma once

#include "import/CoverDraft.h"

#include <QString>
#include <QStringList>
#include <optional>

// Whether TagLib reads files of this name's kind (by extension).
bool isAudioFileName(const QString &path);
// The same kinds as file-dialog patterns: "*.flac *.mp3 ...".
QString audioFilePatterns();

// Orders names as people do: "2" before "10".
bool naturalLess(const QString &a, const QString &b);

// The disc number a tag or a sheet gives: the n of "n" or "n/m", from 1 to ImportLimits::MaxDisc;
// none for anything else, such as 0, 90000 or "two".
std::optional<int> discNumber(const QString &text);

// The tags of audio files, one line per file (its title, else its name without extension), in
// disc then track order, where a file without a track tag takes the number its name starts
// with; ties in natural name order, then by folder, and files with no number at all last on
// their disc. Files of two or more discs: a file without a disc number is on none, and comes
// before the discs; files of one disc: it is on that disc. The order the paths come in never
// matters. The artist is the
// album artist the files that name one share, else the artist they share, else "Various
// Artists" when two name different ones; the title is the album the files that name one
// share. Each track has TagLib's length, and its disc and the disc's subtitle where tags give
// them. Files TagLib cannot read are skipped and counted; files past the track cap are left
// out, counted, and the draft marked cut.
CoverDraft readAudioFiles(const QStringList &paths);

// The length of an audio file, as TagLib's audio properties give it; none where the file is
// not there, not a regular file, or TagLib cannot tell.
std::optional<qint64> audioFileLength(const QString &path);

// The audio files directly in a folder (not in its subfolders), as readAudioFiles reads
// them. Entries that cannot be looked at, such as looping links, count as skipped.
CoverDraft readAudioFolder(const QString &folder);
