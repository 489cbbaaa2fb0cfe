#include "printer/SystemPrinter.h"

#include "base/Errors.h"
#include "canvas/Cups.h"
#include "canvas/PagedTarget.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class SystemPrinter : public PagedTarget
{
protected:
    QPagedPaintDevice &bind() override
    {
        if (!m_printer) {
            // Bound once: later documents go to this printer even if the default changes.
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                throw PrinterError(
                    QStringLiteral("There is no default printer currently selected"));
            auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            if (!printer->isValid())
                throw PrinterError(QStringLiteral("Printer selected is not valid"));
            m_printer = std::move(printer);
        }
        checkReady();
        m_printer->setDocName(QString());
        return *m_printer;
    }

    // Qt hands the page to CUPS without looking at the answer.
    void sent() override
    {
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
        if (!printServiceRunning())
            throw PrinterError(QStringLiteral("The print service is not running"));
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            throw PrinterError(QStringLiteral("Printer \"%1\" is no longer installed").arg(name));
        if (info.state() == QPrinter::Error)
            throw PrinterError(QStringLiteral("Printer \"%1\" is stopped").arg(name));
    }

    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

std::unique_ptr<Printer> makeSystemPrinter()
{
    return std::make_unique<SystemPrinter>();
}
