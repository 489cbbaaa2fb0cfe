#include "page/PdfPrinter.h"

#include "page/DefaultPaper.h"
#include "page/JpegSwap.h"
#include "page/PagedTarget.h"
#include "page/PaperRoom.h"
#include "page/PdfText.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace {

// As the print queues give it, so that a PDF measures the same as a printed page.
constexpr int PdfDotsPerInch = 1200;

class PdfPrinter : public PagedTarget
{
public:
    PdfPrinter(const QString &path, const QString &docName,
               std::function<void(const QString &)> told, AskedPaper asked)
        : m_path(path), m_docName(docName), m_told(std::move(told)), m_asked(std::move(asked))
    {
        // Only a file can be read back: a PDF sent down a pipe keeps Qt's own encoding.
        page().setJpegSwap([path] {
            const QFileInfo file(path);
            return (!file.exists() || file.isFile()) && jpegSwapPossible();
        });
        // A PDF is read at any zoom: the picture stays as it is, and a copy scaled to 1200 dpi
        // would only add to the memory a large picture takes.
        page().setWholePictures(true);
        page().keepDrawnText(m_drawnText);
    }

protected:
    QPagedPaintDevice &bind() override
    {
        m_writer = std::make_unique<QPdfWriter>(m_path);
        m_writer->setResolution(PdfDotsPerInch);
        m_writer->setPageLayout(m_asked.valid() ? sheetPageLayout(m_asked.get()) : pdfPageLayout());
        m_writer->setTitle(m_docName);
        m_writer->setCreator(QStringLiteral("Quirewell"));
        m_otherPaper.clear();
        m_drawnText->clear();
        return *m_writer;
    }

    // A PDF is bound to no printer: a printer's paper too small for the page is no reason to
    // make none.
    void choosePaper(const Canvas::Box &used) override
    {
        const QPageLayout printers = m_writer->pageLayout();
        if (!roomFault(used, printers, {}))
            return;
        const QPageLayout other =
            paperToHold(used, sheetPageLayout(PrinterPaper{{}, localePaper(), {}}), {});
        m_otherPaper = QStringLiteral("The default printer's %1 paper is too small for the "
                                      "sheet; the PDF is on %2 paper instead.")
                           .arg(paperName(printers.pageSize()), paperName(other.pageSize()));
        takePaper(other);
    }

    void sent() override
    {
        swapPictures();
        if (!m_otherPaper.isEmpty() && m_told)
            m_told(m_otherPaper);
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
    void swapPictures()
    {
        try {
            if (!page().swappedJpegs().empty())
                swapInJpegs(m_path, page().swappedJpegs());
            if (!page().swappedPixels().empty())
                swapInPixels(m_path, page().swappedPixels());
            correctTextMaps(m_path, *m_drawnText);
        } catch (const std::exception &e) {
            // Not left with a grey stand-in where the picture should be.
            if (QFileInfo(m_path).isFile())
                QFile::remove(m_path);
            throw cannotWrite(QString::fromLocal8Bit(e.what()));
        }
    }

    PrinterError cannotWrite(const QString &reason) const
    {
        return PrinterError(QStringLiteral("Cannot write \"%1\": %2").arg(m_path, reason));
    }

    QString m_path;
    QString m_docName;
    std::function<void(const QString &)> m_told;
    AskedPaper m_asked;
    QString m_otherPaper; // what the PDF was put on instead of the printer's paper, said
    std::unique_ptr<QPdfWriter> m_writer;
    std::shared_ptr<DrawnText> m_drawnText = std::make_shared<DrawnText>();
};

} // namespace

QPageLayout pdfPageLayout()
{
    return sheetPageLayout(defaultPrinterPaper());
}

std::unique_ptr<Printer> makePdfPrinter(const QString &path, const QString &docName,
                                        std::function<void(const QString &)> told, AskedPaper asked)
{
    return std::make_unique<PdfPrinter>(path, docName, std::move(told), std::move(asked));
}
