/*
 * Draws a printer test page on one sheet and turns what was measured on it into a new adjustment.
 * The cover's frames and two bars of known length are drawn first, then wrapped instructions on
 * the back card, the bars' labels on the front card, and last a disc's circles and cross if a
 * place for them was found. That search needs no canvas, so printing and the later reckoning reach
 * the same centre from the same paper, label and adjustment. Drawing is in page units with y
 * upward, while results are in mm with y downward, measured from the paper's edges.
 */
#include "layout/TestPage.h"

#include "layout/DiscDrawing.h"
#include "layout/DiscSheet.h"
#include "layout/FitLoop.h"
#include "layout/OnePage.h"
#include "layout/SheetFrames.h"
#include "layout/TrackBlock.h"

#include <QMarginsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double UnitsPerMm = 10.0;

// Page units, y upward.
constexpr int ReferenceLength = 1000; // 100.0 mm
constexpr int BarWidth = 3;
constexpr int TickLength = 40;
// The bar runs from 186 to 1186, inside the front card's 136 to 1341, because its label is clipped
// to that card and the instructions tell the reader to look there.
constexpr int AcrossLeft = 186;
constexpr int AcrossTop = -1400;
// From -1380 down to -2380, within the front card's -1280 to -2475; a longer reference or a lower
// start soon runs off the card.
constexpr int DownLeft = 1250;
constexpr int DownTop = -1380;
constexpr int LabelGap = 20;

constexpr int TextLeft = 250;
constexpr int TextTop = -150;
constexpr int TextRight = 1532;
constexpr int HeadingHeight = 50;
constexpr int TextHeight = 32;
constexpr int ParagraphGap = 25;

// The disc's circles' lines, and the cross's arms from the centre.
constexpr int CircleLine = 2;
constexpr int CrossArm = 50;
constexpr int CrossLine = 3;
// What the disc's lines keep from the marks.
constexpr int MarkClearance = 10;
// A fixed size stands in for the measured label, since the disc's place is also worked out where
// there is no canvas to measure on. It has to stay at least as large as the label drawn at
// TextHeight.
constexpr int LabelWidth = 200; // more than "100 mm" takes
constexpr int LabelHeight = 40;

QString signedMm(double value)
{
    // Zero gets a plus as well; a negative value brings its minus from formatMm.
    return (value < 0 ? QString() : QStringLiteral("+")) + formatMm(value);
}

// A solid bar: a box whose frame is as wide as the box is thin.
void bar(Canvas &page, int x1, int y1, int x2, int y2)
{
    // The pen keeps this width afterwards, so whatever draws next with another width must set its
    // own.
    page.pen().width = std::min(std::abs(x2 - x1), std::abs(y2 - y1));
    page.rectangle(x1, y1, x2, y2);
}

// A line of exactly ReferenceLength from the outer edge of one end tick to the other's.
void referenceAcross(Canvas &page)
{
    const int right = AcrossLeft + ReferenceLength;
    bar(page, AcrossLeft, AcrossTop, right, AcrossTop - BarWidth);
    // The end ticks lie within the measured length, at 186 to 189 and 1183 to 1186, so the
    // distance between their outer edges is exactly 1000 units.
    bar(page, AcrossLeft, AcrossTop + TickLength / 2, AcrossLeft + BarWidth,
        AcrossTop - TickLength / 2);
    bar(page, right - BarWidth, AcrossTop + TickLength / 2, right, AcrossTop - TickLength / 2);
}

void referenceDown(Canvas &page)
{
    const int bottom = DownTop - ReferenceLength;
    bar(page, DownLeft, DownTop, DownLeft + BarWidth, bottom);
    bar(page, DownLeft - TickLength / 2, DownTop, DownLeft + TickLength / 2, DownTop - BarWidth);
    bar(page, DownLeft - TickLength / 2, bottom + BarWidth, DownLeft + TickLength / 2, bottom);
}

// The words of the text in lines no wider than the limit, in the page's current font.
QStringList wrapped(Canvas &page, const QString &text, int limit)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // A line of several words stays strictly under the limit. A single word that is too wide
        // still gets a line of its own, unbroken, and is left to the clipping.
        if (!line.isEmpty() && page.textWidth(longer) >= limit) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Draws the paragraphs one under another from `top`; returns where the next would start.
int paragraphs(Canvas &page, const QStringList &texts, int top)
{
    const int limit = TextRight - TextLeft;
    for (const QString &text : texts) {
        for (const QString &line : wrapped(page, text, limit)) {
            page.textOut(TextLeft, top, line);
            top -= page.textHeight(line);
        }
        // The gap follows the last paragraph too, so the returned position can be passed on as the
        // next call's top, as is done from the heading to the body.
        top -= ParagraphGap;
    }
    return top;
}

// Measures in the page's current font, so the body height must be set before. It also moves the
// text clipping to the front card, so back card text has to be drawn earlier.
void labels(Canvas &page)
{
    const QString label = QStringLiteral("100 mm");
    const int width = page.textWidth(label);
    const int height = page.textHeight(label);
    SheetFrames::clipInside(page, SheetFrames::FrontCard);
    page.textOut(AcrossLeft + ReferenceLength / 2 - width / 2,
                 AcrossTop - TickLength / 2 - LabelGap, label);
    page.textOut(DownLeft - TickLength / 2 - LabelGap - width,
                 DownTop - ReferenceLength / 2 + height / 2, label);
}

// What the disc must keep clear of, each box x1 < x2 and y1 > y2: the two lines with their
// ticks, their labels, and the strip's corner.
QList<Canvas::Box> markBoxes()
{
    const int c = MarkClearance;
    const int half = TickLength / 2;
    const int labelTop = AcrossTop - half - LabelGap;
    const int downLabelRight = DownLeft - half - LabelGap;
    const int downMiddle = DownTop - ReferenceLength / 2;
    return {
        {AcrossLeft - c, AcrossTop + half + c, AcrossLeft + ReferenceLength + c,
         AcrossTop - half - c},
        {DownLeft - half - c, DownTop + c, DownLeft + half + c, DownTop - ReferenceLength - c},
        {AcrossLeft + ReferenceLength / 2 - LabelWidth / 2, labelTop,
         AcrossLeft + ReferenceLength / 2 + LabelWidth / 2, labelTop - LabelHeight},
        {downLabelRight - LabelWidth, downMiddle + LabelHeight, downLabelRight,
         downMiddle - LabelHeight},
        {SheetFrames::StripLeft - 2 * c, SheetFrames::StripTop + 2 * c,
         SheetFrames::StripLeft + 2 * c, SheetFrames::StripTop - 2 * c},
    };
}

// Whether a circle about (cx, cy) of this radius, as a line `line` wide, touches the box.
bool circleTouches(int cx, int cy, double radius, int line, const Canvas::Box &box)
{
    // The nearest point is the centre clamped into the box, at distance 0 when the centre is
    // inside. For y the bounds are swapped, because y1 is the upper and larger one and std::clamp
    // needs the lower bound first.
    const double nearX = std::clamp(cx, box.x1, box.x2) - cx;
    const double nearY = std::clamp(cy, box.y2, box.y1) - cy;
    const double farX = std::max(std::abs(box.x1 - cx), std::abs(box.x2 - cx));
    const double farY = std::max(std::abs(box.y1 - cy), std::abs(box.y2 - cy));
    const double nearest = std::hypot(nearX, nearY);
    const double farthest = std::hypot(farX, farY);
    return nearest <= radius + line && farthest >= radius - line;
}

bool clearOfMarks(const DiscPiece &piece)
{
    for (const Canvas::Box &box : markBoxes()) {
        const double nearest =
            std::hypot(std::clamp(piece.centreX, box.x1, box.x2) - piece.centreX,
                       std::clamp(piece.centreY, box.y2, box.y1) - piece.centreY);
        // The cross is tested as a disc through the corners of its bounding square, about 70.7
        // units for arms of 50, so a box is refused a little before an arm would reach it.
        if (nearest <= CrossArm * std::sqrt(2.0) ||
            circleTouches(piece.centreX, piece.centreY, piece.outer / 2.0, CircleLine, box) ||
            circleTouches(piece.centreX, piece.centreY, piece.inner / 2.0, CircleLine, box))
            return false;
    }
    return true;
}

// The printable area's margins go in so that the piece comes out in page units from that area's
// corner, the same origin as the frames and the mark boxes.
DiscPiece testPagePiece(const QPageLayout &paper, const DiscLabel &disc)
{
    const QMarginsF margins = paper.margins(QPageLayout::Millimeter);
    return Disc::sheetPiece(disc, margins.left(), margins.top());
}

std::optional<DiscLabel> discPlaced(const QPageLayout &paper, const DiscLabel &disc,
                                    const PrinterAdjustment &adjustment)
{
    const DiscLabel own = discLabelFor(disc, adjustment);
    DiscLabel standard = disc;
    standard.centreX = DiscLabel{}.centreX;
    standard.centreY = DiscLabel{}.centreY;
    // The order is the preference: the first centre that passes both tests wins. The second
    // candidate changes only the centre and keeps the given label's diameters.
    for (const DiscLabel &at : {own, standard}) {
        if (!discLabelFault(at, paper, adjustment) && clearOfMarks(testPagePiece(paper, at)))
            return at;
    }
    return std::nullopt;
}

// Each circle's line on the label's side of it: inside the disc's edge and outside the hole's,
// so that both measure as the label's diameters.
void discMarks(Canvas &page, const DiscPiece &piece)
{
    page.pen().width = CircleLine;
    page.circle(piece.centreX, piece.centreY, piece.outer);
    // The diameter grows by a line's width on both sides, so a hole of 400 units is drawn at 404
    // and the line's inner edge measures 400.
    page.circle(piece.centreX, piece.centreY, piece.inner + 2 * CircleLine);
    // The half is 1 by integer division, so a bar 3 wide covers the centre's unit and one on
    // either side. The extra 1 at the far ends makes each bar 101 long, 50 on both sides of the
    // centre's unit.
    const int half = CrossLine / 2;
    bar(page, piece.centreX - CrossArm, piece.centreY + half, piece.centreX + CrossArm + 1,
        piece.centreY + half - CrossLine);
    bar(page, piece.centreX - half, piece.centreY + CrossArm, piece.centreX - half + CrossLine,
        piece.centreY - CrossArm - 1);
}

} // namespace

CalibrationMarks testPageMarks()
{
    // The strip's top is negated to give a distance downward: 136 and -100 become 13.6 mm and 10
    // mm.
    return {SheetFrames::StripLeft / UnitsPerMm, -SheetFrames::StripTop / UnitsPerMm,
            ReferenceLength / UnitsPerMm};
}

CornerPlace expectedCorner(const QPageLayout &paper)
{
    return expectedCorner(paper, testPageMarks());
}

PrinterAdjustment adjustmentFromMeasures(const PrinterAdjustment &printedWith,
                                         const TestPageMeasures &measured,
                                         const CornerPlace &expected)
{
    return adjustmentFromMeasures(printedWith, measured, expected, testPageMarks());
}

std::optional<CornerPlace> testPageDiscCentre(const QPageLayout &paper, const DiscLabel &disc,
                                              const PrinterAdjustment &adjustment)
{
    const std::optional<DiscLabel> placed = discPlaced(paper, disc, adjustment);
    if (!placed)
        return std::nullopt;
    const QMarginsF margins = paper.margins(QPageLayout::Millimeter);
    const DiscPiece piece = testPagePiece(paper, *placed);
    // Margins are added to get from the printable area to the paper's edge. The page's y is
    // negative below the top, so subtracting it adds the distance: a top margin of 5 mm and a y of
    // -1480 give 153 mm.
    return CornerPlace{margins.left() + piece.centreX / UnitsPerMm,
                       margins.top() - piece.centreY / UnitsPerMm};
}

PrinterAdjustment adjustmentFromDiscCentre(const PrinterAdjustment &printedWith,
                                           const TestPageMeasures &measured,
                                           const QPageLayout &paper, const CornerPlace &drawn,
                                           const CornerPlace &landed)
{
    const QMarginsF margins = paper.margins(QPageLayout::Millimeter);
    // The reverse of testPageDiscCentre: taking off the margins gives the centre's place from the
    // printable corner, as testPageMarks gives the strip's corner. The paper must therefore have
    // the margins it had when `drawn` was worked out.
    const CalibrationMarks centre{drawn.left - margins.left(), drawn.top - margins.top(),
                                  ReferenceLength / UnitsPerMm};
    // Only the corner's two figures are replaced in the copy, so the measured line lengths go
    // through unchanged.
    TestPageMeasures atCentre = measured;
    atCentre.cornerLeft = landed.left;
    atCentre.cornerTop = landed.top;
    return adjustmentFromMeasures(printedWith, atCentre, drawn, centre);
}

void printTestPage(Printer &printer, const DiscLabel &disc)
{
    printOnePage(printer, [&](Canvas &page) {
        page.font().setName(SpineFace);
        printer.setPageUnits(SheetFrames::Extent);
        const CornerPlace corner = expectedCorner(printer.paper());
        // One reading of the adjustment serves both the placing of the disc and the figures
        // printed in the text, so they agree.
        const PrinterAdjustment used = printer.adjustment();
        const std::optional<DiscLabel> placed = discPlaced(printer.paper(), disc, used);
        SheetFrames::drawFrames(page);
        referenceAcross(page);
        referenceDown(page);

        SheetFrames::clipInside(page, SheetFrames::BackCard);
        page.font().setHeight(HeadingHeight);
        const int top = paragraphs(page, {QStringLiteral("Printer test page")}, TextTop);
        page.font().setHeight(TextHeight);
        QStringList texts{
            QStringLiteral("The top-left corner of the strip (the left spine's top-left "
                           "corner) should lie %1 mm from the paper's left edge and %2 mm from "
                           "its top edge.")
                .arg(formatMm(corner.left), formatMm(corner.top)),
            QStringLiteral("Measure the two lines marked 100 mm on the front card from end to "
                           "end, and the strip's corner from the paper's left and top edges, "
                           "and enter the four figures under Printer Adjustment."),
            QStringLiteral("Printed with an offset of %1 mm across and %2 mm down, and a scale "
                           "of %3 % across and %4 % down.")
                .arg(signedMm(used.offsetX), signedMm(used.offsetY), formatScale(used.scaleX),
                     formatScale(used.scaleY))};
        if (placed) {
            // Holds a value whenever `placed` does, because it repeats the same search with the
            // same arguments; that is why it is dereferenced below without a check.
            const std::optional<CornerPlace> centre =
                testPageDiscCentre(printer.paper(), disc, used);
            texts << QStringLiteral("The cross is a disc's centre, %1 mm from the left edge and "
                                    "%2 mm from the top edge, inside circles of %3 and %4 mm. "
                                    "Printed on a disc or a label sheet, measure where the "
                                    "cross landed and enter it as the disc's centre.")
                         .arg(formatMm(centre->left), formatMm(centre->top), discMm(placed->outer),
                              discMm(placed->inner));
        }
        paragraphs(page, texts, top);
        labels(page);
        page.unclipText();
        // Last, as lines over the words, so that neither cuts the other.
        if (placed)
            discMarks(page, testPagePiece(printer.paper(), *placed));
    });
}
