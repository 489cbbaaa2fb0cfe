#pragma once
#include "import/CoverDraft.h"
// Reads files and folders (cue sheets, audio files, text lists) into one draft, in the order
// given. Throws ImportError (src/import/ImportError.h, derived from Error in
// src/canvas/Errors.h) naming the file and the reason when a source cannot be read.
CoverDraft importPaths(const QStringList &paths);
