#pragma once

#include "import/CoverDraft.h"

#include <QStringList>

// Reads files and folders (cue sheets, audio files, text lists) into one draft, in the order
// given; the audio files among them are one set, ordered by their tags. The text of lists and
// cue sheets is read in the encoding given, else in the one it shows (decodeText). Throws
// ImportError naming the file and the reason when a source cannot be read.
CoverDraft importPaths(const QStringList &paths, const QByteArray &encoding = {});

// The same, each source on its own: one that cannot be read is passed over, its message added
// to `failures` in the order given, and the others are read.
CoverDraft importEach(const QStringList &paths, const QByteArray &encoding, QStringList &failures);
