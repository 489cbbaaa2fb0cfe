#include "PdfPrinter.h"

#include "QtPrinterTarget.h"

#include <QFile>
#include <QPrinter>

namespace {

// The paper and margins of the printer a QPrinter was made on; without one, the QPrinter
// writes PDF and takes A4 with Qt's margins.
QPageLayout pageLayoutOf(QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid())
        return printer.pageLayout();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageLayout();
}

// As the print queues give it, so that a PDF measures the same as a printed page.
constexpr int PdfDotsPerInch = 1200;

class PdfPrinter : public QtPrinterTarget
{
public:
    PdfPrinter(const QString &path, const QString &docName) : m_path(path), m_docName(docName) {}

protected:
    QPrinter &bind() override
    {
        // Made on the default printer, so that asking for its paper costs no second lookup.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QPageLayout layout = pageLayoutOf(*m_printer);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_path);
        m_printer->setResolution(PdfDotsPerInch);
        m_printer->setPageLayout(layout);
        m_printer->setFullPage(false);
        m_printer->setDocName(m_docName);
        m_printer->setCreator(QStringLiteral("Quirewell"));
        return *m_printer;
    }

    // Qt says only that it could not start; the file itself tells why.
    PrinterError refused() const override
    {
        QFile file(m_path);
        const QString reason = file.open(QIODevice::WriteOnly | QIODevice::Append)
                                   ? QStringLiteral("the PDF could not be started")
                                   : file.errorString();
        return PrinterError(QStringLiteral("Cannot write \"%1\": %2").arg(m_path, reason));
    }

private:
    QString m_path;
    QString m_docName;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

QPageLayout pdfPageLayout()
{
    QPrinter printer(QPrinter::HighResolution);
    return pageLayoutOf(printer);
}

std::unique_ptr<Printer> makePdfPrinter(const QString &path, const QString &docName)
{
    return std::make_unique<PdfPrinter>(path, docName);
}
