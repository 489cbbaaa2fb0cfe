#include "printer/ChosenPrinter.h"

#include "canvas/PagedTarget.h"

#include <QPrinter>

namespace {

class ChosenPrinter : public PagedTarget
{
public:
    ChosenPrinter(QPrinter &printer, const QString &docName)
        : m_printer(printer), m_docName(docName)
    {
    }

protected:
    QPagedPaintDevice &bind() override
    {
        m_printer.setDocName(m_docName);
        return m_printer;
    }

private:
    QPrinter &m_printer;
    QString m_docName;
};

} // namespace

std::unique_ptr<Printer> makePrinterOn(QPrinter &printer, const QString &docName)
{
    return std::make_unique<ChosenPrinter>(printer, docName);
}
