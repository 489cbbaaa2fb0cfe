#pragma once

#include "cover/Cover.h"
#include "layout/PieceDrawing.h"
#include "layout/Pieces.h"

#include <optional>
#include <vector>

// The cases other than the jewel case, each one card on paper: its trim, the folds across it
// and the panels between them. In page units of 0.1 mm from the trim's top-left corner, y
// upward; the sheet moves them where the paper takes them.

// A fold across the card from one edge to the other, on the first unit past `at` from the trim's
// left edge: the unit a panel's frame line would take, so no text of either panel lies under it.
struct Fold
{
    int at = 0;
};

// A spine of its own (the DVD case's), carrying "artist: title" turned to read top to bottom,
// centred both ways.
struct SingleSpinePiece
{
    PieceBox strip;
    int startSize = 0;   // points
    int heightLimit = 0; // the text's cell stays under it, across the strip
    int lengthLimit = 0; // the text's length stays under it
    QString part;        // what its text is called in a notice about it
};

struct CaseLayout
{
    PieceBox trim;
    std::vector<Fold> folds;
    TrackListPiece back;
    std::optional<SingleSpinePiece> spine;
    FrontPiece front;
};

namespace CaseSize {

// A slim case's card: the back panel seen through the case, the front panel right of the fold.
constexpr int SlimWidth = 2410;
constexpr int SlimHeight = 1195;
constexpr int SlimFold = 1205;
// A DVD keep case's wrap: back panel, spine, front panel.
constexpr int DvdWidth = 2730;
constexpr int DvdHeight = 1830;
constexpr int DvdPanel = 1295;
constexpr int DvdSpine = 140;
// A jewel case's booklet of four pages: two front cards side by side on each of its sheets.
constexpr int BookletWidth = 2410;
constexpr int BookletHeight = 1195;
constexpr int BookletFold = 1205;

} // namespace CaseSize

namespace CaseLayouts {

constexpr PieceBox panel(int left, int right, int height)
{
    return {{left, 0, right, -height}, -1};
}

// The back panels take the jewel back card's measures, the front panels its front card's: the
// slim case's panels are the jewel case's cards in size.
inline TrackListPiece trackList(const PieceBox &box, const QString &part)
{
    constexpr int inset = 50;
    constexpr int top = 5;
    return {box, 50, box.height() - top, box.width() - 2 * inset, inset, top, 40, part};
}

inline FrontPiece frontPanel(const PieceBox &box, int startSize, int artistTop, const QString &part)
{
    constexpr int titleGap = 15;
    return {box,       startSize, box.width() - 55,
            artistTop, titleGap,  box.height() - artistTop - titleGap,
            part};
}

inline const QString BackPanelPart = QStringLiteral("back panel track lines");
inline const QString FrontPanelPart = QStringLiteral("front panel artist and title");

inline CaseLayout slim()
{
    using namespace CaseSize;
    return {panel(0, SlimWidth, SlimHeight),
            {{SlimFold}},
            trackList(panel(0, SlimFold, SlimHeight), BackPanelPart),
            std::nullopt,
            frontPanel(panel(SlimFold, SlimWidth, SlimHeight), 20, 460, FrontPanelPart)};
}

inline CaseLayout dvd()
{
    using namespace CaseSize;
    constexpr int spineEnd = DvdPanel + DvdSpine;
    // The spine's text keeps 1 mm clear of each fold, and 5 mm of each end.
    return {panel(0, DvdWidth, DvdHeight),
            {{DvdPanel}, {spineEnd}},
            trackList(panel(0, DvdPanel, DvdHeight), BackPanelPart),
            SingleSpinePiece{panel(DvdPanel, spineEnd, DvdHeight), 28, DvdSpine - 20,
                             DvdHeight - 100, QStringLiteral("spine text")},
            frontPanel(panel(spineEnd, DvdWidth, DvdHeight), 28, 700, FrontPanelPart)};
}

} // namespace CaseLayouts

// A jewel case's booklet of four pages, on two sheets of the same size folded in the middle: the
// outside with page 4 left and page 1 right, page 1 as the front card; the inside with pages 2
// and 3, the track list on page 2 and, where that page would set it too small, on both. Each
// sheet is printed on a page of its own, the inside on the back of the outside.
struct BookletLayout
{
    PieceBox outside;
    PieceBox inside;
    Fold fold;
    FrontPiece front;
    FacingPages list;
};

namespace CaseLayouts {

inline BookletLayout booklet()
{
    using namespace CaseSize;
    const QString listPart = QStringLiteral("booklet track lines");
    // Page 3 keeps 5 mm from the fold as page 2 does: the columns' gap over the fold is 10 mm.
    const TrackListPiece both{panel(0, BookletWidth, BookletHeight),
                              50,
                              BookletHeight - 5,
                              BookletWidth - 100,
                              50,
                              5,
                              100,
                              listPart};
    return {panel(0, BookletWidth, BookletHeight),
            panel(0, BookletWidth, BookletHeight),
            {BookletFold},
            frontPanel(panel(BookletFold, BookletWidth, BookletHeight), 20, 460,
                       QStringLiteral("booklet front page artist and title")),
            {trackList(panel(0, BookletFold, BookletHeight), listPart), both,
             panel(BookletFold, BookletWidth, BookletHeight)}};
}

// The layout of a case other than the jewel case and its booklet.
inline CaseLayout of(CaseKind kind)
{
    return kind == CaseKind::Dvd ? dvd() : slim();
}

} // namespace CaseLayouts
