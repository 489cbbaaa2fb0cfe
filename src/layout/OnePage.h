#pragma once

#include "page/Printer.h"

// One document of one page, drawn by `draw` on the printer's canvas between the document's
// start and end. An error on the way drops the document, so that nothing stays open and the
// next one can start.
template <typename Draw> void printOnePage(Printer &printer, Draw draw)
{
    printer.beginDoc();
    try {
        // What the page's parts are set at is told from this document alone.
        printer.canvas().forgetSetParts();
        draw(printer.canvas());
        printer.endDoc();
    } catch (...) {
        if (printer.printing())
            printer.abortDoc();
        throw;
    }
}
