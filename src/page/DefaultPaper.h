#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <future>
#include <optional>

// The paper a printer takes by default, as the print service reports it: the user's own default
// for the queue, else the printer's.
struct PrinterPaper
{
    QString queue;
    QPageSize size;
    QMarginsF margins; // millimetres the printer cannot print on, at each edge
};

// The default paper of the named print queue, or of the default printer for an empty name;
// nothing when there is no print service or no such printer.
std::optional<PrinterPaper> printerPaper(const QString &queue);
std::optional<PrinterPaper> defaultPrinterPaper();

// The default printer's paper, asked on a thread of its own: the print service takes longer to
// answer than a run takes to read its files and measure its texts, which can go on meanwhile.
using AskedPaper = std::shared_future<std::optional<PrinterPaper>>;
AskedPaper askDefaultPrinterPaper();

// The paper of the user's locale: Letter where it writes on Letter, else A4.
QPageSize localePaper();

// The page a sheet is laid out on: the printer's paper, or A4 without a printer, with Qt's
// usual 10 pt margins, or the printer's own where they are wider, so that a sheet in a PDF
// lands where the same sheet printed would.
QPageLayout sheetPageLayout(const std::optional<PrinterPaper> &paper);
