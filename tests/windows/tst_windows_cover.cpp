// The main window's ways out beyond Print: the preview's context menu, PDF, cover files.

#include "ErrorReports.h"
#include "PdfOutput.h"
#include "PictureFixture.h"
#include "ProgramRun.h"
#include "SmallDisk.h"
#include "app/CommandLine.h"
#include "cover/CoverFile.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// A cover with a replaced line, a chosen face, centred lines and the check box ticked: every
// part of what a cover file keeps differs from how a run starts.
void makeCover()
{
    // The editor is modal, so the second function fills it in while Button3Click waits. A QVERIFY
    // that fails here leaves only this helper; the calling test runs on.
    QVERIFY(whileModal([] { Form1->Button3Click(); },
                       [](QWidget *) {
                           for (const char *track : {"Intro", "A longer song title", "Outro"}) {
                               Form2->Edit1->setText(track);
                               QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                           }
                           // With the second of the three lines selected, Return replaces it
                           // instead of adding a fourth, which is why the tests below expect a
                           // TrackCount of 3. The leading spaces of the new text must survive as
                           // well.
                           Form2->ListBox1->item(1)->setSelected(true);
                           Form2->Edit1->setText("  replaced, kept as typed");
                           QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                           Form2->Edit3->setText("The Artist");
                           Form2->Edit2->setText("The Title");
                           Form2->Button1->click();
                       }));
    chooseFace(QStringLiteral("DejaVu Serif"));
    Form1->BitBtn1Click();
    Form1->CheckBox1->setChecked(true);
}

// The lines as the editor holds them; the program-wide TrackCount is compared separately.
QStringList editorLines()
{
    return Form2->trackLines();
}

} // namespace

class TestCoverWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CaughtRun> m_run;
    // Created once and shared by all tests of the class, so the tests use file names of their own;
    // the rows of the drop test overwrite the same two files.
    QTemporaryDir m_dir;
    QStringList m_reports;

private slots:
    void init()
    {
        m_run = std::make_unique<CaughtRun>(m_reports);
        QVERIFY(m_run->shown());
    }
    // Ends the run while m_reports, which was handed to it, still exists. Members are destroyed in
    // reverse order, so left to the destructor the run would outlive the list.
    void cleanup() { m_run.reset(); }

    void previewMenuOnBothPagesWithTheUsualShortcuts()
    {
        const QList<QPair<QString, QKeySequence>> expected = {
            {"Save as PDF\u2026", QKeySequence("Ctrl+Shift+E")},
            {"Print To\u2026", QKeySequence("Ctrl+P")},
            {"Print Preview\u2026", QKeySequence()},
            {"Save Cover", QKeySequence("Ctrl+S")},
            {"Open Cover\u2026", QKeySequence("Ctrl+O")},
            {"", QKeySequence()}, // a separator
            {"Set Front Picture\u2026", QKeySequence()},
            {"Remove Front Picture", QKeySequence()},
            {"", QKeySequence()}, // a separator
            {"Printer Adjustment\u2026", QKeySequence()},
        };
        // With ActionsContextMenu the widget's own actions are the menu, so comparing that list,
        // separators and order included, checks the menu without opening it.
        for (int page = 0; page < Form1->TabbedNotebook1->count(); ++page) {
            QWidget *widget = Form1->TabbedNotebook1->widget(page);
            QCOMPARE(widget->contextMenuPolicy(), Qt::ActionsContextMenu);
            QList<QPair<QString, QKeySequence>> shown;
            // As shown: "&" marks the mnemonic.
            for (QAction *action : widget->actions())
                shown.append({action->text().remove(u'&'), action->shortcut()});
            QCOMPARE(shown, expected);
        }
        // The toolbar keeps its seven buttons.
        QCOMPARE(Form1->Panel1->findChildren<PictureButton *>().size(), 7);
    }

    // Through the shortcuts and the file dialogs, as a user would.
    void savedCoverOpensToTheSameSheet()
    {
        makeCover();
        // The suffix ".quirewell" has ten characters, so chopped(10) below gives the dialog a name
        // ending in "round trip". The later check for the full name shows that the suffix was
        // added.
        const QString cover = m_dir.filePath("round trip.quirewell");
        const QString first = m_dir.filePath("first.pdf");
        const QString second = m_dir.filePath("second.pdf");
        // Typed without its suffix, the name gets it.
        QVERIFY(whileModal([] { QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier); },
                           [&](QWidget *modal) { chooseFile(modal, cover.chopped(10)); }));
        QVERIFY(whileModal(
            [] { QTest::keyClick(Form1, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); },
            [&](QWidget *modal) { chooseFile(modal, first); }));
        QCOMPARE(m_reports, QStringList());
        QVERIFY(QFile::exists(cover));
        QVERIFY(QFile::exists(first));
        const QStringList lines = editorLines();
        const QList<QImage> drawn = previews();

        // The new run starts without the cover, so what the windows show after opening must come
        // from the file. The lines and pictures to compare with were therefore copied beforehand.
        m_run->restart();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(whileModal([] { QTest::keyClick(Form1, Qt::Key_O, Qt::ControlModifier); },
                           [&](QWidget *modal) { chooseFile(modal, cover); }));
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(editorLines(), lines);
        QCOMPARE(TrackCount, 3);
        QCOMPARE(Form2->Edit3->text(), "The Artist");
        QCOMPARE(Form2->Edit2->text(), "The Title");
        QCOMPARE(FontName, "DejaVu Serif");
        QVERIFY(Centered);
        QVERIFY(Form1->CheckBox1->isChecked());
        QVERIFY(Form1->button4->isEnabled());
        QVERIFY(previews() == drawn);

        Form1->savePdf(second);
        // The PDFs are compared by text and by rendered page, not byte by byte, since a PDF can
        // record when it was made.
        QCOMPARE(pdf::text(second), pdf::text(first));
        QVERIFY(pdf::inOrder(pdf::text(second), lines));
        // Frames and all, to the pixel at 0.1 mm.
        const QImage page = printed::render(first);
        // Two failed renderings would both be null and count as equal, so the first is checked on
        // its own.
        QVERIFY(!page.isNull());
        QVERIFY(printed::render(second) == page);
    }

    // Save as PDF onto a disk with no room for it: one message naming the file and why, and the
    // file that was there kept as it was, with nothing left beside it.
    void aPdfThatCannotBeSavedKeepsTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("text only") << QByteArray();
        QTest::newRow("a JPEG") << QByteArray("jpeg");
        QTest::newRow("a PNG") << QByteArray("png");
    }
    void aPdfThatCannotBeSavedKeepsTheOldFile()
    {
        QFETCH(QByteArray, picture);
        const QByteArray old = "%PDF-1.4 the sheet saved before\n";
        const SmallDisk disk(4096, "sheet.pdf", old);
        QUIREWELL_REQUIRE_SMALL_DISK(disk);
        makeCover();
        if (!picture.isEmpty())
            Form1->setFrontPicture(
                pictures::picture(pictures::quadrants({300, 300}), picture.constData()));
        const QString out = disk.path("sheet.pdf");

        Application::instance()->runHandler([&] { Form1->savePdf(out); });
        QCOMPARE(m_reports,
                 QStringList{QString("Cannot write \"%1\": No space left on device.").arg(out)});
        QFile kept(out);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QCOMPARE(disk.files(), (QStringList{"filler", "sheet.pdf"}));
    }

    // Lines too small to read on paper are named with their size in a notice that leaves the
    // work going; a sheet that reads well says nothing.
    void textsTooSmallToReadAreNamed()
    {
        QVERIFY(whileModal([] { Form1->Button3Click(); },
                           [](QWidget *) {
                               for (int i = 1; i <= 15; ++i) {
                                   Form2->Edit1->setText(
                                       i == 1 ? QString("Long title words ").repeated(18).left(300)
                                              : QString("A song of the usual length"));
                                   QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                               }
                               Form2->Button1->click();
                           }));
        Form1->savePdf(m_dir.filePath("small.pdf"));
        QCOMPARE(m_reports, QStringList());
        const auto told = [] {
            QList<QMessageBox *> boxes;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                    boxes << box;
            return boxes;
        };
        // Told at once, while the program goes on.
        QCOMPARE(told().size(), 1);
        QMessageBox *box = told()[0];
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QCOMPARE(box->text(), "Back card track lines at 2.2 pt on paper, under the 6 pt that "
                              "reads with ease.");
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        box->close();

        QVERIFY(whileModal([] { Form1->Button3Click(); },
                           [](QWidget *) {
                               Form2->ListBox1->setCurrentRow(0);
                               Form2->Edit1->setText("1. A song of the usual length");
                               QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                               Form2->Button1->click();
                           }));
        Form1->savePdf(m_dir.filePath("fine.pdf"));
        QCOMPARE(pdf::text(m_dir.filePath("fine.pdf")).count("usual length"), 15);
        QCOMPARE(told().size(), 0);
    }

    void aCoverThatCannotBeReadChangesNothing()
    {
        makeCover();
        const QString damaged = m_dir.filePath("damaged.quirewell");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A valid cover cut short by three bytes: its start still reads like a cover. Its texts
        // and line count differ from those of makeCover(), so a cover applied in part would show
        // in the comparisons below.
        file.write(coverFileBytes({{"1. New"}, "New", "New", "", false, false}).chopped(3));
        file.close();
        const QStringList lines = editorLines();
        const QList<QImage> drawn = previews();

        // The failure has to surface as exactly one report, and that report must name the file.
        Application::instance()->runHandler([&] { Form1->openCover(damaged); });
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains(damaged), qPrintable(m_reports[0]));
        QCOMPARE(editorLines(), lines);
        QCOMPARE(TrackCount, 3);
        QCOMPARE(Form2->Edit3->text(), "The Artist");
        QCOMPARE(FontName, "DejaVu Serif");
        QVERIFY(Centered);
        QVERIFY(Form1->CheckBox1->isChecked());
        QVERIFY(previews() == drawn);
    }

    // A cover given on the command line or dropped opens as "Open Cover…" does: it replaces
    // the list, and the preview shows it in its saved alignment (the editor draws as it closes).
    void coverGivenAtStartOrDroppedOpens_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("command line") << "command line";
        QTest::newRow("drop on the main window") << "main window";
        QTest::newRow("drop on the editor") << "editor";
    }
    void coverGivenAtStartOrDroppedOpens()
    {
        QFETCH(QString, way);
        const QString cover = m_dir.filePath("given.quirewell");
        // The second line carries no number, so it also shows that saved lines come back as they
        // were written and are not renumbered.
        writeCoverFile(
            cover, {{"1. Saved", "my own line"}, "Saved Artist", "Saved Title", "", true, true});
        const QString list = m_dir.filePath("more.txt");
        QFile more(list);
        QVERIFY(more.open(QIODevice::WriteOnly));
        more.write("Appended\n");
        more.close();
        // Typed before: the cover replaces it once that is given up, and the list after the
        // cover is appended.
        Form2->Edit1->setText("Typed");
        Form2->Button3Click();
        // Runs the given action, answers Discard to the message box it raises and checks the
        // question asked. All three ways go through it, so each of them has to ask before it
        // replaces the typed text.
        const auto discarding = [](const std::function<void()> &replace) {
            QCOMPARE(answerMessageBox(replace, "Discard"), "Save changes to the cover?");
        };

        if (way == "command line") {
            discarding([&] { openCommandLinePaths({list, cover}); });
        } else if (way == "main window") {
            discarding([&] { dropFiles(Form1, {list, cover}); });
        } else {
            // The drop has to reach the editor while it is open, so the question comes up on top
            // of an already modal window.
            QVERIFY(whileModal([] { Form1->Button3Click(); },
                               [&](QWidget *) {
                                   discarding([&] { dropFiles(Form2, {list, cover}); });
                               }));
        }
        QCOMPARE(m_reports, QStringList());
        // The list was given before the cover, yet its line comes last: had the paths been taken
        // in the order given, the cover would have replaced the appended line. It is numbered by
        // its place, 3 after the two saved lines.
        QCOMPARE(editorLines(), (QStringList{"1. Saved", "my own line", "3. Appended"}));
        QCOMPARE(TrackCount, 3);
        QCOMPARE(Form2->Edit3->text(), "Saved Artist");
        QVERIFY(Centered);
        QVERIFY(Form1->CheckBox1->isChecked());
        QVERIFY(Form1->button4->isEnabled());
        QCOMPARE(Artist, "Saved Artist");
        // Already centred: Center draws the very same back card again.
        const QImage shown = bitmapOf(Form1->Image1);
        // Had the cover been drawn left-aligned on opening, this click would move the lines and
        // the pictures would differ.
        Form1->BitBtn1Click();
        QCOMPARE(bitmapOf(Form1->Image1), shown);
    }

    // Qt's dialogs hand over a printer of their own: the sheet goes to it, named.
    void printToDrawsOnThePrinterTheDialogGives()
    {
        makeCover();
        const QString path = m_dir.filePath("chosen.pdf");
        // Takes the place of the printer a dialog would hand over, writing to a PDF so that the
        // result can be read back.
        QPrinter chosen(QPrinter::HighResolution);
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(path);
        Form1->printOn(chosen);
        QCOMPARE(printed::pageCount(path), 1);
        // The document's name joins artist and title with a colon, here from the texts typed in
        // makeCover().
        QCOMPARE(pdf::title(path), QString("The Artist: The Title"));
        QVERIFY(pdf::inOrder(pdf::text(path), editorLines()));
    }

    void printPreviewShowsTheOnePage()
    {
        makeCover();
        // Counts the pages the preview itself shows; the empty report list then confirms that
        // opening it raised no error.
        QCOMPARE(printPreviewPages(), 1);
        QCOMPARE(m_reports, QStringList());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included here for its
// Q_OBJECT code to be built.
QUIREWELL_WINDOWS_TEST_MAIN(TestCoverWindow)
#include "tst_windows_cover.moc"
