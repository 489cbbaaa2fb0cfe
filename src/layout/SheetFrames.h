#pragma once

#include "canvas/Canvas.h"
#include "layout/PieceDrawing.h"
#include "layout/Pieces.h"

#include <algorithm>

// The cover's four frames on paper, in page units of 0.1 mm from the top-left corner of the
// printable area, y upward, in the order they are drawn: the back card, the left and right
// spines, the front card.
namespace SheetFrames {

constexpr Canvas::Box BackCard = JewelCase::BackCard.box;
constexpr Canvas::Box LeftSpine = JewelCase::LeftSpine.box;
constexpr Canvas::Box RightSpine = JewelCase::RightSpine.box;
constexpr Canvas::Box FrontCard = JewelCase::FrontCard.box;
constexpr PieceBox All[] = {JewelCase::BackCard, JewelCase::LeftSpine, JewelCase::RightSpine,
                            JewelCase::FrontCard};

// What the paper must hold: the box around the four frames, inside which every text is cut.
constexpr Canvas::Box extent()
{
    Canvas::Box box = All[0].box;
    for (const PieceBox &piece : All) {
        const Canvas::Box &f = piece.box;
        box.x1 = std::min({box.x1, f.x1, f.x2});
        box.x2 = std::max({box.x2, f.x1, f.x2});
        box.y1 = std::max({box.y1, f.y1, f.y2});
        box.y2 = std::min({box.y2, f.y1, f.y2});
    }
    return box;
}
constexpr Canvas::Box Extent = extent();

// The top-left corner of the strip of back card and spines, where a cut begins.
constexpr int StripLeft = LeftSpine.x1;
constexpr int StripTop = LeftSpine.y1;

// Texts drawn from here on stay inside the frame, however large they are.
inline void clipInside(Canvas &page, const Canvas::Box &f)
{
    ::clipInside(page, PieceBox{f, -1});
}

inline void drawFrames(Canvas &page)
{
    for (const PieceBox &piece : All)
        drawFrame(page, piece);
}

} // namespace SheetFrames
