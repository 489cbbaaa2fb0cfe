// The printer's adjustment in the windows: "Printer Adjustment…" keeps each printer's values
// and turns a test page's measures into them; Print and Print To take them, Save as PDF and
// the print preview do not, and the preview shows every frame line at fit-to-page zoom.

#include "ErrorReports.h"
#include "PdfOutput.h"
#include "PrintedSheet.h"
#include "ProgramRun.h"
#include "gui/PrinterAdjustmentDialog.h"
#include "layout/CoverSheet.h"
#include "printer/ChosenPrinter.h"
#include "printer/StoredAdjustment.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const Cover Sheet{.lines = {"1. Intro", "2. A longer song title", "3. Outro"},
                  .artist = "The Artist",
                  .title = "The Title"};

// Opens the dialog from the preview's context menu and runs `inside` on it.
bool withDialog(const std::function<void(PrinterAdjustmentDialog &)> &inside)
{
    return whileModal([] { Form1->PrinterAdjustmentAction->trigger(); },
                      [&](QWidget *modal) {
                          auto *dialog = qobject_cast<PrinterAdjustmentDialog *>(modal);
                          QVERIFY(dialog);
                          inside(*dialog);
                      });
}

void setValues(PrinterAdjustmentDialog &dialog, const PrinterAdjustment &a)
{
    dialog.OffsetX->setValue(a.offsetX);
    dialog.OffsetY->setValue(a.offsetY);
    dialog.ScaleX->setValue(a.scaleX);
    dialog.ScaleY->setValue(a.scaleY);
    dialog.DiscCentreX->setValue(a.discCentreX);
    dialog.DiscCentreY->setValue(a.discCentreY);
}

void click(PrinterAdjustmentDialog &dialog, QDialogButtonBox::StandardButton button)
{
    QTest::mouseClick(dialog.Buttons->button(button), Qt::LeftButton);
}

// Dark runs along a row or column of a screen grab, inside [from, to].
int darkRuns(const QImage &image, int fixed, bool alongRow, int from, int to)
{
    int count = 0;
    bool inRun = false;
    for (int i = from; i <= to; ++i) {
        const QRgb pixel = alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i);
        const bool dark = qGray(pixel) < 170;
        count += dark && !inRun;
        inRun = dark;
    }
    return count;
}

// A page as Qt's preview shows it: the white area of a screen grab, in screen pixels from the
// printable corner.
struct ScreenPage
{
    ScreenPage(const QImage &shot, QPoint origin)
    {
        QRect white;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(255, 255, 255))
                    white |= QRect(x, y, 1, 1);
        perMm = white.width() / 210.0;
        corner = QPointF(white.topLeft()) + QPointF(origin) / 10.0 * perMm;
    }
    int x(double mm) const { return int(std::lround(corner.x() + mm * perMm)); }
    int y(double mm) const { return int(std::lround(corner.y() + mm * perMm)); }

    double perMm = 0;
    QPointF corner;
};

} // namespace

class PrintAdjustmentTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    QString m_queue;
    QStringList m_reports;
    std::unique_ptr<ProgramRun> m_run;

    // The frames of the one sheet the queue printed since `before`, measured from `origin`.
    QStringList printedFaults(const QStringList &before, QPoint origin)
    {
        const QStringList found = printed::newPdfs(before, m_queue);
        if (found.size() != 1)
            return {QString("%1 new PDFs").arg(found.size())};
        return printed::sheetFaults(printed::render(found[0]), origin, 1);
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
    }
    void init()
    {
        catchErrorReports(m_reports);
        m_run = std::make_unique<ProgramRun>();
        Form1->setCover(Sheet);
    }
    void cleanup()
    {
        m_run.reset();
        releaseErrorReports();
        storeAdjustment(m_queue, {});
    }

    // Kept on OK for the printer shown, shown again next time, forgotten by Reset; Cancel and
    // another printer's edits keep nothing of their own until OK.
    void dialogKeepsEachPrintersValues()
    {
        const PrinterAdjustment values{1.5, -2.0, 100.5, 99.95};
        QVERIFY(withDialog([&](PrinterAdjustmentDialog &dialog) {
            QCOMPARE(dialog.printer(), m_queue);
            QCOMPARE(dialog.shownAdjustment(), PrinterAdjustment{});
            QVERIFY(dialog.PaperLabel->text().startsWith("A4, printable from"));
            setValues(dialog, values);
            click(dialog, QDialogButtonBox::Ok);
        }));
        QCOMPARE(storedAdjustment(m_queue), values);

        QVERIFY(withDialog([&](PrinterAdjustmentDialog &dialog) {
            QCOMPARE(dialog.shownAdjustment(), values);
            QTest::mouseClick(dialog.ResetButton, Qt::LeftButton);
            QCOMPARE(dialog.shownAdjustment(), PrinterAdjustment{});
            click(dialog, QDialogButtonBox::Cancel);
        }));
        QCOMPARE(storedAdjustment(m_queue), values);

        QUIREWELL_REQUIRE_QUEUE(printed::LetterQueue);
        QVERIFY(withDialog([&](PrinterAdjustmentDialog &dialog) {
            dialog.selectPrinter(printed::LetterQueue);
            QVERIFY(dialog.PaperLabel->text().startsWith("Letter, printable from"));
            setValues(dialog, {0, 1.0, 100, 100});
            dialog.selectPrinter(m_queue);
            QCOMPARE(dialog.shownAdjustment(), values);
            QTest::mouseClick(dialog.ResetButton, Qt::LeftButton);
            dialog.selectPrinter(printed::LetterQueue);
            QCOMPARE(dialog.shownAdjustment(), (PrinterAdjustment{0, 1.0, 100, 100}));
            click(dialog, QDialogButtonBox::Ok);
        }));
        QCOMPARE(storedAdjustment(m_queue), PrinterAdjustment{});
        QCOMPARE(storedAdjustment(printed::LetterQueue), (PrinterAdjustment{0, 1.0, 100, 100}));
        storeAdjustment(printed::LetterQueue, {});
        QCOMPARE(m_reports, QStringList());
    }

    // The measured figures give the values; figures beyond what an adjustment can give are
    // said and change nothing.
    void dialogTurnsMeasuresIntoValues()
    {
        QVERIFY(withDialog([&](PrinterAdjustmentDialog &dialog) {
            const double left = dialog.CornerLeft->value();
            const double top = dialog.CornerTop->value();
            QCOMPARE(left, printed::origin(m_queue).x() / 10.0 + 13.6);
            QCOMPARE(top, printed::origin(m_queue).y() / 10.0 + 10.0);
            dialog.CornerLeft->setValue(left + 1.0);
            dialog.CornerTop->setValue(top - 0.5);
            QTest::mouseClick(dialog.MeasuresButton, Qt::LeftButton);
            QCOMPARE(dialog.shownAdjustment(), (PrinterAdjustment{-1.0, 0.5, 100, 100}));

            dialog.LineAcross->setValue(90.0);
            QTest::mouseClick(dialog.MeasuresButton, Qt::LeftButton);
            QCOMPARE(dialog.shownAdjustment(), (PrinterAdjustment{-1.0, 0.5, 100, 100}));
            QVERIFY2(dialog.StatusLabel->text().contains("A scale must be from 95.00 to 105.00 %"),
                     qPrintable(dialog.StatusLabel->text()));
            click(dialog, QDialogButtonBox::Cancel);
        }));
        QCOMPARE(storedAdjustment(m_queue), PrinterAdjustment{});
    }

    // A disc centre of the printer's own: the test page draws the disc there, where the cross
    // landed gives the offset and leaves the centre, and half a centre is refused on OK.
    void dialogKeepsTheDiscCentre()
    {
        const QStringList before = printed::pdfs();
        QVERIFY(withDialog([&](PrinterAdjustmentDialog &dialog) {
            setValues(dialog, {0, 0, 100, 100, 100.0, 75.0});
            QTest::mouseClick(dialog.TestPageButton, Qt::LeftButton);
            dialog.CentreLeft->setValue(101.0);
            dialog.CentreTop->setValue(74.0);
            QTest::mouseClick(dialog.MeasuresButton, Qt::LeftButton);
            QCOMPARE(dialog.shownAdjustment(), (PrinterAdjustment{-1.0, 1.0, 100, 100, 100, 75}));

            dialog.DiscCentreY->setValue(0);
            click(dialog, QDialogButtonBox::Ok);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.StatusLabel->text(), "A disc's centre needs both figures, or neither.");
            dialog.DiscCentreY->setValue(75.0);
            click(dialog, QDialogButtonBox::Ok);
        }));
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(storedAdjustment(m_queue), (PrinterAdjustment{-1.0, 1.0, 100, 100, 100, 75}));
        const QStringList found = printed::newPdfs(before, m_queue);
        QCOMPARE(found.size(), 1);
        const QString text = pdf::text(found[0]).simplified();
        QVERIFY2(text.contains("a disc's centre, 100.0 mm from the left edge and 75.0 mm from the "
                               "top edge"),
                 qPrintable(text));
    }

    // A damaged value is said in the dialog, shown as none, and OK puts it right.
    void dialogShowsDamagedValuesAsNone()
    {
        QSettings store(m_config.filePath("quirewell/quirewell.conf"), QSettings::IniFormat);
        store.setValue("PrinterAdjustment/" + m_queue + "/offsetX", "far");
        store.sync();
        QVERIFY(withDialog([&](PrinterAdjustmentDialog &dialog) {
            QVERIFY2(dialog.StatusLabel->text().contains("is damaged"),
                     qPrintable(dialog.StatusLabel->text()));
            QCOMPARE(dialog.shownAdjustment(), PrinterAdjustment{});
            click(dialog, QDialogButtonBox::Ok);
        }));
        QCOMPARE(storedAdjustment(m_queue), PrinterAdjustment{});
    }

    // The test page from the dialog goes through the values shown, not yet kept.
    void dialogPrintsTheTestPageWithTheValuesShown()
    {
        const QStringList before = printed::pdfs();
        QVERIFY(withDialog([&](PrinterAdjustmentDialog &dialog) {
            setValues(dialog, {1.0, 2.0, 100, 100});
            QTest::mouseClick(dialog.TestPageButton, Qt::LeftButton);
            QVERIFY2(dialog.StatusLabel->text().startsWith("The test page went to " + m_queue),
                     qPrintable(dialog.StatusLabel->text()));
            click(dialog, QDialogButtonBox::Cancel);
        }));
        QCOMPARE(m_reports, QStringList());
        const QStringList found = printed::newPdfs(before, m_queue);
        QCOMPARE(found.size(), 1);
        QVERIFY(
            pdf::text(found[0]).simplified().contains("offset of +1.0 mm across and +2.0 mm down"));
        const QPoint o = printed::origin(m_queue) + QPoint(10, 20);
        const QImage page = printed::render(found[0]);
        const auto barFrom = [&](int fixed, bool alongRow, int from) {
            for (const printed::Run &run : printed::runs(page, fixed, alongRow))
                if (qAbs(run.start - from) <= 2)
                    return run.end - run.start + 1;
            return -1;
        };
        QVERIFY(qAbs(barFrom(o.y() + 1401, true, o.x() + 186) - 1000) <= 1);
        QVERIFY(qAbs(barFrom(o.x() + 1251, false, o.y() + 1380) - 1000) <= 1);
        QCOMPARE(storedAdjustment(m_queue), PrinterAdjustment{});
    }

    // Print and Print To move the page by what is kept for the printer; Save as PDF does not.
    void printAndPrintToTakeTheKeptAdjustmentPdfDoesNot()
    {
        storeAdjustment(m_queue, {1.5, -1.0, 100, 100});
        const QPoint moved = printed::origin(m_queue) + QPoint(15, -10);

        QStringList before = printed::pdfs();
        QTest::mouseClick(Form1->button4, Qt::LeftButton);
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(printedFaults(before, moved), QStringList());

        before = printed::pdfs();
        QPrinter chosen(QPrinterInfo::printerInfo(m_queue), QPrinter::HighResolution);
        useDefaultPaper(chosen);
        Form1->printOn(chosen);
        QCOMPARE(printedFaults(before, moved), QStringList());

        const QString path = m_dir.filePath("saved.pdf");
        Form1->savePdf(path);
        QCOMPARE(printed::sheetFaults(printed::render(path), pdf::origin(), 1), QStringList());
    }

    // Qt's print preview at fit-to-page zoom: every frame line shows although it is one
    // printer dot wide, and the preview takes no adjustment.
    void previewShowsEveryFrameLineWithoutAdjustment()
    {
        storeAdjustment(m_queue, {1.5, -1.0, 101, 99});
        // No texts in the way of the lines looked along.
        Form1->setCover({});
        QPrinter printer(QPrinter::HighResolution);
        useDefaultPaper(printer);
        QPrintPreviewWidget preview(&printer);
        std::optional<PrinterAdjustment> taken;
        connect(&preview, &QPrintPreviewWidget::paintRequested, this, [&](QPrinter *target) {
            const auto page = makePrinterOn(*target, "preview");
            printCoverSheet(*page, Form1->cover());
            taken = page->adjustment();
        });
        preview.resize(420, 560);
        preview.fitInView();
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.updatePreview();
        QTRY_VERIFY(taken.has_value());
        QCOMPARE(taken, PrinterAdjustment{});

        // Across the strip: four upright edges; down through both cards: three edges across;
        // once the preview has drawn the page at its zoom.
        const auto edges = [&] {
            const QImage shot = preview.grab().toImage();
            const ScreenPage page(shot, printed::origin(m_queue));
            if (page.perMm <= 0.5)
                return QString("%1 px a mm").arg(page.perMm);
            return QString("%1 across, %2 down")
                .arg(darkRuns(shot, page.y(60), true, page.x(10), page.x(168)))
                .arg(darkRuns(shot, page.x(25), false, page.y(8), page.y(251)));
        };
        QTRY_COMPARE(edges(), QString("4 across, 3 down"));

        // With a spine text beside it the strip's left edge still shows all along, at every
        // zoom: on screen the text's cell, 0.1 mm inside on paper, may fall on its pixel.
        Form1->setCover(Sheet);
        for (int height = 480; height <= 760; height += 20) {
            // The window takes its new size from the platform, not at once.
            preview.resize(height * 3 / 4, height);
            QTRY_COMPARE(preview.size(), QSize(height * 3 / 4, height));
            preview.fitInView();
            preview.updatePreview();
            const QImage shot = preview.grab().toImage();
            const ScreenPage page(shot, printed::origin(m_queue));
            // The edge's column where no text is near, then the same column beside the text.
            const int row = page.y(20);
            int edge = page.x(13.6);
            for (int x = edge - 2; x <= edge + 2; ++x)
                if (qGray(shot.pixel(x, row)) < qGray(shot.pixel(edge, row)))
                    edge = x;
            int gaps = 0;
            for (int y = page.y(11); y <= page.y(127); ++y)
                gaps += qGray(shot.pixel(edge, y)) >= 170;
            QVERIFY2(gaps == 0,
                     qPrintable(QString("%1 rows at %2 px a mm").arg(gaps).arg(page.perMm)));
        }
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(PrintAdjustmentTest)
#include "tst_print_adjustment.moc"
