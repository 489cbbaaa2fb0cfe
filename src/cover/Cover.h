#pragma once

#include "base/CoverPicture.h"
#include "cover/DiscLabel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What a line of the track list carries beyond its text.
struct LineInfo
{
    std::optional<int> lengthMs; // the track's length, where a source gave it or the user set it
    bool heading = false;        // a disc's heading: unnumbered, set apart, never a length

    bool operator==(const LineInfo &) const = default;
};

// The case the cover is made for; each has pieces of its own on paper. A booklet goes in a jewel
// case instead of its front card.
enum class CaseKind { Jewel, Slim, Dvd, Booklet };

// Everything a sheet is made from: the editor's lines verbatim, its artist and title fields, the
// face chosen for the cards, the alignment, the spine check box and the front picture, and what
// each line carries beyond its text. The windows give it, the cover file keeps it, the batch run
// builds it, and the sheet is drawn from it.
struct Cover
{
    QStringList lines{};
    QString artist{};
    QString title{};
    QString fontName{}; // empty: no face chosen
    bool centered = false;
    bool swapSpines = false;
    std::optional<CoverPicture> picture{}; // the front card shows it alone
    // Beside `lines`, one for each, changed with them by the functions of TrackLines.h alone;
    // empty while every line is a plain track without a length.
    QList<LineInfo> lineInfo{};
    bool showLengths = true; // where tracks have lengths, the back card shows them
    // The disc's label as the user set it for this cover; none: the user's last choice.
    std::optional<DiscLabel> disc{};
    CaseKind caseKind = CaseKind::Jewel;
    bool cropMarks = false; // ticks outside the trim on paper instead of frame lines

    bool operator==(const Cover &) const = default;
};
