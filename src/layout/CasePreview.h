#pragma once

#include "canvas/Canvas.h"
#include "canvas/Image.h"
#include "cover/Cover.h"
#include "layout/CaseLayouts.h"

#include <QSize>

// The main window's preview of a case other than the jewel case: its whole card in one picture,
// drawn as paper gets it, in the page's units and fonts, scaled to 2 pixels a millimetre, with
// its frame and dashed folds. Crop marks are for paper only.
QSize casePreviewSize(CaseKind kind);
// Preview pixels for each page unit of 0.1 mm.
double casePreviewScale(CaseKind kind);
// Takes the picture to the page's units and fonts at the case's scale, once, before drawing.
void usePreviewUnits(Image &card, CaseKind kind);
// A jewel case's booklet: its outside above its inside, 10 pixels for 7 mm, each sheet with
// its frame and dashed fold.
BookletLayout bookletPreviewLayout();
void drawBookletPreview(Canvas &card, const Cover &cover);
// Clears the card to white and draws the cover's case on it.
void drawCasePreview(Canvas &card, const Cover &cover);
