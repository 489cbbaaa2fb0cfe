#pragma once

#include "canvas/Canvas.h"

// The printer the cover sheet goes to: one document of one page at a time.
class Printer
{
public:
    virtual ~Printer() = default;

    // Starts a document with an empty name and its first page. Refuses while a document
    // is open ("Printing in progress").
    virtual void beginDoc() = 0;
    // Ends the page and the document: the page goes to the printer.
    virtual void endDoc() = 0;
    // Drops the open document, so that an error while drawing leaves nothing open.
    virtual void abortDoc() = 0;
    virtual bool printing() const = 0;

    // The page; every operation on it needs an open document.
    virtual Canvas &canvas() = 0;
    // From here on the canvas works in units of 0.1 mm from the top-left corner of the
    // printable area, with y upward, and fonts take their heights in those units.
    virtual void setPageUnits() = 0;
};
