#pragma once

#include "cover/DiscLabel.h"
#include "page/Calibration.h"
#include "page/Printer.h"

#include <QPageLayout>
#include <optional>

// A page to measure a printer by: the cover's frames, a line of exactly 100 mm across and one
// down, and where on the paper the strip's top-left corner should land, with one sentence on
// what to measure. It goes through the printer's adjustment like the cover. The disc's two
// circles and a cross at its centre go where testPageDiscCentre() puts them.
void printTestPage(Printer &printer, const DiscLabel &disc = {});

// What the test page carries for a ruler: the strip's top-left corner and two lines of 100 mm.
CalibrationMarks testPageMarks();

// Where the strip's top-left corner should land, in mm from the paper's left and top edges.
CornerPlace expectedCorner(const QPageLayout &paper);

// The adjustment that puts the page where it belongs, from what was measured on a test page
// printed with `printedWith`.
PrinterAdjustment adjustmentFromMeasures(const PrinterAdjustment &printedWith,
                                         const TestPageMeasures &measured,
                                         const CornerPlace &expected);

// Where the test page draws the disc's circles and the cross at its centre, in mm from the
// paper's top-left corner: at the printer's disc centre where the adjustment keeps one, else
// at the label's own, if there its circles keep clear of the 100 mm lines, their labels and
// the strip's corner and the ring stays on what the paper prints; else at the default label's
// centre on the same terms; else nowhere.
std::optional<CornerPlace> testPageDiscCentre(const QPageLayout &paper, const DiscLabel &disc,
                                              const PrinterAdjustment &adjustment);

// The same adjustment, but with the offset taken from where the disc's centre, drawn at
// `drawn`, landed: the lines still give the scale, and the centre stands in for the strip's
// corner, since it is the point the disc is printed about.
PrinterAdjustment adjustmentFromDiscCentre(const PrinterAdjustment &printedWith,
                                           const TestPageMeasures &measured,
                                           const QPageLayout &paper, const CornerPlace &drawn,
                                           const CornerPlace &landed);
