/*
 * Sends a case other than the jewel case to its own sheet, and otherwise prints the cards and
 * spines inside a single page callback. There the font is set first, then the page units with the
 * frames or crop marks, and the texts come last. A second entry point measures the same strings in
 * the same faces without a page.
 */
#include "layout/CoverSheet.h"

#include "canvas/Faces.h"
#include "cover/CoverTexts.h"
#include "layout/CaseSheet.h"
#include "layout/CutLines.h"
#include "layout/OnePage.h"
#include "layout/PieceDrawing.h"
#include "layout/SheetFrames.h"
#include "layout/TrackBlock.h"

namespace {

// The jewel case's cards and the spines' folds, for crop marks.
void drawJewelCropMarks(Canvas &page)
{
    // Both spines and the back card between them form one trim, so ticks stand only at the strip's
    // outer corners; the back card's side edges are marked as folds.
    const Canvas::Box strip{SheetFrames::LeftSpine.x1, SheetFrames::LeftSpine.y1,
                            SheetFrames::RightSpine.x2, SheetFrames::RightSpine.y2};
    const Canvas::Box &back = SheetFrames::BackCard;
    drawCropMarks(page, {strip, SheetFrames::FrontCard},
                  {{back.x1, back.y1, back.y2}, {back.x2, back.y1, back.y2}});
}

} // namespace

void printCoverSheet(Printer &printer, const Cover &cover)
{
    if (cover.caseKind != CaseKind::Jewel) {
        printCaseSheet(printer, cover);
        return;
    }
    const JewelCaseLayout &sheet = JewelCase::Sheet;
    printOnePage(printer, [&](Canvas &page) {
        // clang-tidy 14's analyzer loses a reference captured by reference.
        // NOLINTNEXTLINE(clang-analyzer-core.NullDereference)
        page.font().setSize(sheet.back.startSize);
        // The face is the preview's: the chosen one, else "arial", whatever a document before
        // this one left.
        page.font().setName(cardsFace(cover.fontName));
        // The units' box must include the marks' reach, since the ticks lie outside the cards.
        if (cover.cropMarks) {
            printer.setPageUnits(withCropMarks(SheetFrames::Extent));
            drawJewelCropMarks(page);
        } else {
            printer.setPageUnits(SheetFrames::Extent);
            SheetFrames::drawFrames(page);
        }

        drawListAndFront(page, sheet.back, sheet.front, cover);
        const QString spine = spineLine(cover.artist, cover.title);
        const int length = fitSpineText(page, sheet.spines, spine);
        drawSpineTexts(page, page, sheet.spines, spine, length, cover.swapSpines);
        page.unclipText();
    });
}

void measureSheetAhead(const Cover &cover)
{
    // These must be the strings as drawn, or the fit would find no measures for them.
    QStringList texts;
    texts.reserve(cover.lines.size() + 2);
    for (const QString &line : cover.lines)
        texts << drawnLine(line);
    texts << artistLine(cover.artist) << cover.title;
    emMeasures(cardsFace(cover.fontName), texts);
    emMeasures(SpineFace, {spineLine(cover.artist, cover.title)});
}
