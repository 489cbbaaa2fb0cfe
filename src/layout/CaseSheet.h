#pragma once

#include "cover/Cover.h"
#include "layout/CaseLayouts.h"
#include "page/Printer.h"

// Where a case's card lies on the page, in page units of 0.1 mm from the top-left corner of the
// printable area, y upward: at that corner, or the crop marks' reach in from it, before the
// sheet moves it to the paper's middle.
CaseLayout placedCase(CaseKind kind, bool cropMarks);

// The texts, or the picture, of a case's panels and spine, fitted on the canvas: its track list,
// its front panel as the front card, and a spine's text reading downward. For the preview and
// the sheet alike.
void drawCaseTexts(Canvas &canvas, const CaseLayout &layout, const Cover &cover);
void drawDownwardSpine(Canvas &canvas, const SingleSpinePiece &spine, const QString &text);

// The booklet's sheets on a page, in page units: each trim at the printable area's top-left
// corner, or the crop marks' reach in from it, before the sheet moves it to the paper's middle.
BookletLayout placedBooklet(bool cropMarks);

// Prints a jewel case's booklet and its tray card on three pages: the booklet's outside (page 4
// empty, page 1 as the front card), its inside (the track list on pages 2 and 3), each centred
// on its paper so that the inside, printed on the back of the outside, lies over it; then the
// tray card with its spines, where the jewel case's sheet has it. Frames and dashed folds, or
// crop marks instead.
void printBookletSheets(Printer &printer, const Cover &cover);

// Prints the card of a case other than the jewel case on one page at physical size, centred on
// its paper where the printable area allows, as the booklet's sheets are: frame and dashed
// folds, or crop marks instead; the track list on the back panel, the front panel as the front
// card, and on a DVD wrap's spine the spine text reading downward. A booklet goes to
// printBookletSheets.
void printCaseSheet(Printer &printer, const Cover &cover);
