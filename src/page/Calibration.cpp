#include "page/Calibration.h"

#include <utility>

namespace {

constexpr double Percent = 100.0;

} // namespace

CornerPlace expectedCorner(const QPageLayout &paper, const CalibrationMarks &marks)
{
    const QMarginsF margins = paper.margins(QPageLayout::Millimeter);
    return {margins.left() + marks.cornerRight, margins.top() + marks.cornerDown};
}

PrinterAdjustment adjustmentFromMeasures(const PrinterAdjustment &printedWith,
                                         const TestPageMeasures &measured,
                                         const CornerPlace &expected, const CalibrationMarks &marks)
{
    // With the page scaled by s and moved by o, the printer puts a point p mm from the
    // printable corner at e + k (m + s p + o) from the paper's edge, m being the margin. The
    // line gives k s; the corner, measured against m + c for the mark's corner c, gives e.
    // The new s' makes k s' 1, and the new o' puts the corner at m + c:
    // o' = o + s' (expected - measured) + (s - s') c.
    const auto solve = [&](double scale, double offset, double line, double corner,
                           double expectedAt, double measuredAt) {
        const double s = scale / Percent;
        const double s2 = s * marks.lineLength / line;
        return std::pair{s2 * Percent, offset + s2 * (expectedAt - measuredAt) + (s - s2) * corner};
    };
    const auto [scaleX, offsetX] =
        solve(printedWith.scaleX, printedWith.offsetX, measured.lineAcross, marks.cornerRight,
              expected.left, measured.cornerLeft);
    const auto [scaleY, offsetY] = solve(printedWith.scaleY, printedWith.offsetY, measured.lineDown,
                                         marks.cornerDown, expected.top, measured.cornerTop);
    PrinterAdjustment result = printedWith;
    result.offsetX = offsetX;
    result.offsetY = offsetY;
    result.scaleX = scaleX;
    result.scaleY = scaleY;
    return onSteps(result);
}
