#include "PdfOutput.h"
#include "ResetCoverState.h"
#include "base/Errors.h"
#include "canvas/Picture.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"
#include "layout/CoverSheet.h"
#include "page/PdfPrinter.h"
#include "printer/ChosenPrinter.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <qpdf/qpdf-c.h>
#include <sys/stat.h>

namespace {

// Whether qpdf reads the whole file, every stream decoded, with nothing to repair or warn of:
// poppler's tools would repair a broken cross-reference table without a word.
QString pdfFaults(const QString &path)
{
    qpdf_data q = qpdf_init();
    qpdf_silence_errors(q);
    qpdf_set_attempt_recovery(q, QPDF_FALSE);
    qpdf_read(q, QFile::encodeName(path).constData(), nullptr);
    if (!qpdf_has_error(q)) {
        qpdf_init_write_memory(q);
        qpdf_set_decode_level(q, qpdf_dl_all);
        qpdf_write(q);
    }
    QStringList faults;
    if (qpdf_has_error(q))
        faults << qpdf_get_error_full_text(q, qpdf_get_error(q));
    while (qpdf_more_warnings(q))
        faults << qpdf_get_error_full_text(q, qpdf_next_warning(q));
    qpdf_cleanup(&q);
    return faults.join("; ");
}

} // namespace

// The sheet written to a PDF through the same routine that prints it.
class PdfTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static QStringList tracks(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString("%1. Track number %1").arg(i);
        return lines;
    }

private slots:
    void init() { resetCoverState(); }

    void sheetIsOnePageAtPhysicalSizeWithRealText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("centered");
        QTest::newRow("12 left-aligned") << 12 << false;
        QTest::newRow("41 centred") << 41 << true;
    }
    void sheetIsOnePageAtPhysicalSizeWithRealText()
    {
        QFETCH(int, count);
        QFETCH(bool, centered);
        const QStringList lines = tracks(count);
        const QString path = m_dir.filePath("sheet.pdf");
        printCoverSheet(
            *makePdfPrinter(path, spineText("The Artist", "The Title")),
            {.lines = lines, .artist = "The Artist", .title = "The Title", .centered = centered});

        QCOMPARE(printed::pageCount(path), 1);
        QCOMPARE(pdf::title(path), QString("The Artist: The Title"));
        QVERIFY(pdf::inOrder(pdf::text(path), lines));

        const QImage page = printed::render(path);
        QVERIFY(!page.isNull());
        // One pixel is 0.1 mm: every frame within one pixel of its size and place.
        QCOMPARE(printed::sheetFaults(page, pdf::origin(), 1), QStringList());
        QString fault;
        for (const printed::FrameMeasure &m : printed::frameMeasures(page, pdf::origin(), &fault))
            qInfo("%s: %.1f mm (%.1f mm)", m.what, m.measured / 10.0, m.expected / 10.0);
    }

    // The queue's own default paper as CUPS lists it; Qt's printer would start at A4.
    void pageIsTheDefaultPrintersElseA4()
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        const QPageSize expected =
            info.isNull() ? QPageSize(QPageSize::A4) : printed::ppdDefaultPaper(info.printerName());
        QVERIFY(expected.isValid());
        QVERIFY(pdfPageLayout().pageSize().isEquivalentTo(expected));
    }

    void unwritableFileIsReportedByNameAndNothingStaysOpen()
    {
        const QString path = m_dir.filePath("no such folder/sheet.pdf");
        auto printer = makePdfPrinter(path, "A: T");
        try {
            printCoverSheet(*printer, {.lines = {"1. Only"}, .artist = "A", .title = "T"});
            QFAIL("no error");
        } catch (const PrinterError &error) {
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
            QVERIFY2(error.message().contains("No such file"), qPrintable(error.message()));
        }
        QVERIFY(!printer->printing());
        QVERIFY(!QFile::exists(path));
    }

    // The front card filled with the picture, each colour in its place, the frames still to
    // within 0.1 mm; on paper the picture keeps its own pixels, scaled down only where they
    // are finer than the printer's.
    void aPictureFillsTheFrontCardAtItsOwnPixels_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("embedded");
        // The card's inside is 1421 x 1409 pixels at 300 dpi, about four times that at 1200.
        // A PDF of our own takes the JPEG whole, as the file holds it, and cuts it on the page.
        QTest::newRow("coarser than 1200 dpi") << 1200 << QSize(2000, 2000) << QSize(2000, 2000);
        QTest::newRow("finer than 300 dpi") << 300 << QSize(2000, 2000) << QSize(1421, 1409);
    }
    void aPictureFillsTheFrontCardAtItsOwnPixels()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, picture);
        QFETCH(QSize, embedded);
        const QString path = m_dir.filePath("picture.pdf");
        const Cover cover{.lines = tracks(3),
                          .artist = "The Artist",
                          .title = "The Title",
                          .picture = pictures::picture(pictures::quadrants(picture), "jpeg")};
        QPrinter chosen(QPrinter::HighResolution);
        if (dpi == 1200) {
            printCoverSheet(*makePdfPrinter(path, "A: T"), cover);
        } else {
            chosen.setResolution(dpi);
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setOutputFileName(path);
            chosen.setPageLayout(pdfPageLayout());
            printCoverSheet(*makePrinterOn(chosen, "A: T"), cover);
        }
        const QStringList faults =
            printed::pictureSheetFaults(printed::render(path, true), pdf::origin());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));

        // pdfimages -list: a header of two lines, then "page num type width height ...".
        const QStringList images = pdf::run("pdfimages", {"-list", path}).split('\n').mid(2);
        const QStringList first = images.value(0).simplified().split(' ');
        QCOMPARE(images.filter(QRegularExpression("\\S")).size(), 1);
        QCOMPARE(QSize(first.value(3).toInt(), first.value(4).toInt()), embedded);
    }

    // The JPEG goes into the PDF as the file's own bytes, so nothing is lost to a second
    // encoding; one that its EXIF turns is turned on the page, so that it shows upright.
    void aJpegGoesInAsTheFileHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QImage shown = pictures::quadrants(QSize(1200, 900));
        const QImage quarter = shown.transformed(QTransform().rotate(-90));
        QTest::newRow("upright") << pictures::encoded(shown, "jpeg");
        QTest::newRow("turned a quarter clockwise by its EXIF")
            << pictures::withOrientation(pictures::encoded(quarter, "jpeg"), 6);
        QTest::newRow("mirrored and turned by its EXIF") << pictures::withOrientation(
            pictures::encoded(quarter.mirrored(true, false), "jpeg"), 7);
    }
    void aJpegGoesInAsTheFileHoldsIt()
    {
        QFETCH(QByteArray, file);
        const QString path = m_dir.filePath("as-it-is.pdf");
        const Cover cover{
            .lines = tracks(3), .artist = "A", .title = "T", .picture = CoverPicture{file, "jpeg"}};
        printCoverSheet(*makePdfPrinter(path, "A: T"), cover);
        const QStringList faults =
            printed::pictureSheetFaults(printed::render(path, true), pdf::origin());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));

        const QString prefix = m_dir.filePath("as-it-is");
        pdf::run("pdfimages", {"-j", path, prefix});
        QFile embedded(prefix + "-000.jpg");
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        QVERIFY(embedded.readAll() == file);
    }

    // A PNG, and any picture drawn from its pixels, is stored without loss: pdfimages gives
    // back every pixel as it was decoded.
    void aPictureDrawnFromItsPixelsComesBackPixelForPixel_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QImage blue(3, 3, QImage::Format_RGB32);
        blue.fill(qRgb(0x20, 0x40, 0xC0));
        blue.setPixel(1, 1, qRgb(0xFF, 0x77, 0x00));
        QTest::newRow("PNG") << pictures::encoded(blue, "png") << QByteArray("png");
        QTest::newRow("JPEG a viewer would show in other colours")
            << pictures::withComponentsNamedRgb(pictures::encoded(blue, "jpeg"))
            << QByteArray("jpeg");
    }
    void aPictureDrawnFromItsPixelsComesBackPixelForPixel()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        const CoverPicture file{bytes, format};
        const QString path = m_dir.filePath("lossless.pdf");
        printCoverSheet(*makePdfPrinter(path, "A: T"),
                        {.lines = tracks(3), .artist = "A", .title = "T", .picture = file});
        QCOMPARE(pdfFaults(path), QString());
        QCOMPARE(pdf::title(path), QString("A: T"));

        // pdfimages -list: "page num type width height color comp bpc enc ...".
        const QStringList images = pdf::run("pdfimages", {"-list", path}).split('\n').mid(2);
        QCOMPARE(images.filter(QRegularExpression("\\S")).size(), 1);
        QCOMPARE(images.value(0).simplified().split(' ').value(8), QString("image"));
        const QString prefix = m_dir.filePath("lossless");
        pdf::run("pdfimages", {"-png", path, prefix});
        const QImage back = QImage(prefix + "-000.png").convertToFormat(QImage::Format_RGB32);
        const QImage decoded = Picture::decode(file, "decoded").pixelsFor({3, 3}).image;
        QCOMPARE(back, decoded.convertToFormat(QImage::Format_RGB32));
        if (file.format == "png")
            QCOMPARE(back.pixel(1, 1), qRgb(0xFF, 0x77, 0x00));
    }

    // A PDF sent down a pipe cannot be read back to put the JPEG in: it carries the picture as
    // Qt encodes it, and arrives whole.
    void aPdfDownAPipeStillCarriesThePicture()
    {
        const QString pipe = m_dir.filePath("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString path = m_dir.filePath("from-pipe.pdf");
        QProcess reader;
        reader.setStandardOutputFile(path);
        reader.start("cat", {pipe});
        QVERIFY(reader.waitForStarted());
        const Cover cover{.lines = tracks(3),
                          .artist = "A",
                          .title = "T",
                          .picture =
                              pictures::picture(pictures::quadrants(QSize(1200, 900)), "jpeg")};
        printCoverSheet(*makePdfPrinter(pipe, "A: T"), cover);
        QVERIFY(reader.waitForFinished(10000));
        const QStringList faults =
            printed::pictureSheetFaults(printed::render(path, true), pdf::origin());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }
};

QTEST_MAIN(PdfTest)
#include "tst_pdf.moc"
