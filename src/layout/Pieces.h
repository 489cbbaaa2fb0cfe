#pragma once

#include "canvas/Canvas.h"

#include <QSize>
#include <QString>
#include <optional>

// The pieces a cover is made of, each described once by its box and the measures its texts are
// fitted and placed by, in the units of the canvas it is drawn on. The same drawing routines
// draw every description: the preview's cards in pixels at 96 ppi, the printed sheet in page
// units of 0.1 mm.

// The resolution a PDF is written at, which sets how large a font's point is on its page: the
// pages that show a case or the disc as paper gets them fit their texts in the same steps.
constexpr int PreviewDotsPerInch = 1200;

// A piece's box on its canvas: (x1, y1) its top-left corner, (x2, y2) the opposite one.
// `down` is +1 where y grows downward (a bitmap) and -1 where it grows upward (the page).
struct PieceBox
{
    Canvas::Box box;
    int down = 1;

    int width() const { return box.x2 - box.x1; }
    int height() const { return down * (box.y2 - box.y1); }
    // A position this far in from the left edge, and this far below the top edge.
    int x(int in) const { return box.x1 + in; }
    int y(int below) const { return box.y1 + down * below; }
    // The middles that texts are centred on: halved as integers, from the top-left corner.
    int middleX() const { return x(width() / 2); }
    int middleY() const { return y(height() / 2); }
};

// A card with the track list.
struct TrackListPiece
{
    PieceBox card;
    int startSize = 0;  // points
    int blockLimit = 0; // the lines' block stays under it
    int lineLimit = 0;  // in one column every line stays under it
    int inset = 0;      // from the left edge to where lines start; columns keep it on both sides
    int top = 0;        // from the top edge to the first line's cell
    int columnGap = 0;  // between columns
    QString part;       // what its lines are called in a notice about them
};

// A card with the artist line over the title line, centred, or the front picture alone.
struct FrontPiece
{
    PieceBox card;
    int startSize = 0; // points
    int lineLimit = 0; // each line stays under it
    int artistTop = 0; // from the top edge to the artist line's cell
    int titleGap = 0;  // from the end of the artist line's cell to the title line's
    // The two cells together stay under it, where a line that fits the width can still be too
    // tall for the card.
    std::optional<int> linesLimit;
    QString part; // what its lines are called in a notice about them
};

// The two spines, carrying one text turned on its side at one size: upward on the left one,
// downward on the right one, each centred on its strip's height.
struct SpinePiece
{
    PieceBox left;
    PieceBox right;
    int startSize = 0;   // points
    int heightLimit = 0; // the text's cell stays under it: the strips' width
    int lengthLimit = 0; // the text's length stays under it
    int leftInset = 0;   // from the left strip's left edge to the upward text's cell
    int rightInset = 0;  // from the right strip's right edge to the downward text's cell
    QString part;        // what its texts are called in a notice about them
};

// The jewel case: the back card between its two spines, and the front card.
struct JewelCaseLayout
{
    TrackListPiece back;
    SpinePiece spines;
    FrontPiece front;
};

namespace JewelCase {

// The main window's previews, each card a picture of its own, in pixels at 96 ppi.
constexpr QSize BackSize(400, 353);
constexpr QSize SpineSize(22, 353);
constexpr QSize FrontSize(361, 353);

constexpr PieceBox onItsOwn(QSize size)
{
    return {{0, 0, size.width(), size.height()}, 1};
}

inline const JewelCaseLayout Preview{
    // Unnamed: the jewel case's preview is never told as paper.
    {onItsOwn(BackSize), 50, BackSize.height() - 4, BackSize.width() - 30, 10, 5, 12, {}},
    {onItsOwn(SpineSize),
     onItsOwn(SpineSize),
     20,
     SpineSize.width(),
     SpineSize.height() - 5,
     1,
     1,
     {}},
    {onItsOwn(FrontSize), 50, FrontSize.width() - 10, 135, 5, std::nullopt, {}},
};

// The printed sheet, in page units of 0.1 mm from the top-left corner of the printable area,
// y upward: the strip of back card and spines, and the front card below it.
constexpr PieceBox BackCard{{200, -100, 1582, -1280}, -1};
constexpr PieceBox LeftSpine{{136, -100, 200, -1280}, -1};
constexpr PieceBox RightSpine{{1582, -100, 1646, -1280}, -1};
constexpr PieceBox FrontCard{{136, -1280, 1341, -2475}, -1};

// The track block must end inside the back card: lines start 5 units below its top edge, so a
// block under 1175 ends no lower than the card's lower edge. The two front lines together must
// end above the front card's lower edge.
inline const JewelCaseLayout Sheet{
    {BackCard, 50, 1175, 1100, 50, 5, 40, QStringLiteral("back card track lines")},
    {LeftSpine, RightSpine, 20, LeftSpine.width(), 1100, 1, 6, QStringLiteral("spine texts")},
    {FrontCard, 20, 1150, 460, 15, FrontCard.height() - 460 - 15,
     QStringLiteral("front card artist and title")},
};

} // namespace JewelCase

// The label on a disc: a ring about its centre, with the artist line over the title line
// centred in the band above the hole and, where asked for, the track list centred in the band
// below it; or the front picture alone over the whole ring. Every line's cell keeps `margin`
// from both circles, so no line reaches off the ring or over the hole.
struct DiscPiece
{
    int centreX = 0;
    int centreY = 0;
    int down = 1;
    int outer = 0; // the diameters
    int inner = 0;
    int startSize = 0;      // points, the artist and title
    int trackStartSize = 0; // points
    int margin = 0;
    int titleGap = 0;  // between the artist line's cell and the title line's
    int lineWidth = 1; // the circles', in units; 0 for one device pixel

    // A position this far below the centre; above it where negative.
    int y(int below) const { return centreY + down * below; }
};
