#pragma once

#include "page/Printer.h"

#include <QString>
#include <memory>

class QPrinter;

// Draws on a QPrinter that Qt's print or preview dialog has set up, with its copies; the
// document takes the given name. On a printer the page takes the adjustment kept for it; in
// a PDF file or the preview it takes none.
std::unique_ptr<Printer> makePrinterOn(QPrinter &printer, const QString &docName);
