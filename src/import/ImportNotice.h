#pragma once

#include "import/CoverDraft.h"

#include <QString>

// The sentence that tells what an import left out, such as "Imported 12 tracks; 2 files could
// not be read; 2,000 lines past the limit were left out."; empty when it left out nothing.
QString leftOutNotice(const CoverDraft &draft);
