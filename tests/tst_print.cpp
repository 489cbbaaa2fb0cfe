#include "CoverState.h"
#include "CoverSheet.h"
#include "PrintedSheet.h"
#include "canvas/SystemPrinter.h"

#include <QPrinterInfo>
#include <QScopeGuard>
#include <QtTest>

// Prints through the system's default printer, the CUPS test printer that .ci/run sets up,
// and measures the sheet on the PDF that it writes.
class PrintTest : public QObject
{
    Q_OBJECT

private:
    QString m_queue;

private slots:
    void sheetIsPrintedAtPhysicalSize()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QStringList tracks;
        for (int i = 1; i <= 12; ++i)
            tracks << QString("%1. Track number %1").arg(i);
        TrackCount = int(tracks.size());
        Centered = false;

        const QStringList before = printed::pdfs();
        auto printer = makeSystemPrinter();
        printCoverSheet(*printer, tracks, "The Artist", "The Title", false);
        QCOMPARE(printed::newSheetFaults(before, m_queue), QStringList());
    }

    // The printer is taken once, at the first document, and kept even when the system's
    // default changes: a second queue that holds its jobs becomes the default in between.
    void laterPrintsKeepTheFirstPrinter()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        const QString held = QStringLiteral("quirewell-held");
        const auto run = [](const QString &program, const QStringList &args) {
            QProcess p;
            p.start(program, args);
            p.waitForFinished(30000);
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        TrackCount = 1;
        const QStringList tracks{"1. Only"};
        auto printer = makeSystemPrinter();

        QStringList before = printed::pdfs();
        printCoverSheet(*printer, tracks, "A", "T", false);
        QCOMPARE(printed::newPdfs(before, m_queue).size(), 1);

        QVERIFY(run("lpadmin", {"-p", held, "-E", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd"}));
        const auto restore = qScopeGuard([&] {
            run("lpadmin", {"-d", m_queue});
            run("lpadmin", {"-x", held});
        });
        QVERIFY(run("cupsdisable", {held}));
        QVERIFY(run("lpadmin", {"-d", held}));
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), held);

        before = printed::pdfs();
        printCoverSheet(*printer, tracks, "A", "T", false);
        QCOMPARE(printed::newPdfs(before, m_queue).size(), 1);
        QVERIFY(printed::queueEmpty(held));
    }
};

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
