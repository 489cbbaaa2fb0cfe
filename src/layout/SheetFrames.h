#pragma once

#include "canvas/Canvas.h"

#include <algorithm>

// The cover's four frames on paper, in page units of 0.1 mm from the top-left corner of the
// printable area, y upward, in the order they are drawn: the back card, the left and right
// spines, the front card.
namespace SheetFrames {

constexpr Canvas::Box BackCard{200, -100, 1582, -1280};
constexpr Canvas::Box LeftSpine{136, -100, 200, -1280};
constexpr Canvas::Box RightSpine{1582, -100, 1646, -1280};
constexpr Canvas::Box FrontCard{136, -1280, 1341, -2475};
constexpr Canvas::Box All[] = {BackCard, LeftSpine, RightSpine, FrontCard};

// What the paper must hold: the box around the four frames, inside which every text is cut.
constexpr Canvas::Box extent()
{
    Canvas::Box box = All[0];
    for (const Canvas::Box &f : All) {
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
    page.clipText(f.x1 + 1, f.y1 - 1, f.x2 - 1, f.y2 + 1);
}

inline void drawFrames(Canvas &page)
{
    page.pen().width = 1;
    for (const Canvas::Box &f : All)
        page.rectangle(f.x1, f.y1, f.x2, f.y2);
}

} // namespace SheetFrames
