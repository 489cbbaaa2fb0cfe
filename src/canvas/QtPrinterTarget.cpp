/*
 * Turns canvas drawing into a list of painter steps and replays them on a QPrinter in one go.
 * beginDoc() binds a printer and opens the page, drawing queues steps, and endDoc() takes the list
 * and paints it, while abortDoc() discards it. Both classes keep their own open flag, set and
 * cleared together.
 */
#include "QtPrinterTarget.h"

#include <QPainter>
#include <QPrinter>

namespace {

constexpr double TenthsOfMmPerInch = 254.0;

class BorrowedPrinter : public QtPrinterTarget
{
public:
    BorrowedPrinter(QPrinter &printer, const QString &docName)
        : m_printer(printer), m_docName(docName)
    {
    }

protected:
    QPrinter &bind() override
    {
        m_printer.setDocName(m_docName);
        return m_printer;
    }

private:
    // Held by reference, so the QPrinter must outlive this target.
    QPrinter &m_printer;
    QString m_docName;
};

} // namespace

PrinterPage::PrinterPage() : PainterCanvas(0, 0, Font::ScreenPixelsPerInch) {}

void PrinterPage::open(QPrinter *printer)
{
    m_printer = printer;
    m_steps.clear();
    const QRect area = printer->pageLayout().paintRectPixels(printer->resolution());
    m_width = area.width();
    m_height = area.height();
    // Back to device pixels, so units set for an earlier document do not carry over.
    setMapping(1.0, 1.0, false);
    m_font.setPixelsPerInch(printer->logicalDpiY());
    m_open = true;
}

void PrinterPage::setPageUnits()
{
    // Throws before m_printer is used, which is null until the first open().
    prepare();
    // At 600 dpi a unit is 600 / 254, about 2.36 pixels, so 100 units (10 mm) span about 236.
    setMapping(m_printer->logicalDpiX() / TenthsOfMmPerInch,
               m_printer->logicalDpiY() / TenthsOfMmPerInch, true);
}

std::vector<std::function<void(QPainter &)>> PrinterPage::close()
{
    m_open = false;
    return std::exchange(m_steps, {});
}

QPaintDevice *PrinterPage::device()
{
    return m_printer;
}

void PrinterPage::paint(std::function<void(QPainter &)> step)
{
    m_steps.push_back(std::move(step));
}

void PrinterPage::prepare()
{
    if (!m_open)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
}

void QtPrinterTarget::beginDoc()
{
    if (m_printing)
        throw PrinterError(QStringLiteral("Printing in progress"));
    // If bind() throws, m_printing is still false and beginDoc() can be tried again.
    m_printer = &bind();
    m_page.open(m_printer);
    m_printing = true;
}

void QtPrinterTarget::endDoc()
{
    if (!m_printing)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
    // Cleared first, so a refusal here or an error from sent() still leaves the document closed.
    m_printing = false;
    const auto steps = m_page.close();
    QPainter painter;
    if (!painter.begin(m_printer))
        throw refused();
    for (const auto &step : steps)
        step(painter);
    // Ends painting before sent() looks for the outcome.
    painter.end();
    sent();
}

void QtPrinterTarget::abortDoc()
{
    m_printing = false;
    m_page.close();
}

PrinterError QtPrinterTarget::refused() const
{
    return PrinterError(QStringLiteral("Printer selected is not valid"));
}

std::unique_ptr<Printer> makePrinterOn(QPrinter &printer, const QString &docName)
{
    return std::make_unique<BorrowedPrinter>(printer, docName);
}
