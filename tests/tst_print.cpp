#include "CoverState.h"
#include "CoverSheet.h"
#include "PrintedSheet.h"
#include "canvas/SystemPrinter.h"

#include <QPageLayout>
#include <QPrinter>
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

    void requirePrinter()
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull() || !info.printerName().contains("quirewell")) {
            if (printed::inCi())
                QFAIL("the CUPS test printer is not the default printer");
            QSKIP("no CUPS test printer; run scripts/start-test-printer");
        }
        m_queue = info.printerName();
    }

    // The printable area's top-left corner on the paper, in 0.1 mm.
    QPoint origin() const
    {
        QPrinter printer(QPrinterInfo::printerInfo(m_queue), QPrinter::HighResolution);
        const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
        return QPoint(qRound(m.left() * 10), qRound(m.top() * 10));
    }

private slots:
    void sheetIsPrintedAtPhysicalSize()
    {
        requirePrinter();
        QStringList tracks;
        for (int i = 1; i <= 12; ++i)
            tracks << QString("%1. Track number %1").arg(i);
        TrackCount = int(tracks.size());
        Centered = false;

        const QStringList before = printed::pdfs();
        auto printer = makeSystemPrinter();
        printCoverSheet(*printer, tracks, "The Artist", "The Title", false);
        const QStringList pdfs = printed::newPdfs(before, m_queue);
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(printed::pageCount(pdfs[0]), 1);

        const QImage page = printed::render(pdfs[0]);
        QVERIFY(!page.isNull());
        const QPoint o = origin();
        // Lines that cross frame edges and no text: a row just inside the top edge, a row
        // just inside the front card, a column by the back card's right edge and one by the
        // front card's right edge.
        using printed::Run;
        const QList<Run> across = printed::runs(page, o.y() + 102, true);
        const QList<Run> front = printed::runs(page, o.y() + 1283, true);
        const QList<Run> back = printed::runs(page, o.x() + 1575, false);
        const QList<Run> down = printed::runs(page, o.x() + 1336, false);
        QCOMPARE(across.size(), 4);
        QCOMPARE(front.size(), 2);
        QCOMPARE(back.size(), 2);
        QCOMPARE(down.size(), 3);

        const int tolerance = 2;  // 0.2 mm
        const auto near = [&](int measured, int expected, const char *what) {
            if (qAbs(measured - expected) > tolerance)
                QFAIL(qPrintable(QString("%1: %2 instead of %3").arg(what).arg(measured).arg(expected)));
        };
        near(across[0].start - o.x(), 136, "strip left edge");
        near(across[1].start - across[0].start + 1, 64, "left spine width");
        near(across[2].start - across[1].end + 1, 1382, "back card width");
        near(across[3].end - across[2].end + 1, 64, "right spine width");
        near(back[0].start - o.y(), 100, "back card top edge");
        near(back[1].end - back[0].start + 1, 1180, "back card height");
        near(down[2].end - down[1].end + 1, 1195, "front card height");
        near(front[0].start - o.x(), 136, "front card left edge");
        near(front[1].end - front[0].start + 1, 1205, "front card width");

        // Ink on every piece, inside its frame.
        const auto inside = [&](int x1, int y1, int x2, int y2) {
            return QRect(QPoint(o.x() + x1 + 4, o.y() + y1 + 4), QPoint(o.x() + x2 - 4, o.y() + y2 - 4));
        };
        QVERIFY(printed::darkPixels(page, inside(200, 100, 1582, 1280)) > 2000);
        QVERIFY(printed::darkPixels(page, inside(136, 100, 200, 1280)) > 500);
        QVERIFY(printed::darkPixels(page, inside(1582, 100, 1646, 1280)) > 500);
        QVERIFY(printed::darkPixels(page, inside(136, 1280, 1341, 2475)) > 1000);
    }

    // The printer is taken once, at the first document, and kept even when the system's
    // default changes: a second queue that holds its jobs becomes the default in between.
    void laterPrintsKeepTheFirstPrinter()
    {
        requirePrinter();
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
