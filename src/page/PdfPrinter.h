#pragma once

#include "page/DefaultPaper.h"
#include "page/Printer.h"

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

// The page a PDF is laid out on: the default printer's paper when there is a default printer,
// else A4, so that a PDF taken to print lands where paper would.
QPageLayout pdfPageLayout();

// Writes each document as a one-page PDF at 1200 dpi with real text, under the given name.
// A file that cannot be written is reported with its name and the reason; the PDF takes the
// place of a file already there only once it is whole, so a failure leaves that file as it was.
// Where the default printer's paper cannot hold the page, the PDF, bound to no printer, takes the
// locale's paper instead, and `told` hears so in one sentence once the PDF is written. A paper
// asked ahead is taken as the default printer's when the first document begins.
std::unique_ptr<Printer> makePdfPrinter(const QString &path, const QString &docName,
                                        std::function<void(const QString &)> told = {},
                                        AskedPaper asked = {});
