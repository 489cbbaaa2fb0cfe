#pragma once

#include "import/CoverDraft.h"

#include <QString>

// A track's text without the number a list put in front of it ("1.", "01 -", "1)", "01.",
// "1 ", "Track 1:"), trimmed; a line that is nothing but a number is kept as it is.
QString withoutTrackNumber(const QString &line);

// One track per non-blank line, numbers taken off. Lines past the track cap are counted as
// left out, marking the draft as cut.
CoverDraft parseTextList(const QString &text);

// A title as a draft takes it: at most the title cap long; a longer one is counted as
// shortened and marks the draft as cut.
QString cappedTitle(const QString &title, CoverDraft &draft);
