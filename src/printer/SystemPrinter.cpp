/*
 * Prints documents on an installed printer, either a named queue or the default one. The printer
 * is looked up when the first document binds it and then kept, while its readiness, adjustment and
 * paper are settled again at each binding. Problems found before or after sending are thrown as
 * PrinterError, since Qt would pass over them in silence.
 */
#include "printer/SystemPrinter.h"

#include "base/Errors.h"
#include "page/Cups.h"
#include "page/DefaultPaper.h"
#include "page/PagedTarget.h"
#include "printer/StoredAdjustment.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class SystemPrinter : public PagedTarget
{
public:
    SystemPrinter(const QString &queue, std::optional<PrinterAdjustment> adjustment,
                  const QString &docName)
        : m_queue(queue), m_given(adjustment), m_docName(docName)
    {
    }

    // Holds no adjustment until bind() has settled one for the document.
    PrinterAdjustment adjustment() const override { return m_adjustment; }

protected:
    QPagedPaintDevice &bind() override
    {
        if (!m_printer) {
            // Bound once: later documents go to this printer even if the default changes.
            const QPrinterInfo info = m_queue.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                        : QPrinterInfo::printerInfo(m_queue);
            if (info.isNull())
                throw PrinterError(
                    m_queue.isEmpty()
                        ? QStringLiteral("There is no default printer currently selected")
                        : QStringLiteral("Printer \"%1\" is no longer installed").arg(m_queue));
            // Kept in a local until it proves valid, so that after a failure the next document
            // looks the printer up again.
            auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            if (!printer->isValid())
                throw PrinterError(QStringLiteral("Printer selected is not valid"));
            m_printer = std::move(printer);
        }
        // Runs for a printer bound earlier as well, as it may have been stopped or removed between
        // documents.
        checkReady();
        // An adjustment passed in wins, even one that changes nothing. Otherwise the kept one is
        // read at each binding, so a change in the settings reaches the next document.
        m_adjustment = m_given ? *m_given : storedAdjustment(m_printer->printerName());
        useDefaultPaper(*m_printer);
        m_printer->setDocName(m_docName);
        return *m_printer;
    }

    // Qt hands the page to CUPS without looking at the answer.
    void sent(int /*pages*/) override
    {
        // An empty text means that CUPS reported no error.
        const QString refused = lastCupsError();
        if (!refused.isEmpty())
            throw PrinterError(
                QStringLiteral("The page could not be sent to the printer: %1").arg(refused));
    }

private:
    // A page for a printer that cannot take it would be lost without a word.
    void checkReady() const
    {
        const QString name = m_printer->printerName();
        // Asked before the printer is looked up, so that a stopped service is named as the cause
        // rather than a missing printer.
        if (!printServiceRunning())
            throw PrinterError(QStringLiteral("The print service is not running"));
        // Looked up afresh by name, for the state as it is now.
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            throw PrinterError(QStringLiteral("Printer \"%1\" is no longer installed").arg(name));
        if (info.state() == QPrinter::Error)
            throw PrinterError(QStringLiteral("Printer \"%1\" is stopped").arg(name));
    }

    // Empty for the default printer.
    QString m_queue;
    std::optional<PrinterAdjustment> m_given;
    QString m_docName;
    PrinterAdjustment m_adjustment;
    // Null until the first document, then kept for the later ones.
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

std::unique_ptr<Printer> makeSystemPrinter(const QString &queue,
                                           std::optional<PrinterAdjustment> adjustment,
                                           const QString &docName)
{
    // No printer is looked up yet, so a queue that is not installed is reported only when a
    // document is begun.
    return std::make_unique<SystemPrinter>(queue, adjustment, docName);
}

void useDefaultPaper(QPrinter &printer)
{
    // Output to a PDF file keeps the page size it was given.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    // Where no paper is known for the printer, its page size stays as it is.
    if (const std::optional<PrinterPaper> paper = printerPaper(printer.printerName()))
        printer.setPageSize(paper->size);
}
