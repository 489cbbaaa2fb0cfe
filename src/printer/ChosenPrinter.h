#pragma once

#include "canvas/Printer.h"

#include <QString>
#include <memory>

class QPrinter;

// Draws on a QPrinter that Qt's print or preview dialog has set up, with its copies; the
// document takes the given name.
std::unique_ptr<Printer> makePrinterOn(QPrinter &printer, const QString &docName);
