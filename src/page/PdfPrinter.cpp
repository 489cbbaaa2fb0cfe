#include "page/PdfPrinter.h"

#include "page/DefaultPaper.h"
#include "page/JpegSwap.h"
#include "page/PagedTarget.h"
#include "page/PaperRoom.h"
#include "page/PdfText.h"
#include "page/Qpdf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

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
        // The pixels are added where the file stands, which a pipe has no idea of: a PDF sent
        // down one keeps Qt's own encoding. Asked once the document has begun.
        page().setJpegSwap([this] { return m_beside && jpegSwapPossible(); });
        // A PDF is read at any zoom: the picture stays as it is, and a copy scaled to 1200 dpi
        // would only add to the memory a large picture takes.
        page().setWholePictures(true);
        page().keepDrawnText(m_drawnText);
    }

protected:
    QPagedPaintDevice &bind() override
    {
        openOutput();
        // Qt would say nothing of a failed write: it writes to memory, and the file is written
        // here once the PDF is whole.
        m_writer.reset();
        m_written = std::make_unique<QBuffer>();
        m_written->open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(m_written.get());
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

    void sent(int pages) override
    {
        try {
            writeOut(pages);
        } catch (const Error &) {
            discard();
            throw;
        } catch (const std::exception &e) {
            discard();
            throw cannotWrite(QString::fromLocal8Bit(e.what()));
        }
        if (!m_otherPaper.isEmpty() && m_told)
            m_told(m_otherPaper);
    }

    void abortDoc() override
    {
        PagedTarget::abortDoc();
        discard();
    }

    PrinterError refused() const override
    {
        return cannotWrite(QStringLiteral("the PDF could not be started"));
    }

private:
    // A file is written beside its target and renamed over it once whole, so that a failed PDF
    // leaves the file that was there as it was; a pipe or a device takes the PDF as it comes.
    // Told now, before anything is drawn, where it cannot be written.
    void openOutput()
    {
        const QFileInfo target(m_path);
        m_beside = !target.exists() || target.isFile();
        // Where the folder takes no new files, the file is written in place, and a failed PDF
        // cannot leave the old one: not a half-written one either.
        m_inPlace = false;
        const bool inPlace = m_beside && !QFileInfo(target.absolutePath()).isWritable();
        if (m_beside) {
            auto file = std::make_unique<QSaveFile>(m_path);
            // A folder that takes no new files still lets its files be written over.
            file->setDirectWriteFallback(true);
            m_out = std::move(file);
        } else {
            m_out = std::make_unique<QFile>(m_path);
        }
        if (!m_out->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QString reason = m_out->errorString();
            m_out.reset();
            throw cannotWrite(reason);
        }
        m_inPlace = inPlace;
    }

    // What Qt wrote, checked whole, with the pictures put in and the fonts' text maps corrected,
    // and every write answered; then the file takes the target's place.
    void writeOut(int pages)
    {
        const QByteArray written = m_written->data();
        if (lastCrossReference(written) < 0)
            throw cannotWrite(QStringLiteral("the PDF was cut short"));
        const auto &jpegs = page().swappedJpegs();
        const auto &pixels = page().swappedPixels();
        QByteArray whole = written;
        // qpdf reads it through where it is loaded for the pictures or the text anyway: loaded
        // for a PDF of Latin text alone, it would add an eighth to the batch run. The JPEGs and
        // the maps share one reading and one writing.
        if (!jpegs.empty() || !pixels.empty() || textMapsToCorrect(*m_drawnText)) {
            const QpdfDocument doc(loadedQpdf());
            doc.read(written);
            checkPdf(doc, pages);
            const bool mapped = correctTextMaps(doc, *m_drawnText);
            if (!jpegs.empty())
                swapInJpegs(doc, jpegs);
            if (mapped || !jpegs.empty())
                whole = pdfBytes(doc);
        }
        writeWhole(*m_out, whole);
        // Added to the file as it is written, never as a whole in memory.
        if (!pixels.empty())
            swapInPixels(whole, *m_out, pixels);
        if (m_beside && !static_cast<QSaveFile &>(*m_out).commit())
            throw cannotWrite(m_out->errorString());
        m_out.reset();
    }

    // A PDF that failed or was given up: the file beside the target goes, and one written in
    // place of the old file with it.
    void discard()
    {
        m_out.reset();
        if (m_inPlace)
            QFile::remove(m_path);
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
    std::unique_ptr<QFileDevice> m_out;
    bool m_beside = false;  // m_out is a QSaveFile
    bool m_inPlace = false; // and it writes over the target itself
    std::unique_ptr<QBuffer> m_written;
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
