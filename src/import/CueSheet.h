#pragma once

#include "import/CoverDraft.h"

#include <QString>
#include <functional>
#include <optional>

// The length in milliseconds of the audio file a sheet names, where it is there and readable.
using AudioFileLength = std::function<std::optional<qint64>(const QString &fileName)>;

// A cue sheet's disc performer and title, and one line per track: its title, else the name of
// its own audio file when every track has one, else "Track N". Each track's length runs from
// its INDEX 01 to the next track's in the same FILE; the last track of a FILE runs to the end
// of that file, as `fileLength` tells it, else has none; one that starts after its file ends
// has none and is kept in the draft's `shortAudio`. "REM DISCNUMBER" puts every track on
// that disc. Returns no draft when libcue rejects the sheet or it has no tracks. Touches no
// file but through `fileLength`.
std::optional<CoverDraft> parseCueSheet(const QString &text,
                                        const AudioFileLength &fileLength = {});
