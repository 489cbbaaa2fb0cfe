#pragma once

#include "import/CoverDraft.h"

#include <QString>

// A track's text without the number a list put in front of it ("1.", "01 -", "1)", "01.",
// "1 ", "Track 1:"), trimmed; a line that is nothing but a number is kept as it is.
QString withoutTrackNumber(const QString &line);

// A line's title and the length written after it ("Song<tab>3:45", "Song  3:45", "Song (3:45)",
// "Song [1:02:03]"); the line as it is, without a length, where it ends in no such time.
struct TitleAndLength
{
    QString title;
    std::optional<int> lengthMs;
};
TitleAndLength splitLength(const QString &line);

// One track per non-blank line, with its length where it ends in one, numbers taken off. Lines past
// the track cap are counted as left out, marking the draft as cut.
CoverDraft parseTextList(const QString &text);

// A title as a draft takes it: at most the title cap long; a longer one is counted as
// shortened and marks the draft as cut.
QString cappedTitle(const QString &title, CoverDraft &draft);
