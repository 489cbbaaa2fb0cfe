#include "PdfOutput.h"
#include "ResetCoverState.h"
#include "base/Errors.h"
#include "canvas/PdfPrinter.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"
#include "layout/CoverSheet.h"

#include <QTemporaryDir>
#include <QtTest>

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
};

QTEST_MAIN(PdfTest)
#include "tst_pdf.moc"
