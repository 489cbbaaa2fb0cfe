#pragma once

#include "canvas/Printer.h"

#include <QPageLayout>

// A page to measure a printer by: the cover's frames, a line of exactly 100 mm across and one
// down, and where on the paper the strip's top-left corner should land, with one sentence on
// what to measure. It goes through the printer's adjustment like the cover.
void printTestPage(Printer &printer);

// Where the strip's top-left corner should land, in mm from the paper's left and top edges:
// the printer's margins as its driver reports them, and the corner's place beyond them.
struct CornerPlace
{
    double left = 0.0;
    double top = 0.0;
};
CornerPlace expectedCorner(const QPageLayout &paper);

// What the user measured on a test page with a ruler, in mm.
struct TestPageMeasures
{
    double lineAcross = 100.0;
    double lineDown = 100.0;
    double cornerLeft = 0.0; // from the paper's left edge
    double cornerTop = 0.0;  // from the paper's top edge
};

// The adjustment that puts the page where it belongs, from what was measured on a test page
// printed with `printedWith`, on the values' steps; it may lie out of range. The printer is
// taken to scale its page about the paper's edges and to move it by a fixed amount; the lines
// must be longer than 0.
PrinterAdjustment adjustmentFromMeasures(const PrinterAdjustment &printedWith,
                                         const TestPageMeasures &measured,
                                         const CornerPlace &expected);
