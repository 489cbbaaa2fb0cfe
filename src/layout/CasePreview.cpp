#include "layout/CasePreview.h"

#include "layout/CaseSheet.h"
#include "layout/CutLines.h"
#include "layout/PieceDrawing.h"
#include "layout/TrackBlock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Preview pixels for each page unit of 0.1 mm: 2 pixels a millimetre; the booklet's two sheets
// one above the other take 10 pixels for 7 mm.
constexpr double CasePixelsPerUnit = 0.2;
constexpr double BookletPixelsPerUnit = 1.0 / 7;
constexpr int BookletGap = 84; // between the outside and the inside: 12 pixels

int pixels(int units, double pixelsPerUnit)
{
    return int(std::lround(units * pixelsPerUnit));
}

void move(PieceBox &piece, int dy)
{
    piece.box = {piece.box.x1, piece.box.y1 + dy, piece.box.x2, piece.box.y2 + dy};
}

// A fold as paper has it, one pixel wide where a unit is less.
void drawPreviewFold(Canvas &card, const PieceBox &trim, int at, double pixelsPerUnit)
{
    FoldLine line{trim.x(at), trim.box.y1, trim.box.y2};
    line.width = std::max(1, int(std::lround(1 / pixelsPerUnit)));
    drawFold(card, line);
}

// The frame line again, a pixel wide, and the folds, over the texts: a unit is less than a
// pixel here, so a text's white cell one unit inside the frame would cover it.
void drawLinesOver(Canvas &card, const PieceBox &trim, const std::vector<Fold> &folds,
                   double pixelsPerUnit)
{
    const int w = std::max(1, int(std::lround(1 / pixelsPerUnit)));
    const Canvas::Box &b = trim.box;
    const int d = trim.down;
    card.unclipText();
    for (const Canvas::Box &bar :
         {Canvas::Box{b.x1, b.y1, b.x2, b.y1 + d * w}, Canvas::Box{b.x1, b.y2 - d * w, b.x2, b.y2},
          Canvas::Box{b.x1, b.y1, b.x1 + w, b.y2}, Canvas::Box{b.x2 - w, b.y1, b.x2, b.y2}})
        card.rectangle(bar.x1, bar.y1, bar.x2, bar.y2);
    for (const Fold &fold : folds)
        drawPreviewFold(card, trim, fold.at, pixelsPerUnit);
}

void startFace(Canvas &card, int size, const Cover &cover)
{
    card.font().setSize(size);
    card.font().setName(cardsFace(cover.fontName));
}

} // namespace

BookletLayout bookletPreviewLayout()
{
    BookletLayout layout = CaseLayouts::booklet();
    // The inside below the outside.
    const int below = -(layout.outside.height() + BookletGap);
    for (PieceBox *piece :
         {&layout.inside, &layout.list.first.card, &layout.list.both.card, &layout.list.second})
        move(*piece, below);
    return layout;
}

void drawBookletPreview(Canvas &card, const Cover &cover)
{
    const BookletLayout layout = bookletPreviewLayout();
    drawFrame(card, layout.outside);
    drawFrame(card, layout.inside);
    startFace(card, layout.list.first.startSize, cover);
    // As on paper: the list continues where the printed page would set it too small.
    FacingListFit fit = fitFacingTrackList(card, layout.list, CaseLayouts::booklet().list, cover);
    drawFacingTrackLines(card, layout.list, fit, cover.centered);
    drawFront(card, layout.front, cover);
    for (const PieceBox &sheet : {layout.outside, layout.inside})
        drawLinesOver(card, sheet, {layout.fold}, BookletPixelsPerUnit);
}

double casePreviewScale(CaseKind kind)
{
    return kind == CaseKind::Booklet ? BookletPixelsPerUnit : CasePixelsPerUnit;
}

void usePreviewUnits(Image &card, CaseKind kind)
{
    card.usePageUnits(casePreviewScale(kind), PreviewDotsPerInch);
}

QSize casePreviewSize(CaseKind kind)
{
    const double scale = casePreviewScale(kind);
    if (kind == CaseKind::Booklet) {
        const BookletLayout booklet = bookletPreviewLayout();
        return {pixels(booklet.outside.width(), scale), pixels(-booklet.inside.box.y2, scale)};
    }
    const PieceBox trim = CaseLayouts::of(kind).trim;
    return {pixels(trim.width(), scale), pixels(trim.height(), scale)};
}

void drawCasePreview(Canvas &card, const Cover &cover)
{
    if (cover.caseKind == CaseKind::Booklet) {
        drawBookletPreview(card, cover);
        return;
    }
    const CaseLayout layout = CaseLayouts::of(cover.caseKind);
    drawFrame(card, layout.trim);
    startFace(card, layout.back.startSize, cover);
    drawCaseTexts(card, layout, cover);
    drawLinesOver(card, layout.trim, layout.folds, CasePixelsPerUnit);
}
