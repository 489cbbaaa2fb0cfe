#include "layout/CaseSheet.h"

#include "cover/CoverTexts.h"
#include "layout/CutLines.h"
#include "layout/OnePage.h"
#include "layout/PieceDrawing.h"
#include "layout/SheetFrames.h"
#include "layout/TrackBlock.h"

#include <QPageLayout>
#include <QPoint>
#include <QRectF>
#include <algorithm>

namespace {

constexpr int DownwardTurn = -900; // tenths of a degree, counterclockwise

// Shifts both corners alike, so the size stays the same, and leaves the piece's y direction
// untouched.
void move(PieceBox &piece, int dx, int dy)
{
    piece.box = {piece.box.x1 + dx, piece.box.y1 + dy, piece.box.x2 + dx, piece.box.y2 + dy};
}

void move(BookletLayout &layout, int dx, int dy)
{
    // Every box of the layout has to be in this list, or its text would stay behind when the sheet
    // moves. The fold needs no shift, since it is counted from the trim's left edge.
    for (PieceBox *piece : {&layout.outside, &layout.inside, &layout.front.card,
                            &layout.list.first.card, &layout.list.both.card, &layout.list.second})
        move(*piece, dx, dy);
}

void move(CaseLayout &layout, int dx, int dy)
{
    for (PieceBox *piece : {&layout.trim, &layout.back.card, &layout.front.card})
        move(*piece, dx, dy);
    if (layout.spine)
        move(layout.spine->strip, dx, dy);
}

Canvas::Box moved(const Canvas::Box &box, int dx, int dy)
{
    return {box.x1 + dx, box.y1 + dy, box.x2 + dx, box.y2 + dy};
}

// Sets the page units for a page that uses `used`, moved to the middle of the paper it takes
// where the printable area allows; returns how far it moved, in page units (y upward).
QPoint centreOnPaper(Printer &printer, const Canvas::Box &used)
{
    printer.setPageUnits(used);
    const QPageLayout paper = printer.paper();
    const QRectF full = paper.fullRect(QPageLayout::Millimeter);
    const QRectF area = paper.paintRect(QPageLayout::Millimeter);
    // From where the box starts to where it starts centred, kept on the printable area.
    const auto shift = [](double fullMm, double areaStartMm, double areaMm, int start, int size) {
        // Works in units of 0.1 mm from the printable area's edge. A 2410 wide sheet on 297 mm
        // paper with a 5 mm margin starts at (2970 - 2410) / 2 - 50 = 230.
        const int centred = qRound((fullMm * 10 - size) / 2 - areaStartMm * 10);
        // The inner max keeps the clamp's upper bound from falling below 0: a sheet larger than
        // the printable area starts at its edge. Taking off `start` turns the position into a
        // distance to move.
        return std::clamp(centred, 0, std::max(0, int(areaMm * 10) - size)) - start;
    };
    const int dx = shift(full.width(), area.left(), area.width(), used.x1, used.x2 - used.x1);
    // The shift is worked out downward from the paper's top, so y goes in negated and the result
    // is negated again for the upward page units.
    const int dy = shift(full.height(), area.top(), area.height(), -used.y1, used.y1 - used.y2);
    if (dx != 0 || dy != 0)
        printer.setPageUnits(moved(used, dx, -dy));
    // The caller has to move its layout by this same amount, or the drawing would no longer match
    // the page units just set.
    return {dx, -dy};
}

// One of the booklet's sheets: its frame and fold, or crop marks instead.
void drawSheetLines(Canvas &page, const PieceBox &trim, const Fold &fold, bool cropMarks)
{
    const FoldLine line{trim.box.x1 + fold.at, trim.box.y1, trim.box.y2};
    if (cropMarks) {
        drawCropMarks(page, {trim.box}, {line});
    } else {
        drawFrame(page, trim);
        drawFold(page, line);
    }
}

void startFace(Canvas &page, int size, const Cover &cover)
{
    page.font().setSize(size);
    page.font().setName(cardsFace(cover.fontName));
}

// The jewel case's tray card alone: the back card between its spines, where its sheet has them.
void drawTrayCard(Printer &printer, Canvas &page, const Cover &cover)
{
    const JewelCaseLayout &sheet = JewelCase::Sheet;
    startFace(page, sheet.back.startSize, cover);
    // The back card and its spines are cut as one strip, from the left spine's outer edge to the
    // right one's; the back card's own edges are the folds.
    const Canvas::Box strip{SheetFrames::LeftSpine.x1, SheetFrames::LeftSpine.y1,
                            SheetFrames::RightSpine.x2, SheetFrames::RightSpine.y2};
    const Canvas::Box &back = SheetFrames::BackCard;
    if (cover.cropMarks) {
        printer.setPageUnits(withCropMarks(strip));
        drawCropMarks(page, {strip}, {{back.x1, back.y1, back.y2}, {back.x2, back.y1, back.y2}});
    } else {
        printer.setPageUnits(strip);
        for (const PieceBox &piece :
             {JewelCase::BackCard, JewelCase::LeftSpine, JewelCase::RightSpine})
            drawFrame(page, piece);
    }
    TrackListFit fit = fitTrackList(page, sheet.back, cover);
    drawTrackLines(page, sheet.back, fit, cover.centered);
    const QString spine = spineLine(cover.artist, cover.title);
    const int length = fitSpineText(page, sheet.spines, spine);
    drawSpineTexts(page, page, sheet.spines, spine, length, cover.swapSpines);
    page.unclipText();
}

} // namespace

// Centred both ways on the strip: along it by the text's length, across it by its ink, which
// is what the eye sees between the folds (the cell leaves room for accents over the capitals).
// The first fold's line is the strip's first unit. The turned cell lies left of where the text
// starts.
void drawDownwardSpine(Canvas &page, const SingleSpinePiece &spine, const QString &text)
{
    const PieceBox &strip = spine.strip;
    const int length = fitSpineText(
        page, {strip, strip, spine.startSize, spine.heightLimit, spine.lengthLimit, 0, 0, {}},
        text);
    const Canvas::Ink ink = page.textInk(text);
    page.noteSet(spine.part);
    turnFont(page.font(), DownwardTurn);
    clipInside(page, strip);
    page.textOut(strip.x((strip.width() + 1 + ink.top + ink.bottom) / 2),
                 strip.y(strip.height() / 2 - length / 2), text);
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
    move(layout, in, -in);
    return layout;
}

void printCaseSheet(Printer &printer, const Cover &cover)
{
    if (cover.caseKind == CaseKind::Booklet) {
        printBookletSheets(printer, cover);
        return;
    }
    printOnePage(printer, [&](Canvas &page) {
        CaseLayout layout = placedCase(cover.caseKind, cover.cropMarks);
        startFace(page, layout.back.startSize, cover);
        // In the middle of the paper, as the booklet's sheets are.
        const QPoint at = centreOnPaper(printer, cover.cropMarks ? withCropMarks(layout.trim.box)
                                                                 : layout.trim.box);
        move(layout, at.x(), at.y());
        const Canvas::Box &trim = layout.trim.box;
        std::vector<FoldLine> folds;
        for (const Fold &fold : layout.folds)
            folds.push_back({trim.x1 + fold.at, trim.y1, trim.y2});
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

BookletLayout placedBooklet(bool cropMarks)
{
    BookletLayout layout = CaseLayouts::booklet();
    const int in = cropMarks ? CropMarkReach : 0;
    move(layout, in, -in);
    return layout;
}

void printBookletSheets(Printer &printer, const Cover &cover)
{
    BookletLayout layout = placedBooklet(cover.cropMarks);
    const Canvas::Box &trim = layout.outside.box;
    const Canvas::Box used = cover.cropMarks ? withCropMarks(trim) : trim;
    printer.beginDoc();
    try {
        Canvas &page = printer.canvas();
        page.forgetSetParts();
        // The outside: page 4 left empty, page 1 as the front card.
        startFace(page, layout.list.first.startSize, cover);
        QPoint at = centreOnPaper(printer, used);
        BookletLayout outside = layout;
        move(outside, at.x(), at.y());
        drawSheetLines(page, outside.outside, outside.fold, cover.cropMarks);
        drawFront(page, outside.front, cover);
        page.unclipText();

        // The inside, on the page printed on its back: the track list.
        printer.newPage();
        startFace(page, layout.list.first.startSize, cover);
        at = centreOnPaper(printer, used);
        BookletLayout inside = layout;
        move(inside, at.x(), at.y());
        drawSheetLines(page, inside.inside, inside.fold, cover.cropMarks);
        FacingListFit fit = fitFacingTrackList(page, inside.list, inside.list, cover);
        drawFacingTrackLines(page, inside.list, fit, cover.centered);
        page.unclipText();

        printer.newPage();
        drawTrayCard(printer, page, cover);
        printer.endDoc();
    } catch (...) {
        if (printer.printing())
            printer.abortDoc();
        throw;
    }
}
