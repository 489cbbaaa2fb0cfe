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

} // namespace

CaseLayout casePreviewLayout(CaseKind kind)
{
    const CaseLayout paper = CaseLayouts::of(kind);
    CaseLayout preview = paper;
    preview.trim = onPicture(paper.trim);
    for (Fold &fold : preview.folds)
        fold.at = px(fold.at);
    const TrackListPiece &b = paper.back;
    preview.back = {onPicture(b.card), b.startSize, px(b.blockLimit), px(b.lineLimit),
                    px(b.inset),       px(b.top),   px(b.columnGap)};
    const FrontPiece &f = paper.front;
    preview.front = {
        onPicture(f.card), f.startSize,
        px(f.lineLimit),   px(f.artistTop),
        px(f.titleGap),    f.linesLimit ? std::optional(px(*f.linesLimit)) : std::nullopt};
    if (paper.spine)
        preview.spine =
            SingleSpinePiece{onPicture(paper.spine->strip), paper.spine->startSize,
                             px(paper.spine->heightLimit), px(paper.spine->lengthLimit)};
    return preview;
}

QSize casePreviewSize(CaseKind kind)
{
    const PieceBox trim = casePreviewLayout(kind).trim;
    return {trim.width(), trim.height()};
}

void drawCasePreview(Canvas &card, const Cover &cover)
{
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
