#pragma once

#include "base/Errors.h"
#include "canvas/Canvas.h"
#include "page/PrinterAdjustment.h"

#include <QPageLayout>

// The printer the cover sheet goes to: one document at a time, of one page or more.
class Printer
{
public:
    virtual ~Printer() = default;

    // Starts a document with an empty name and its first page. Refuses while a document
    // is open ("Printing in progress").
    virtual void beginDoc() = 0;
    // Ends the page and the document: the page goes to the printer.
    virtual void endDoc() = 0;
    // Ends the page and starts the document's next one, on the document's paper again: its
    // page units and orientation are set afresh. Only printers that take documents of more
    // than one page have it.
    virtual void newPage();
    // Drops the open document, so that an error while drawing leaves nothing open.
    virtual void abortDoc() = 0;
    virtual bool printing() const = 0;

    // The page; every operation on it needs an open document.
    virtual Canvas &canvas() = 0;
    // From here on the canvas works in units of 0.1 mm from the top-left corner of the
    // printable area, with y upward, and fonts take their heights in those units. `used` is
    // the box in those units that the page takes: a paper whose printable area cannot hold it,
    // with the printer's adjustment, is refused before anything is drawn.
    virtual void setPageUnits(const Canvas::Box &used) = 0;

    // The open document's paper; its margins are what the printer cannot print on.
    virtual QPageLayout paper() const = 0;
    // What the page is moved and scaled by on its way to the paper.
    virtual PrinterAdjustment adjustment() const = 0;
};

inline void Printer::newPage()
{
    throw PrinterError(QStringLiteral("The printer takes one page a document"));
}
