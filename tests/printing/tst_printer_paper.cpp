// The printer's own paper, the check that it holds the sheet, and the printer's adjustment
// on paper: printed for real through the cups-pdf queues, and the program run from the command
// line, read back from the PDFs' pixels at 0.1 mm a pixel.

#include "BatchRun.h"
#include "Locales.h"
#include "PdfOutput.h"
#include "PrintedSheet.h"
#include "base/Errors.h"
#include "layout/CoverSheet.h"
#include "page/DefaultPaper.h"
#include "page/PdfPrinter.h"
#include "printer/StoredAdjustment.h"
#include "printer/SystemPrinter.h"

#include <QLibrary>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

const Cover Sheet{.lines = {"1. Intro", "2. A longer song title", "3. Outro"},
                  .artist = "The Artist",
                  .title = "The Title"};

bool sameSize(QSizeF points, const QPageSize &paper)
{
    const QSizeF expected = paper.size(QPageSize::Point);
    return qAbs(points.width() - expected.width()) <= 1 &&
           qAbs(points.height() - expected.height()) <= 1;
}

// The strip of back card and spines on a rendered page, in 0.1 mm from the printable corner,
// where it should be after `shift` (0.1 mm) and `scale` (percent): a row just inside its top
// edge crosses its four upright edges, a column by the back card's right edge the back card's
// two edges across, both clear of the texts.
struct Strip
{
    int left = -1, top = -1, width = -1, height = -1;
};
Strip stripOf(const QImage &page, QPoint o, QPoint shift, QSizeF scale)
{
    const auto at = [](int units, double percent, int by) {
        return int(std::lround(units * percent / 100)) + by;
    };
    const QList<printed::Run> across =
        printed::runs(page, o.y() + at(102, scale.height(), shift.y()), true);
    const QList<printed::Run> down =
        printed::runs(page, o.x() + at(1575, scale.width(), shift.x()), false);
    if (across.size() != 4 || down.size() != 2)
        return {};
    return {across[0].start - o.x(), down[0].start - o.y(), across[3].end - across[0].start + 1,
            down[1].end - down[0].start + 1};
}

// The dark run that starts nearest `from` along a row or column, and its length.
int runLengthFrom(const QImage &page, int fixed, bool alongRow, int from)
{
    for (const printed::Run &run : printed::runs(page, fixed, alongRow))
        if (qAbs(run.start - from) <= 3)
            return run.end - run.start + 1;
    return -1;
}

// A print service that is not there, in this process, for as long as it lives.
class NoPrintService
{
public:
    NoPrintService()
    {
        m_set = reinterpret_cast<SetServer>(QLibrary::resolve("cups", 2, "cupsSetServer"));
        if (m_set)
            m_set("/nonexistent/quirewell-cups.sock");
    }
    ~NoPrintService()
    {
        if (m_set)
            m_set(nullptr);
    }
    bool ready() const { return m_set; }

private:
    using SetServer = void (*)(const char *);
    SetServer m_set = nullptr;
};

} // namespace

class PrinterPaperTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    QString m_queue;
    QString m_list;
    QStringList m_inputs; // the list, with an artist and a title so that the spines carry ink

    batch::Result runBatch(const QStringList &args, const QString &cupsServer = {})
    {
        return batch::run(args, batch::environment(cupsServer, m_config.path()));
    }

    // The one PDF the queue printed since `before`, rendered; a null image otherwise.
    QImage printedPage(const QStringList &before, const QString &queue, QString *path = nullptr)
    {
        const QStringList found = printed::newPdfs(before, queue);
        if (found.size() != 1 || printed::pageCount(found[0]) != 1)
            return {};
        if (path)
            *path = found[0];
        return printed::render(found[0]);
    }

private slots:
    void initTestCase()
    {
        // The adjustments these tests keep go to a folder of their own, for this process and
        // for the program it runs.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        m_list = m_dir.filePath("tracks.txt");
        QFile list(m_list);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Intro\nA longer song title\nOutro\n");
        m_inputs = QStringList{"--artist", "The Artist", "--title", "The Title", m_list};
    }

    void cleanup() { storeAdjustment(m_queue, {}); }

    // Print, Print To's preset, the PDF and --pdf all take the default printer's own paper.
    void paperIsTheDefaultPrintersOwn_data()
    {
        QTest::addColumn<QString>("queue"); // empty: no print service at all
        QTest::addColumn<int>("paper");
        QTest::newRow("Letter") << printed::LetterQueue << int(QPageSize::Letter);
        QTest::newRow("A4") << QStringLiteral("quirewell-pdf") << int(QPageSize::A4);
        QTest::newRow("no printer") << QString() << int(QPageSize::A4);
    }
    void paperIsTheDefaultPrintersOwn()
    {
        QFETCH(QString, queue);
        QFETCH(int, paper);
        const QPageSize expected{QPageSize::PageSizeId(paper)};
        const QString pdf = m_dir.filePath("paper.pdf");

        if (queue.isEmpty()) {
            const NoPrintService none;
            QVERIFY(none.ready());
            QVERIFY(!defaultPrinterPaper());
            QVERIFY(pdfPageLayout().pageSize().isEquivalentTo(expected));
            const batch::Result r =
                runBatch(QStringList{"--pdf", pdf} + m_inputs, "/nonexistent/quirewell-cups.sock");
            QCOMPARE(r.exitCode, 0);
            QVERIFY(sameSize(printed::pageSize(pdf), expected));
            return;
        }

        QUIREWELL_REQUIRE_QUEUE(queue);
        const printed::DefaultPrinter printer(queue);
        QVERIFY(printer.taken());
        QVERIFY(printed::ppdDefaultPaper(queue).isEquivalentTo(expected));
        QVERIFY(defaultPrinterPaper()->size.isEquivalentTo(expected));
        QVERIFY(pdfPageLayout().pageSize().isEquivalentTo(expected));
        QPrinter chosen(QPrinter::HighResolution); // as Print To and Print Preview start
        useDefaultPaper(chosen);
        QVERIFY(chosen.pageLayout().pageSize().isEquivalentTo(expected));

        QStringList before = printed::pdfs();
        printCoverSheet(*makeSystemPrinter(), Sheet);
        QString path;
        QImage page = printedPage(before, queue, &path);
        QVERIFY(!page.isNull());
        QVERIFY2(sameSize(printed::pageSize(path), expected),
                 qPrintable(QString("%1 x %2 pt")
                                .arg(printed::pageSize(path).width())
                                .arg(printed::pageSize(path).height())));
        QCOMPARE(printed::sheetFaults(page, printed::origin(queue)), QStringList());

        before = printed::pdfs();
        QCOMPARE(runBatch(QStringList{"--print"} + m_inputs).exitCode, 0);
        page = printedPage(before, queue, &path);
        QVERIFY(sameSize(printed::pageSize(path), expected));
        QCOMPARE(printed::sheetFaults(page, printed::origin(queue)), QStringList());

        QCOMPARE(runBatch(QStringList{"--pdf", pdf} + m_inputs).exitCode, 0);
        QVERIFY(sameSize(printed::pageSize(pdf), expected));
        QCOMPARE(printed::sheetFaults(printed::render(pdf), pdf::origin()), QStringList());
    }

    // A paper asked of the print service ahead is the one the PDF takes when it begins, with the
    // printer's margins where they are wider than Qt's, whatever the default printer is now.
    void pdfTakesThePaperAskedAhead()
    {
        std::promise<std::optional<PrinterPaper>> answer;
        const AskedPaper asked = answer.get_future().share();
        answer.set_value(PrinterPaper{"elsewhere", QPageSize(QPageSize::A3), {20, 0, 0, 0}});
        const QString pdf = m_dir.filePath("asked.pdf");
        printCoverSheet(*makePdfPrinter(pdf, "A: T", {}, asked), Sheet);
        QVERIFY(sameSize(printed::pageSize(pdf), QPageSize(QPageSize::A3)));
        // 20 mm at the left, Qt's 10 pt at the top, in 0.1 mm.
        QCOMPARE(printed::sheetFaults(printed::render(pdf), QPoint(200, 35)), QStringList());
    }

    // A5 leaves 140 x 202 mm inside Qt's margins: nothing is printed, and the one message says
    // why. A PDF, bound to no printer, is made all the same, on A4, and says so in one line.
    void paperTooSmallIsRefusedAndNothingPrinted()
    {
        QUIREWELL_REQUIRE_QUEUE(printed::A5Queue);
        const printed::DefaultPrinter printer(printed::A5Queue);
        QVERIFY(printer.taken());
        const QString message = "The cover needs 165 × 248 mm; A5 paper leaves 140 × 202 mm.";
        const QString onA4 = "The default printer's A5 paper is too small for the sheet; the PDF "
                             "is on A4 paper instead.";
        const QStringList before = printed::pdfs();
        const QString pdf = m_dir.filePath("a5.pdf");

        const auto target = makeSystemPrinter();
        try {
            printCoverSheet(*target, Sheet);
            QFAIL("printed");
        } catch (const PrinterError &error) {
            QCOMPARE(error.message(), message);
        }
        QVERIFY(!target->printing());
        for (const QStringList &args :
             {QStringList{"--print"} + m_inputs, QStringList{"--print", "--test-page"}}) {
            const batch::Result r = runBatch(args);
            QCOMPARE(r.exitCode, 1);
            QCOMPARE(r.err, "quirewell: " + message + "\n");
        }

        QStringList told;
        printCoverSheet(*makePdfPrinter(pdf, "A5", [&](const QString &said) { told << said; }),
                        Sheet);
        QCOMPARE(told, QStringList{onA4});
        QVERIFY(sameSize(printed::pageSize(pdf), QPageSize(QPageSize::A4)));
        QCOMPARE(printed::sheetFaults(printed::render(pdf), pdf::origin()), QStringList());
        QFile::remove(pdf);
        for (const QStringList &args :
             {QStringList{"--pdf", pdf} + m_inputs, QStringList{"--pdf", pdf, "--test-page"}}) {
            const batch::Result r = runBatch(args);
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.err, "quirewell: " + onA4 + "\n");
            QVERIFY(sameSize(printed::pageSize(pdf), QPageSize(QPageSize::A4)));
        }

        QCOMPARE(printed::pdfsOnceFlushed(before, printed::A5Queue), QStringList());
        QVERIFY(printed::queueEmpty(printed::A5Queue));
    }

    // Where the locale writes on Letter, a PDF the printer's paper cannot hold is on Letter.
    void pdfTakesTheLocalesPaper()
    {
        QUIREWELL_REQUIRE_QUEUE(printed::A5Queue);
        const printed::DefaultPrinter printer(printed::A5Queue);
        QVERIFY(printer.taken());
        // A locale of the test's own, compiled from Debian's definitions.
        QTemporaryDir locales;
        const QString fault = compileLocale(locales.path(), "en_US", "UTF-8");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QProcessEnvironment env = batch::environment({}, m_config.path());
        env.insert("LOCPATH", locales.path());
        env.insert("LC_PAPER", "en_US.UTF-8");
        const QString pdf = m_dir.filePath("letter.pdf");

        const batch::Result r = batch::run(QStringList{"--pdf", pdf} + m_inputs, env);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, "quirewell: The default printer's A5 paper is too small for the sheet; the "
                        "PDF is on Letter paper instead.\n");
        QVERIFY(sameSize(printed::pageSize(pdf), QPageSize(QPageSize::Letter)));
    }

    // --offset and --scale for one run, or the adjustment kept for the printer: the page moves
    // and stretches, frames keep their widths. Within one pixel, 0.1 mm.
    void printTakesTheAdjustment_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<PrinterAdjustment>("kept");
        QTest::addColumn<QPoint>("shift"); // 0.1 mm
        QTest::addColumn<QSizeF>("scale"); // percent

        QTest::newRow("--offset 2,3") << QStringList{"--offset", "2,3"} << PrinterAdjustment{}
                                      << QPoint(20, 30) << QSizeF(100, 100);
        QTest::newRow("--scale 101,99") << QStringList{"--scale", "101,99"} << PrinterAdjustment{}
                                        << QPoint() << QSizeF(101, 99);
        QTest::newRow("kept") << QStringList{} << PrinterAdjustment{1.0, -0.5, 100, 100}
                              << QPoint(10, -5) << QSizeF(100, 100);
        // The options replace what is kept, scale and all.
        QTest::newRow("--offset over kept")
            << QStringList{"--offset", "-1,0"} << PrinterAdjustment{1.0, 2.0, 102, 102}
            << QPoint(-10, 0) << QSizeF(100, 100);
    }
    void printTakesTheAdjustment()
    {
        QFETCH(QStringList, args);
        QFETCH(PrinterAdjustment, kept);
        QFETCH(QPoint, shift);
        QFETCH(QSizeF, scale);
        storeAdjustment(m_queue, kept);

        const QStringList before = printed::pdfs();
        const batch::Result r = runBatch(QStringList{"--print"} + args + m_inputs);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        const QImage page = printedPage(before, m_queue);
        QVERIFY(!page.isNull());
        const QPoint o = printed::origin(m_queue);

        const Strip strip = stripOf(page, o, shift, scale);
        qInfo("strip at %.1f, %.1f mm, %.1f x %.1f mm", strip.left / 10.0, strip.top / 10.0,
              strip.width / 10.0, strip.height / 10.0);
        const auto near = [](double measured, double expected) {
            return qAbs(measured - expected) <= 1.0;
        };
        QVERIFY(near(strip.left, 136 * scale.width() / 100 + shift.x()));
        QVERIFY(near(strip.top, 100 * scale.height() / 100 + shift.y()));
        QVERIFY(near(strip.width, 1510 * scale.width() / 100));
        QVERIFY(near(strip.height, 1180 * scale.height() / 100));
        if (scale == QSizeF(100, 100)) // every frame, moved alike
            QCOMPARE(printed::sheetFaults(page, o + shift, 1), QStringList());
    }

    // A PDF file never takes the printer's adjustment.
    void pdfIgnoresTheKeptAdjustment()
    {
        storeAdjustment(m_queue, {2.0, 3.0, 101, 99});
        const QString pdf = m_dir.filePath("plain.pdf");
        QCOMPARE(runBatch(QStringList{"--pdf", pdf} + m_inputs).exitCode, 0);
        QCOMPARE(printed::sheetFaults(printed::render(pdf), pdf::origin(), 1), QStringList());
    }

    // The test page through the printer: both lines 100.0 mm on paper, and the corner's
    // distances as the driver gives the margins.
    void testPageLinesAre100mm()
    {
        const QStringList before = printed::pdfs();
        QCOMPARE(runBatch({"--print", "--test-page"}).exitCode, 0);
        QString path;
        const QImage page = printedPage(before, m_queue, &path);
        QVERIFY(!page.isNull());
        const QPoint o = printed::origin(m_queue);
        const int across = runLengthFrom(page, o.y() + 1401, true, o.x() + 186);
        const int down = runLengthFrom(page, o.x() + 1251, false, o.y() + 1380);
        qInfo("reference lines %.1f mm across and %.1f mm down", across / 10.0, down / 10.0);
        QVERIFY(qAbs(across - 1000) <= 1);
        QVERIFY(qAbs(down - 1000) <= 1);

        const QString text = pdf::text(path).simplified();
        const QString corner = QString("should lie %1 mm from the paper's left edge and %2 mm from "
                                       "its top edge.")
                                   .arg((o.x() + 136) / 10.0, 0, 'f', 1)
                                   .arg((o.y() + 100) / 10.0, 0, 'f', 1);
        QVERIFY2(text.contains(corner), qPrintable(text));
        QVERIFY2(text.contains("Measure the two lines marked 100 mm"), qPrintable(text));
    }
};

QTEST_MAIN(PrinterPaperTest)
#include "tst_printer_paper.moc"
