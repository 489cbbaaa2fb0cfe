#include "ErrorReports.h"
#include "PrintedSheet.h"
#include "ProgramRun.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// "Print" pressed in the real main window, through the system's default printer.
class PrintWindowTest : public QObject
{
    Q_OBJECT

private:
    QStringList m_reports;

    // Types the tracks, the artist and the title into the editor and leaves it by "Continue".
    static void makeCover()
    {
        QVERIFY(whileModal([] { Form1->Button3Click(); },
                           [](QWidget *) {
                               for (const char *track : {"Intro", "A longer song title", "Outro"}) {
                                   Form2->Edit1->setText(track);
                                   QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                               }
                               Form2->Edit3->setText("The Artist");
                               Form2->Edit2->setText("The Title");
                               QTest::mouseClick(Form2->Button1, Qt::LeftButton);
                           }));
        QVERIFY(Form1->button4->isEnabled());
    }

private slots:
    void init() { catchErrorReports(m_reports); }
    void cleanup() { releaseErrorReports(); }

    void printPrintsTheCoverAtPhysicalSize()
    {
        QString queue;
        QUIREWELL_REQUIRE_TEST_PRINTER(queue);
        ProgramRun run;
        makeCover();
        // The sheet takes the fields as they stand, "Continue" or not.
        Form2->Edit3->setText("Printed Artist");

        const QStringList before = printed::pdfs();
        QTest::mouseClick(Form1->button4, Qt::LeftButton);
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(PrintArtist, "Printed Artist");
        QCOMPARE(Artist, "The Artist");

        QCOMPARE(printed::newSheetFaults(before, queue), QStringList());
    }

    // Run with no CUPS server to be reached, so the system has no default printer.
    void noDefaultPrinterIsReportedAndNothingPrints()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer exists; this case runs with CUPS_SERVER pointing nowhere");
        ProgramRun run;
        makeCover();
        const QStringList before = printed::pdfs();
        for (int attempt = 0; attempt < 2; ++attempt)
            QTest::mouseClick(Form1->button4, Qt::LeftButton);
        QCOMPARE(m_reports, QStringList(2, "There is no default printer currently selected."));
        QCOMPARE(PrintArtist, "The Artist");
        QCOMPARE(PrintTitle, "The Title");
        // Nothing reached the print service either, which the test printer would show.
        QCOMPARE(printed::pdfsOnceFlushed(before, QStringLiteral("quirewell-pdf")), QStringList());
        QVERIFY(Form1->isVisible());
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(PrintWindowTest)
#include "tst_print_window.moc"
