#include "PdfOutput.h"
#include "ResetCoverState.h"
#include "base/Errors.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"
#include "layout/CoverSheet.h"
#include "page/PdfPrinter.h"
#include "printer/ChosenPrinter.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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
    // encoding; one that a viewer would show turned is drawn from its pixels, upright.
    void aJpegGoesInAsTheFileHoldsIt_data()
    {
        QTest::addColumn<bool>("turned");
        QTest::newRow("upright") << false;
        QTest::newRow("turned by its EXIF orientation") << true;
    }
    void aJpegGoesInAsTheFileHoldsIt()
    {
        QFETCH(bool, turned);
        const QImage shown = pictures::quadrants(QSize(1200, 900));
        const QByteArray file =
            turned ? pictures::withOrientation(
                         pictures::encoded(shown.transformed(QTransform().rotate(-90)), "jpeg"), 6)
                   : pictures::encoded(shown, "jpeg");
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
        QCOMPARE(embedded.readAll() == file, !turned);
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
