/*
 * Breaks the CUPS test printer or its service in a different way for each data row, presses Print
 * in the program's main window, then cures the fault and prints again. A forwarding printer wraps
 * the system one, so that one row can raise an error from inside a print instead of breaking the
 * service. The rows share one window, one cover and one queue, so each must leave the printer
 * working for the next. What a Print led to is read from the collected error reports and from the
 * PDFs that appeared after it.
 */
#include "ErrorReports.h"
#include "PrintedSheet.h"
#include "ProgramRun.h"
#include "base/Errors.h"
#include "printer/SystemPrinter.h"

#include <QLineEdit>
#include <QPushButton>
#include <unistd.h>

namespace {

// The system printer with a fault that can be set off once, after the document start.
class FaultyPrinter : public Printer
{
public:
    explicit FaultyPrinter(std::unique_ptr<Printer> printer) : m_printer(std::move(printer)) {}
    void beginDoc() override { m_printer->beginDoc(); }
    void endDoc() override { m_printer->endDoc(); }
    void abortDoc() override { m_printer->abortDoc(); }
    bool printing() const override { return m_printer->printing(); }
    Canvas &canvas() override { return m_printer->canvas(); }
    void setPageUnits(const Canvas::Box &used) override
    {
        // Clears the flag before throwing, so the fault fires once and the Print after it goes
        // through without any reset.
        if (std::exchange(failNext, false))
            throw PrinterError(QStringLiteral("Injected fault after the document start"));
        m_printer->setPageUnits(used);
    }
    QPageLayout paper() const override { return m_printer->paper(); }
    PrinterAdjustment adjustment() const override { return m_printer->adjustment(); }
    bool failNext = false;

private:
    std::unique_ptr<Printer> m_printer;
};

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool cupsdRunning()
{
    QProcess p;
    p.start("lpstat", {"-r"});
    p.waitForFinished(10000);
    const QByteArray said = p.readAllStandardOutput();
    // "scheduler is running" gives true and "scheduler is not running" gives false; no output at
    // all also counts as not running.
    return said.contains("is running") && !said.contains("not running");
}

} // namespace

// Printer faults through the real window: each is reported, nothing is printed or left open,
// and the next Print after the cure works. Needs root and the CUPS test printer; it stops and
// starts the print service and the queue.
class PrintFaultsTest : public QObject
{
    Q_OBJECT

private:
    QStringList m_reports;
    QString m_queue;
    std::unique_ptr<ProgramRun> m_run;
    // Borrowed: ownership goes to Form1 in initTestCase. It is kept to arm failNext and to ask
    // whether a document is still open.
    FaultyPrinter *m_printer = nullptr;

    static void restorePrinter()
    {
        // A failure here returns from this helper only; the caller carries on with the test
        // already marked as failed.
        QVERIFY(run("bash", {QStringLiteral(QUIREWELL_SOURCE_DIR "/scripts/start-test-printer")}));
    }

    // One Print: what it reported and how many PDFs came of it.
    std::pair<QStringList, int> print()
    {
        m_reports.clear();
        const QStringList before = printed::pdfs();
        QTest::mouseClick(Form1->button4, Qt::LeftButton);
        const QStringList reports = m_reports;
        // A Print that reported something should yield no PDF, so it gets the smaller limit; a
        // silent one gets 30000 for its PDF to arrive.
        const int pdfs =
            int(printed::newPdfs(before, m_queue, reports.isEmpty() ? 30000 : 2000).size());
        return {reports, pdfs};
    }

private slots:
    void initTestCase()
    {
        m_queue = printed::testPrinterQueue();
        if (m_queue.isEmpty() || geteuid() != 0) {
            if (printed::inCi())
                QFAIL("needs root and the CUPS test printer as the default printer");
            QSKIP("needs root and the CUPS test printer; run scripts/start-test-printer as root");
        }
        catchErrorReports(m_reports);

        m_run = std::make_unique<ProgramRun>();
        auto printer = std::make_unique<FaultyPrinter>(makeSystemPrinter());
        // Taken before the move below, which leaves the local pointer null.
        m_printer = printer.get();
        Form1->setPrinter(std::move(printer));
        QVERIFY(whileModal([] { Form1->Button3Click(); },
                           [](QWidget *) {
                               Form2->Edit1->setText("Only track");
                               QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                               QTest::mouseClick(Form2->Button1, Qt::LeftButton);
                           }));
        // The first Print takes the printer that every later one goes to.
        QCOMPARE(print(), std::pair(QStringList(), 1));
    }

    void cleanupTestCase()
    {
        // A failed check leaves a row at once, perhaps before its cure, so the printer is restored
        // here as well.
        if (!m_queue.isEmpty())
            restorePrinter();
        m_run.reset();
        releaseErrorReports();
    }

    void faultIsReportedAndTheNextPrintAfterTheCureWorks_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("report");
        QTest::newRow("printer stopped") << "stopped"
                                         << "Printer \"%1\" is stopped.";
        QTest::newRow("default printer removed") << "removed"
                                                 << "Printer \"%1\" is no longer installed.";
        QTest::newRow("print service down") << "down"
                                            << "The print service is not running.";
        // The thrown text has no full stop, but the report is expected to end with one.
        QTest::newRow("error after the start") << "hook"
                                               << "Injected fault after the document start.";
    }

    void faultIsReportedAndTheNextPrintAfterTheCureWorks()
    {
        QFETCH(QString, fault);
        QFETCH(QString, report);
        if (fault == "stopped") {
            QVERIFY(run("cupsdisable", {m_queue}));
        } else if (fault == "removed") {
            QVERIFY(run("lpadmin", {"-x", m_queue}));
        } else if (fault == "down") {
            QVERIFY(run("pkill", {"-x", "cupsd"}));
            // pkill only sends the signal, so wait until the service is really gone before
            // printing.
            QTRY_VERIFY_WITH_TIMEOUT(!cupsdRunning(), 10000);
        } else {
            m_printer->failNext = true;
        }

        const auto [reports, pdfs] = print();
        // Only the rows about the queue carry %1, which becomes its name; the others are compared
        // as they stand.
        QCOMPARE(reports, QStringList{report.contains("%1") ? report.arg(m_queue) : report});
        QCOMPARE(pdfs, 0);
        // Matters most for the injected fault, where the document had already been started and
        // must have been closed again.
        QVERIFY(!m_printer->printing());

        // A stopped queue only needs enabling, a removed queue or a dead service needs the set-up
        // script, and the injected fault has already cleared itself.
        if (fault == "stopped")
            QVERIFY(run("cupsenable", {m_queue}));
        else if (fault != "hook")
            restorePrinter();
        if (fault != "down")
            QVERIFY(printed::queueEmpty(m_queue));
        QCOMPARE(print(), std::pair(QStringList(), 1));
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(PrintFaultsTest)
#include "tst_print_faults.moc"
