#pragma once

#include "import/CoverDraft.h"

#include <QString>

// A cue sheet's disc performer and title, and one line per track: its title, else the name of
// its own audio file when every track has one, else "Track N". Returns no draft when libcue
// rejects the sheet or it has no tracks. Touches no file: FILE names are only read.
std::optional<CoverDraft> parseCueSheet(const QString &text);
