#pragma once

#include "cover/Cover.h"
#include "layout/PieceDrawing.h"
#include "page/Printer.h"

// Prints the whole cover on one page at physical size: the back card with the track list
// between its spines, and the front card below. The cover's swapSpines turns each spine's text
// the other way, for printers that get it wrong.
void printCoverSheet(Printer &printer, const Cover &cover);

// Takes, without drawing anything, the measures at the faces' design size that fitting the
// cover's texts starts from, and keeps them for the fit: finding the faces and measuring is most
// of a sheet's time, and can go on while a run waits for something else.
void measureSheetAhead(const Cover &cover);
