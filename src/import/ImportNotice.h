#pragma once

#include "import/CoverDraft.h"

#include <QString>

// The sentence that tells what an import left out, such as "Imported 12 tracks; 2 files could
// not be read: “a.flac”, “b.flac”; 2,000 lines past the limit were left out."; empty when it
// left out nothing. Unreadable files are named, the first five of them, and so are the first
// five cue sheet tracks that start after their audio file ends, which have no length.
// `alsoLeftOut` is a part of it the caller found, such as a picture it could not use.
QString leftOutNotice(const CoverDraft &draft, const QString &alsoLeftOut = {});
