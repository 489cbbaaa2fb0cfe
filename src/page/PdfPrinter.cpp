#include "page/PdfPrinter.h"

#include "page/DefaultPaper.h"
#include "page/JpegSwap.h"
#include "page/PagedTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace {

// As the print queues give it, so that a PDF measures the same as a printed page.
constexpr int PdfDotsPerInch = 1200;

class PdfPrinter : public PagedTarget
{
public:
    PdfPrinter(const QString &path, const QString &docName) : m_path(path), m_docName(docName)
    {
        // Only a file can be read back: a PDF sent down a pipe keeps Qt's own encoding.
        page().setJpegSwap([path] {
            const QFileInfo file(path);
            return (!file.exists() || file.isFile()) && jpegSwapPossible();
        });
        // A PDF is read at any zoom: the picture stays as it is, and a copy scaled to 1200 dpi
        // would only add to the memory a large picture takes.
        page().setWholePictures(true);
    }

protected:
    QPagedPaintDevice &bind() override
    {
        m_writer = std::make_unique<QPdfWriter>(m_path);
        m_writer->setResolution(PdfDotsPerInch);
        m_writer->setPageLayout(pdfPageLayout());
        m_writer->setTitle(m_docName);
        m_writer->setCreator(QStringLiteral("Quirewell"));
        return *m_writer;
    }

    void sent() override
    {
        if (page().swappedJpegs().empty() && page().swappedPixels().empty())
            return;
        try {
            if (!page().swappedJpegs().empty())
                swapInJpegs(m_path, page().swappedJpegs());
            if (!page().swappedPixels().empty())
                swapInPixels(m_path, page().swappedPixels());
        } catch (const std::exception &e) {
            // Not left with a grey stand-in where the picture should be.
            if (QFileInfo(m_path).isFile())
                QFile::remove(m_path);
            throw cannotWrite(QString::fromLocal8Bit(e.what()));
        }
    }

    // Qt says only that it could not start; the file itself tells why.
    PrinterError refused() const override
    {
        QFile file(m_path);
        const QString reason = file.open(QIODevice::WriteOnly | QIODevice::Append)
                                   ? QStringLiteral("the PDF could not be started")
                                   : file.errorString();
        return cannotWrite(reason);
    }

private:
    PrinterError cannotWrite(const QString &reason) const
    {
        return PrinterError(QStringLiteral("Cannot write \"%1\": %2").arg(m_path, reason));
    }

    QString m_path;
    QString m_docName;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace

QPageLayout pdfPageLayout()
{
    return sheetPageLayout(defaultPrinterPaper());
}

std::unique_ptr<Printer> makePdfPrinter(const QString &path, const QString &docName)
{
    return std::make_unique<PdfPrinter>(path, docName);
}
