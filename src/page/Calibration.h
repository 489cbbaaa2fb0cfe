#pragma once

#include "page/PrinterAdjustment.h"

#include <QPageLayout>

// The arithmetic of a printer's calibration: from what a ruler found on a printed test page to
// the adjustment that puts the next page where it belongs.

// Where on the paper a mark should land, in mm from the paper's left and top edges.
struct CornerPlace
{
    double left = 0.0;
    double top = 0.0;
};

// What the user measured on a test page with a ruler, in mm.
struct TestPageMeasures
{
    double lineAcross = 100.0;
    double lineDown = 100.0;
    double cornerLeft = 0.0; // from the paper's left edge
    double cornerTop = 0.0;  // from the paper's top edge
};

// What the test page carries: a corner mark, in mm from the printable area's top-left corner
// (right and down), and two lines of a known length.
struct CalibrationMarks
{
    double cornerRight = 0.0;
    double cornerDown = 0.0;
    double lineLength = 100.0;
};

// Where the corner mark should land: the printer's margins as its driver reports them, and
// the mark's place beyond them.
CornerPlace expectedCorner(const QPageLayout &paper, const CalibrationMarks &marks);

// The adjustment that puts the page where it belongs, from what was measured on a test page
// printed with `printedWith`, on the values' steps; it may lie out of range. The printer is
// taken to scale its page about the paper's edges and to move it by a fixed amount; the lines
// must be longer than 0.
PrinterAdjustment adjustmentFromMeasures(const PrinterAdjustment &printedWith,
                                         const TestPageMeasures &measured,
                                         const CornerPlace &expected,
                                         const CalibrationMarks &marks);
