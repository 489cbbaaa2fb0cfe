/*
 * Draws cutting and folding aids as bars one unit thick across, built from plain boxes. Folds
 * become runs of dashes; crop marks are first gathered as candidate ticks for all trims and folds,
 * then drawn unless they would cover a card. Crop marks take y as growing upward, while folds work
 * in either direction.
 */
#include "layout/CutLines.h"

#include <algorithm>

namespace {

// A line one unit wide: a frame that fills its own box.
void bar(Canvas &page, int x1, int y1, int x2, int y2)
{
    page.pen().width = 1;
    page.rectangle(x1, y1, x2, y2);
}

// Corners may come in any order. The comparisons are strict, so boxes that merely share an edge do
// not overlap.
bool overlaps(const Canvas::Box &a, const Canvas::Box &b)
{
    const auto lowX = [](const Canvas::Box &box) { return std::min(box.x1, box.x2); };
    const auto highX = [](const Canvas::Box &box) { return std::max(box.x1, box.x2); };
    const auto lowY = [](const Canvas::Box &box) { return std::min(box.y1, box.y2); };
    const auto highY = [](const Canvas::Box &box) { return std::max(box.y1, box.y2); };
    return lowX(a) < highX(b) && lowX(b) < highX(a) && lowY(a) < highY(b) && lowY(b) < highY(a);
}

} // namespace

Canvas::Box withCropMarks(const Canvas::Box &used)
{
    return {std::min(used.x1, used.x2) - CropMarkReach, std::max(used.y1, used.y2) + CropMarkReach,
            std::max(used.x1, used.x2) + CropMarkReach, std::min(used.y1, used.y2) - CropMarkReach};
}

void drawFold(Canvas &page, const FoldLine &fold)
{
    // With y upward the bottom is the smaller number, so steps go by -1 and the length still comes
    // out positive.
    const int down = fold.bottom < fold.top ? -1 : 1;
    const int length = down * (fold.bottom - fold.top);
    const int dash = fold.dash;
    if (length <= dash) {
        bar(page, fold.x, fold.top, fold.x + fold.width, fold.bottom);
        return;
    }
    // Gaps stretched a little so that the last dash ends on the far edge.
    const int gaps = std::max(1, (length - dash) / (dash + fold.gap));
    // For a length of 200 with dashes of 30 and gaps of 20 there are 3 gaps of 26: dashes start at
    // 0, 56 and 112, and the last, set from the far edge, at 170. Its gap of 28 takes the
    // division's remainder. A length of 40 gives a gap of -20, and the two dashes merge into a
    // solid line.
    const int gap = (length - (gaps + 1) * dash) / gaps;
    for (int i = 0; i <= gaps; ++i) {
        const int top = i == gaps ? fold.bottom - down * dash : fold.top + down * i * (dash + gap);
        bar(page, fold.x, top, fold.x + fold.width, top + down * dash);
    }
}

void drawCropMarks(Canvas &page, const std::vector<Canvas::Box> &trims,
                   const std::vector<FoldLine> &folds)
{
    std::vector<Canvas::Box> ticks;
    const int near = CropMarkGap;
    const int far = CropMarkReach;
    for (const Canvas::Box &t : trims) {
        // Ticks use the trim's outermost unit inside its edge: for a trim from 0 to 1200 the right
        // one fills 1199 to 1200.
        const int left = std::min(t.x1, t.x2);
        const int right = std::max(t.x1, t.x2);
        const int top = std::max(t.y1, t.y2);
        const int bottom = std::min(t.y1, t.y2);
        // Along the left and right edges, above and below the trim.
        for (const int x : {left, right - 1}) {
            ticks.push_back({x, top + far, x + 1, top + near});
            ticks.push_back({x, bottom - near, x + 1, bottom - far});
        }
        // Along the top and bottom edges, left and right of the trim.
        for (const int y : {top, bottom + 1}) {
            ticks.push_back({left - far, y, left - near, y - 1});
            ticks.push_back({right + near, y, right + far, y - 1});
        }
    }
    for (const FoldLine &f : folds) {
        ticks.push_back({f.x, f.top + far, f.x + 1, f.top + near});
        ticks.push_back({f.x, f.bottom - near, f.x + 1, f.bottom - far});
    }
    for (const Canvas::Box &tick : ticks) {
        // A trim's own ticks pass this test, as they start 20 units outside it.
        const bool onACard = std::any_of(trims.cbegin(), trims.cend(),
                                         [&](const Canvas::Box &t) { return overlaps(tick, t); });
        if (!onACard)
            bar(page, tick.x1, tick.y1, tick.x2, tick.y2);
    }
}
