/*
 * Wraps a QPrinter that the caller owns and must keep alive as a paged target. bind() works out
 * from the paint engine and the output format whether the pages go to paper, a file or a preview,
 * and stores the answer; adjustment() and preview() hand that back, so before bind() they give no
 * adjustment and false.
 */
#include "printer/ChosenPrinter.h"

#include "page/PagedTarget.h"
#include "printer/StoredAdjustment.h"

#include <QPaintEngine>
#include <QPrinter>

namespace {

class ChosenPrinter : public PagedTarget
{
public:
    ChosenPrinter(QPrinter &printer, const QString &docName)
        : m_printer(printer), m_docName(docName)
    {
    }

    PrinterAdjustment adjustment() const override { return m_adjustment; }

protected:
    QPagedPaintDevice &bind() override
    {
        m_printer.setDocName(m_docName);
        // Qt's print preview lends the printer its own paint engine, which records pictures.
        const QPaintEngine *engine = m_printer.paintEngine();
        m_preview = engine && engine->type() == QPaintEngine::Picture;
        const bool onPaper = !m_preview && m_printer.outputFormat() == QPrinter::NativeFormat;
        // Read anew at each bind, and a damaged stored value makes the bind throw. A preview
        // starts from none here and has the disc's centre copied in below.
        m_adjustment = onPaper ? storedAdjustment(m_printer.printerName()) : PrinterAdjustment{};
        // The preview shows a disc where this printer puts it, though it moves nothing.
        if (m_preview && m_printer.outputFormat() == QPrinter::NativeFormat) {
            const PrinterAdjustment kept = storedAdjustment(m_printer.printerName());
            m_adjustment.discCentreX = kept.discCentreX;
            m_adjustment.discCentreY = kept.discCentreY;
        }
        return m_printer;
    }
    bool preview() const override { return m_preview; }

private:
    QPrinter &m_printer;
    QString m_docName;
    bool m_preview = false;
    PrinterAdjustment m_adjustment;
};

} // namespace

std::unique_ptr<Printer> makePrinterOn(QPrinter &printer, const QString &docName)
{
    return std::make_unique<ChosenPrinter>(printer, docName);
}
