// View → Case and View → Crop Marks: each choice one step of undo, the case's own preview page,
// and the choice kept in the cover file and taken by Save as PDF.

#include "ErrorReports.h"
#include "PdfOutput.h"
#include "ProgramRun.h"

#include "gui/CaseChoice.h"
#include "gui/PreviewImage.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

QStringList tabs()
{
    QStringList titles;
    for (int i = 0; i < Form1->TabbedNotebook1->count(); ++i)
        titles << Form1->TabbedNotebook1->tabText(i);
    return titles;
}

QAction *caseAction(CaseKind kind)
{
    return Form1->CaseChoice1->caseAction(kind);
}

// Dark pixels on the preview: a drawn card has its frame, folds and texts.
int ink(PreviewImage *preview)
{
    const QImage image = preview->canvas().bitmap();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

class TestCases : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_run = std::make_unique<CaughtRun>(m_reports);
        QVERIFY(m_run->shown());
    }
    void cleanup() { m_run.reset(); }

    void caseMenuAndCropMarks()
    {
        QStringList entries;
        for (QAction *action : Form1->CaseChoice1->menu()->actions())
            entries << action->text() + (action->isChecked() ? " *" : "");
        QCOMPARE(entries, (QStringList{"&Jewel Case *", "Jewel Case with &Booklet", "&Slim Case",
                                       "&DVD Case"}));
        QVERIFY(Form1->CaseChoice1->cropMarksAction()->isCheckable());
        QVERIFY(!Form1->CaseChoice1->cropMarksAction()->isChecked());
        QCOMPARE(tabs(), (QStringList{"Back", "Front", "Disc"}));
        QVERIFY(!Form1->CaseChoice1->preview());
    }

    // Each choice is a step of its own: undone, the jewel case and its two pages are back as
    // they were; redone, the case's page shows again.
    void choosingACaseIsOneStepWithAPageOfItsOwn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("page");
        QTest::newRow("slim") << int(CaseKind::Slim) << "Slim Case"
                              << "Slim Case";
        QTest::newRow("dvd") << int(CaseKind::Dvd) << "DVD Case"
                             << "DVD Case";
        QTest::newRow("booklet") << int(CaseKind::Booklet) << "Jewel Case with Booklet"
                                 << "Booklet";
    }
    void choosingACaseIsOneStepWithAPageOfItsOwn()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, page);
        const CaseKind chosen = CaseKind(kind);
        Form1->setCover(Cover{{"1. One", "2. Two", "3. Three"}, "The Artist", "The Title"});
        const int steps = Form1->model().undoStack()->count();

        caseAction(chosen)->trigger();
        QCOMPARE(Form1->cover().caseKind, chosen);
        QCOMPARE(Form1->model().undoStack()->count(), steps + 1);
        QCOMPARE(Form1->UndoAction->text(), "&Undo Choose " + title);
        QCOMPARE(tabs(), (QStringList{"Back", "Front", "Disc", page}));
        QCOMPARE(Form1->TabbedNotebook1->currentIndex(), 3);
        PreviewImage *preview = Form1->CaseChoice1->preview();
        QVERIFY(preview);
        QTRY_VERIFY(preview->isVisible());
        QVERIFY(ink(preview) > 1000);
        // Texts typed later show on the case's page too.
        const int before = ink(preview);
        Form1->model().edit("Edit Title", [](Cover &c) { c.title = "A Much Longer Title Now"; });
        QVERIFY(ink(preview) != before);

        Form1->UndoAction->trigger();
        Form1->UndoAction->trigger();
        QCOMPARE(Form1->cover().caseKind, CaseKind::Jewel);
        QVERIFY(caseAction(CaseKind::Jewel)->isChecked());
        QCOMPARE(tabs(), (QStringList{"Back", "Front", "Disc"}));
        Form1->RedoAction->trigger();
        QVERIFY(caseAction(chosen)->isChecked());
        QCOMPARE(tabs(), (QStringList{"Back", "Front", "Disc", page}));
        QCOMPARE(m_reports, QStringList());
    }

    void cropMarksAreOneStep()
    {
        Form1->CaseChoice1->cropMarksAction()->trigger();
        QVERIFY(Form1->cover().cropMarks);
        QCOMPARE(Form1->UndoAction->text(), QString("&Undo Crop Marks"));
        Form1->UndoAction->trigger();
        QVERIFY(!Form1->cover().cropMarks);
        QVERIFY(!Form1->CaseChoice1->cropMarksAction()->isChecked());
    }

    // Saved and opened again, the case and the marks come back; Save as PDF lays a DVD wrap
    // across its page.
    void theCaseIsSavedAndPrinted()
    {
        QTemporaryDir dir;
        Form1->setCover(Cover{{"1. One"}, "The Artist", "The Title"});
        caseAction(CaseKind::Dvd)->trigger();
        Form1->CaseChoice1->cropMarksAction()->trigger();
        const QString path = dir.filePath("dvd.quirewell");
        Form1->saveCover(path);
        m_run->restart();
        QVERIFY(m_run->shown());
        QCOMPARE(Form1->cover().caseKind, CaseKind::Jewel);
        Form1->openCover(path);
        QCOMPARE(Form1->cover().caseKind, CaseKind::Dvd);
        QVERIFY(Form1->cover().cropMarks);
        QVERIFY(caseAction(CaseKind::Dvd)->isChecked());
        QCOMPARE(tabs().last(), QString("DVD Case"));

        const QString pdf = dir.filePath("dvd.pdf");
        Form1->savePdf(pdf);
        const QSizeF page = printed::pageSize(pdf);
        QVERIFY2(page.width() > page.height(), qPrintable(QString::number(page.width())));
        QVERIFY(pdf::text(pdf).contains("The Artist"));
        QCOMPARE(m_reports, QStringList());
    }

    // The booklet saved and opened again; Save as PDF writes its three pages, the booklet's
    // sheets laid across and the tray card upright.
    void theBookletIsSavedAndPrintedOnThreePages()
    {
        QTemporaryDir dir;
        Form1->setCover(Cover{{"1. One", "2. Two"}, "The Artist", "The Title"});
        caseAction(CaseKind::Booklet)->trigger();
        const QString path = dir.filePath("booklet.quirewell");
        Form1->saveCover(path);
        m_run->restart();
        QVERIFY(m_run->shown());
        Form1->openCover(path);
        QCOMPARE(Form1->cover().caseKind, CaseKind::Booklet);
        QVERIFY(caseAction(CaseKind::Booklet)->isChecked());
        QCOMPARE(tabs().last(), QString("Booklet"));
        QVERIFY(Form1->findChild<QWidget *>("BookletNote")
                    ->isVisibleTo(Form1->CaseChoice1->preview()->parentWidget()));

        const QString pdf = dir.filePath("booklet.pdf");
        Form1->savePdf(pdf);
        QCOMPARE(printed::pageCount(pdf), 3);
        QCOMPARE(pdf::orientations(pdf, 1, 3), (QStringList{"across", "across", "upright"}));
        const QString text = pdf::text(pdf);
        QVERIFY(pdf::inOrder(text, {"The Artist", "1. One", "2. Two", "1. One"}));
        QCOMPARE(m_reports, QStringList());
    }

    // Print Preview shows the booklet's three pages, and a printer Qt's dialog set up to write a
    // PDF gets them in their order and orientation.
    void theBookletsPagesInPreviewAndOnAChosenPrinter()
    {
        QTemporaryDir dir;
        Form1->setCover(Cover{{"1. One", "2. Two"}, "The Artist", "The Title"});
        caseAction(CaseKind::Booklet)->trigger();
        QCOMPARE(printPreviewPages(), 3);

        const QString path = dir.filePath("chosen.pdf");
        QPrinter chosen(QPrinter::HighResolution);
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(path);
        Form1->printOn(chosen);
        QCOMPARE(printed::pageCount(path), 3);
        QCOMPARE(pdf::orientations(path, 1, 3), (QStringList{"across", "across", "upright"}));
        QCOMPARE(m_reports, QStringList());
    }

    // Save as PDF writes what the page shown shows, as Print Preview does: the disc's label on
    // the Disc page, the booklet's sheets on the booklet's page, else the case's sheet.
    void saveAsPdfWritesWhatThePageShows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("disc");
        QTest::newRow("jewel case, Back") << int(CaseKind::Jewel) << "Back" << false;
        QTest::newRow("jewel case, Disc") << int(CaseKind::Jewel) << "Disc" << true;
        QTest::newRow("booklet, Booklet") << int(CaseKind::Booklet) << "Booklet" << false;
        QTest::newRow("booklet, Disc") << int(CaseKind::Booklet) << "Disc" << true;
    }
    void saveAsPdfWritesWhatThePageShows()
    {
        QFETCH(int, kind);
        QFETCH(QString, page);
        QFETCH(bool, disc);
        QTemporaryDir dir;
        Form1->setCover(Cover{{"1. One", "2. Two"}, "The Artist", "The Title"});
        if (CaseKind(kind) != CaseKind::Jewel)
            caseAction(CaseKind(kind))->trigger();
        // What the sheet and the label each give, made by their own routines.
        const QString sheet = dir.filePath("sheet.pdf");
        const QString label = dir.filePath("label.pdf");
        for (const QString &path : {sheet, label}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            path == sheet ? Form1->printOn(printer) : Form1->printDiscLabelOn(printer);
        }
        QVERIFY(pdf::text(sheet) != pdf::text(label));

        Form1->TabbedNotebook1->setCurrentIndex(int(tabs().indexOf(page)));
        const QString saved = dir.filePath("saved.pdf");
        Form1->savePdf(saved);
        const QString expected = disc ? label : sheet;
        QCOMPARE(printed::pageCount(saved), printed::pageCount(expected));
        QCOMPARE(pdf::text(saved), pdf::text(expected));
        QCOMPARE(m_reports, QStringList());
    }

private:
    std::unique_ptr<CaughtRun> m_run;
    QStringList m_reports;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestCases)
#include "tst_windows_cases.moc"
