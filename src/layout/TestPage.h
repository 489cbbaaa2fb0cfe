#pragma once

#include "page/Calibration.h"
#include "page/Printer.h"

#include <QPageLayout>

// A page to measure a printer by: the cover's frames, a line of exactly 100 mm across and one
// down, and where on the paper the strip's top-left corner should land, with one sentence on
// what to measure. It goes through the printer's adjustment like the cover.
void printTestPage(Printer &printer);

// What the test page carries for a ruler: the strip's top-left corner and two lines of 100 mm.
CalibrationMarks testPageMarks();

// Where the strip's top-left corner should land, in mm from the paper's left and top edges.
CornerPlace expectedCorner(const QPageLayout &paper);

// The adjustment that puts the page where it belongs, from what was measured on a test page
// printed with `printedWith`.
PrinterAdjustment adjustmentFromMeasures(const PrinterAdjustment &printedWith,
                                         const TestPageMeasures &measured,
                                         const CornerPlace &expected);
