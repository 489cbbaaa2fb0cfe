#pragma once

#include "page/Printer.h"

#include <QString>
#include <memory>
#include <optional>

class QPrinter;

// The system's default printer of the moment of the first document, or the named print
// queue, kept from then on. Each document is on the queue's own default paper and takes the
// adjustment kept for the printer, or the one given instead. Each job carries the document
// name given, by which the queue tells it from others; none by default.
std::unique_ptr<Printer> makeSystemPrinter(const QString &queue = {},
                                           std::optional<PrinterAdjustment> adjustment = {},
                                           const QString &docName = {});

// Puts the print queue's own default paper on a printer; Qt leaves every printer at A4.
void useDefaultPaper(QPrinter &printer);
