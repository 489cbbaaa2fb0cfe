#pragma once

#include "cover/Cover.h"
#include "layout/CaseLayouts.h"
#include "page/Printer.h"

// Where a case's card lies on the page, in page units of 0.1 mm from the top-left corner of the
// printable area, y upward: at that corner, or the crop marks' reach in from it.
CaseLayout placedCase(CaseKind kind, bool cropMarks);

// The texts, or the picture, of a case's panels and spine, fitted on the canvas: its track list,
// its front panel as the front card, and a spine's text reading downward. For the preview and
// the sheet alike.
void drawCaseTexts(Canvas &canvas, const CaseLayout &layout, const Cover &cover);
void drawDownwardSpine(Canvas &canvas, const SingleSpinePiece &spine, const QString &text);

// Prints the card of a case other than the jewel case on one page at physical size: frame and
// dashed folds, or crop marks instead; the track list on the back panel, the front panel as the
// front card, and on a DVD wrap's spine the spine text reading downward.
void printCaseSheet(Printer &printer, const Cover &cover);
