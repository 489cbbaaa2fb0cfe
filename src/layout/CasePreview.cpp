#include "layout/CasePreview.h"

#include "layout/CaseSheet.h"
#include "layout/CutLines.h"
#include "layout/PieceDrawing.h"
#include "layout/TrackBlock.h"

namespace {

// Page units of 0.1 mm to preview pixels: 2 pixels a millimetre.
constexpr int UnitsPerPixel = 5;
constexpr int FoldDash = 6;
constexpr int FoldGap = 4;

int px(int units)
{
    return units / UnitsPerPixel;
}

// From the page's upward y to the picture's downward one.
PieceBox onPicture(const PieceBox &piece)
{
    const Canvas::Box &b = piece.box;
    return {{px(b.x1), -px(b.y1), px(b.x2), -px(b.y2)}, 1};
}

// The booklet's two sheets one above the other take fewer pixels a millimetre: 10 for 7 mm.
constexpr int BookletUnitsPerPixel = 7;
constexpr int BookletGap = 12; // between the outside and the inside, in pixels

// From the page's units and upward y to the picture's pixels and downward y, `top` pixels down.
struct ToPicture
{
    int unitsPerPixel;
    int top = 0;

    int operator()(int units) const { return units / unitsPerPixel; }
    PieceBox operator()(const PieceBox &piece) const
    {
        const Canvas::Box &b = piece.box;
        const auto &p = *this;
        return {{p(b.x1), top - p(b.y1), p(b.x2), top - p(b.y2)}, 1};
    }
    TrackListPiece operator()(const TrackListPiece &b) const
    {
        const auto &p = *this;
        return {p(b.card),  b.startSize, p(b.blockLimit), p(b.lineLimit),
                p(b.inset), p(b.top),    p(b.columnGap),  {}};
    }
    FrontPiece operator()(const FrontPiece &f) const
    {
        const auto &p = *this;
        return {p(f.card),
                f.startSize,
                p(f.lineLimit),
                p(f.artistTop),
                p(f.titleGap),
                f.linesLimit ? std::optional(p(*f.linesLimit)) : std::nullopt,
                {}};
    }
};

void drawSheet(Canvas &card, const PieceBox &trim, int fold)
{
    drawFrame(card, trim);
    drawFold(card, {trim.x(fold), trim.box.y1, trim.box.y2, FoldDash, FoldGap});
}

void startFace(Canvas &card, int size, const Cover &cover)
{
    card.font().setSize(size);
    card.font().setName(SpineFace);
    card.font().setName(cover.fontName);
}

} // namespace

BookletLayout bookletPreviewLayout()
{
    const BookletLayout paper = CaseLayouts::booklet();
    const ToPicture outside{BookletUnitsPerPixel};
    const ToPicture inside{BookletUnitsPerPixel, outside(paper.outside).height() + BookletGap};
    return {outside(paper.outside),
            inside(paper.inside),
            {outside(paper.fold.at)},
            outside(paper.front),
            {inside(paper.list.first), inside(paper.list.both), inside(paper.list.second)}};
}

void drawBookletPreview(Canvas &card, const Cover &cover)
{
    const BookletLayout layout = bookletPreviewLayout();
    drawSheet(card, layout.outside, layout.fold.at);
    drawSheet(card, layout.inside, layout.fold.at);
    startFace(card, layout.list.first.startSize, cover);
    // As on paper: the list continues where the printed page would set it too small.
    FacingListFit fit = fitFacingTrackList(card, layout.list, CaseLayouts::booklet().list, cover);
    drawFacingTrackLines(card, layout.list, fit, cover.centered);
    drawFront(card, layout.front, cover);
    card.unclipText();
}

CaseLayout casePreviewLayout(CaseKind kind)
{
    const CaseLayout paper = CaseLayouts::of(kind);
    CaseLayout preview = paper;
    preview.trim = onPicture(paper.trim);
    for (Fold &fold : preview.folds)
        fold.at = px(fold.at);
    const TrackListPiece &b = paper.back;
    preview.back = {onPicture(b.card), b.startSize, px(b.blockLimit), px(b.lineLimit),
                    px(b.inset),       px(b.top),   px(b.columnGap),  {}};
    const FrontPiece &f = paper.front;
    preview.front = {onPicture(f.card),
                     f.startSize,
                     px(f.lineLimit),
                     px(f.artistTop),
                     px(f.titleGap),
                     f.linesLimit ? std::optional(px(*f.linesLimit)) : std::nullopt,
                     {}};
    if (paper.spine)
        preview.spine = SingleSpinePiece{onPicture(paper.spine->strip),
                                         paper.spine->startSize,
                                         px(paper.spine->heightLimit),
                                         px(paper.spine->lengthLimit),
                                         {}};
    return preview;
}

QSize casePreviewSize(CaseKind kind)
{
    if (kind == CaseKind::Booklet) {
        const BookletLayout booklet = bookletPreviewLayout();
        return {booklet.outside.width(), booklet.inside.box.y2};
    }
    const PieceBox trim = casePreviewLayout(kind).trim;
    return {trim.width(), trim.height()};
}

void drawCasePreview(Canvas &card, const Cover &cover)
{
    if (cover.caseKind == CaseKind::Booklet) {
        drawBookletPreview(card, cover);
        return;
    }
    const CaseLayout layout = casePreviewLayout(cover.caseKind);
    drawFrame(card, layout.trim);
    for (const Fold &fold : layout.folds)
        drawFold(card, {layout.trim.x(fold.at), layout.trim.box.y1, layout.trim.box.y2, FoldDash,
                        FoldGap});
    card.font().setSize(layout.back.startSize);
    card.font().setName(SpineFace);
    card.font().setName(cover.fontName);
    drawCaseTexts(card, layout, cover);
}
