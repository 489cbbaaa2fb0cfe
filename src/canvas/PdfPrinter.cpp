#include "PdfPrinter.h"

#include "QtPrinterTarget.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// As the print queues give it, so that a PDF measures the same as a printed page.
constexpr int PdfDotsPerInch = 1200;

class PdfPrinter : public QtPrinterTarget
{
public:
    PdfPrinter(const QString &path, const QString &docName) : m_path(path), m_docName(docName) {}

protected:
    QPrinter &bind() override
    {
        m_printer = std::make_unique<QPrinter>(QPrinterInfo(), QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_path);
        m_printer->setResolution(PdfDotsPerInch);
        m_printer->setPageLayout(pdfPageLayout());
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
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        if (printer.isValid())
            return printer.pageLayout();
    }
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageLayout();
}

std::unique_ptr<Printer> makePdfPrinter(const QString &path, const QString &docName)
{
    return std::make_unique<PdfPrinter>(path, docName);
}
