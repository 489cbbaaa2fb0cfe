#include "layout/CaseSheet.h"

#include "cover/CoverTexts.h"
#include "layout/CutLines.h"
#include "layout/OnePage.h"
#include "layout/PieceDrawing.h"
#include "layout/TrackBlock.h"

namespace {

constexpr int DownwardTurn = -900; // tenths of a degree, counterclockwise

void move(PieceBox &piece, int dx, int dy)
{
    piece.box = {piece.box.x1 + dx, piece.box.y1 + dy, piece.box.x2 + dx, piece.box.y2 + dy};
}

} // namespace

// Centred both ways on the strip; the turned cell lies left of where the text starts.
void drawDownwardSpine(Canvas &page, const SingleSpinePiece &spine, const QString &text)
{
    const PieceBox &strip = spine.strip;
    const int length = fitSpineText(
        page, {strip, strip, spine.startSize, spine.heightLimit, spine.lengthLimit, 0, 0}, text);
    const int cell = page.textHeight(text);
    turnFont(page.font(), DownwardTurn);
    clipInside(page, strip);
    page.textOut(strip.x(strip.width() / 2 + cell / 2), strip.y(strip.height() / 2 - length / 2),
                 text);
    turnFont(page.font(), 0);
}

void drawCaseTexts(Canvas &canvas, const CaseLayout &layout, const Cover &cover)
{
    drawListAndFront(canvas, layout.back, layout.front, cover);
    if (layout.spine)
        drawDownwardSpine(canvas, *layout.spine, spineLine(cover.artist, cover.title));
    canvas.unclipText();
}

CaseLayout placedCase(CaseKind kind, bool cropMarks)
{
    CaseLayout layout = CaseLayouts::of(kind);
    const int in = cropMarks ? CropMarkReach : 0;
    for (PieceBox *piece : {&layout.trim, &layout.back.card, &layout.front.card})
        move(*piece, in, -in);
    if (layout.spine)
        move(layout.spine->strip, in, -in);
    return layout;
}

void printCaseSheet(Printer &printer, const Cover &cover)
{
    const CaseLayout layout = placedCase(cover.caseKind, cover.cropMarks);
    const Canvas::Box &trim = layout.trim.box;
    std::vector<FoldLine> folds;
    for (const Fold &fold : layout.folds)
        folds.push_back({trim.x1 + fold.at, trim.y1, trim.y2});

    printOnePage(printer, [&](Canvas &page) {
        page.font().setSize(layout.back.startSize);
        page.font().setName(SpineFace);
        page.font().setName(cover.fontName);
        printer.setPageUnits(cover.cropMarks ? withCropMarks(trim) : trim);
        if (cover.cropMarks) {
            drawCropMarks(page, {trim}, folds);
        } else {
            drawFrame(page, layout.trim);
            for (const FoldLine &fold : folds)
                drawFold(page, fold);
        }
        drawCaseTexts(page, layout, cover);
    });
}
