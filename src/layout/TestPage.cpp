#include "layout/TestPage.h"

#include "layout/FitLoop.h"
#include "layout/OnePage.h"
#include "layout/SheetFrames.h"
#include "layout/TrackBlock.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr double UnitsPerMm = 10.0;

// Page units, y upward.
constexpr int ReferenceLength = 1000; // 100.0 mm
constexpr int BarWidth = 3;
constexpr int TickLength = 40;
constexpr int AcrossLeft = 186;
constexpr int AcrossTop = -1400;
constexpr int DownLeft = 1250;
constexpr int DownTop = -1380;
constexpr int LabelGap = 20;

constexpr int TextLeft = 250;
constexpr int TextTop = -150;
constexpr int TextRight = 1532;
constexpr int HeadingHeight = 50;
constexpr int TextHeight = 32;
constexpr int ParagraphGap = 25;

QString signedMm(double value)
{
    return (value < 0 ? QString() : QStringLiteral("+")) + formatMm(value);
}

// A solid bar: a box whose frame is as wide as the box is thin.
void bar(Canvas &page, int x1, int y1, int x2, int y2)
{
    page.pen().width = std::min(std::abs(x2 - x1), std::abs(y2 - y1));
    page.rectangle(x1, y1, x2, y2);
}

// A line of exactly ReferenceLength from the outer edge of one end tick to the other's.
void referenceAcross(Canvas &page)
{
    const int right = AcrossLeft + ReferenceLength;
    bar(page, AcrossLeft, AcrossTop, right, AcrossTop - BarWidth);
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
        top -= ParagraphGap;
    }
    return top;
}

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

} // namespace

CalibrationMarks testPageMarks()
{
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

void printTestPage(Printer &printer)
{
    printOnePage(printer, [&](Canvas &page) {
        page.font().setName(SpineFace);
        printer.setPageUnits(SheetFrames::Extent);
        SheetFrames::drawFrames(page);
        referenceAcross(page);
        referenceDown(page);

        const CornerPlace corner = expectedCorner(printer.paper());
        const PrinterAdjustment used = printer.adjustment();
        SheetFrames::clipInside(page, SheetFrames::BackCard);
        page.font().setHeight(HeadingHeight);
        const int top = paragraphs(page, {QStringLiteral("Printer test page")}, TextTop);
        page.font().setHeight(TextHeight);
        paragraphs(
            page,
            {QStringLiteral("The top-left corner of the strip (the left spine's top-left "
                            "corner) should lie %1 mm from the paper's left edge and %2 mm from "
                            "its top edge.")
                 .arg(formatMm(corner.left), formatMm(corner.top)),
             QStringLiteral("Measure the two lines marked 100 mm on the front card from end to "
                            "end, and the strip's corner from the paper's left and top edges, "
                            "and enter the four figures under Printer Adjustment."),
             QStringLiteral("Printed with an offset of %1 mm across and %2 mm down, and a scale "
                            "of %3 % across and %4 % down.")
                 .arg(signedMm(used.offsetX), signedMm(used.offsetY), formatScale(used.scaleX),
                      formatScale(used.scaleY))},
            top);
        labels(page);
        page.unclipText();
    });
}
