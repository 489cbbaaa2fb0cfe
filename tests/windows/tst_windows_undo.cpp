// Undo and Redo of the track list: every kind of change, each way in.

#include "EditorSteps.h"
#include "ErrorReports.h"
#include "PictureFixture.h"
#include "ProgramRun.h"

#include "cover/CoverFile.h"
#include "cover/CoverModel.h"
#include "gui/Recovery.h"
#include "import/CoverDraft.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// The lines and TrackCount are compared as one value. An undo that gives back the text but leaves
// the count behind would number the next track wrongly, and a compare of the lines alone would not
// see it.
struct ListState
{
    QStringList lines;
    int trackCount;

    bool operator==(const ListState &) const = default;
};

// Both parts are copied, so a state taken earlier stays as it was while the steps go on changing
// the list and the global count.
ListState listState()
{
    return {Form2->trackLines(), TrackCount};
}

// QCOMPARE finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListState. Two tracks A and B read as 1. A | 2. B (TrackCount 2) in a failure. Qt Test frees the
// returned text itself.
char *toString(const ListState &state)
{
    return QTest::toString(QStringLiteral("%1 (TrackCount %2)")
                               .arg(state.lines.join(QStringLiteral(" | ")))
                               .arg(state.trackCount));
}

} // namespace

// The tests drive the real windows and compare snapshots taken before a change, after it, after
// Undo and after Redo. List tests compare a ListState; cover tests compare the whole Cover and the
// drawn cards. Each test function, and each data row of one, gets a program run of its own, so no
// history passes from one to the next.
class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    // Reports are caught before the run is built, so one made while it starts is not missed. Form2
    // must be the active window before keys are sent to it; tests that open it from the main
    // window hide it again first.
    void init()
    {
        catchErrorReports(m_reports);
        m_run = std::make_unique<ProgramRun>();
        Form2->show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }
    // The reverse order of init(): the run ends while reports are still being caught.
    void cleanup()
    {
        m_run.reset();
        releaseErrorReports();
    }

    // Undo gives back the list as it was before the change, TrackCount with it, so the next
    // track is numbered as if the change had never been; Redo gives the change back.
    void everyListChange_data()
    {
        // "change" holds the steps to run on a list of A, B and C, and "step" the name expected
        // after "Undo ". A row may need several steps, but together they must make exactly one
        // undoable change, because the test undoes once and expects the old list.
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<QString>("step");
        const QStringList abc = {"add A", "add B", "add C"};
        QTest::newRow("Enter appends") << QStringList{"add D"} << "Add Track";
        QTest::newRow("Insert appends") << QStringList{"type D", "insert"} << "Add Track";
        QTest::newRow("Enter replaces the selected line")
            << QStringList{"replace 1 Bee"} << "Replace Track";
        // Removing row 0 leaves "1. B" and "2. C" with a count of 2, so Undo has to bring back the
        // old numbers as well as the missing line.
        QTest::newRow("Remove Track renumbers")
            << QStringList{"select 0", "remove"} << "Remove Track";
        QTest::newRow("Delete the last line")
            << QStringList{"select 2", "delete"} << "Remove Track";
        QTest::newRow("Move Up") << QStringList{"select 2", "up"} << "Move Up";
        QTest::newRow("Alt+Down") << QStringList{"select 0", "alt+down"} << "Move Down";
        QTest::newRow("Clear List") << QStringList{"clear"} << "Clear List";
        QTest::newRow("an import") << QStringList{"import"} << "Add Tracks";
        QTest::newRow("a paste of several lines") << QStringList{"paste"} << "Add Tracks";
    }
    void everyListChange()
    {
        QFETCH(QStringList, change);
        QFETCH(QString, step);
        // These three tracks are steps on the stack too. One undo too many would take away C and
        // show up as a difference from the state kept next.
        runSteps({"add A", "add B", "add C"});
        const ListState before = listState();

        // An import and a paste are not done through runSteps(), so they are picked out by name
        // here. Each brings in two lines of text that a single undo must remove together.
        for (const QString &part : change) {
            if (part == "import")
                dropFiles(Form2, {writeFile("more.txt", "Four\nFive\n")});
            else if (part == "paste")
                paste("Four\nFive\n");
            else
                runSteps({part});
        }
        QCOMPARE(m_reports, QStringList());
        const ListState after = listState();
        QVERIFY(after != before);
        QCOMPARE(Form2->UndoListAction->text(), "Undo " + step);

        runSteps({"undo"});
        QCOMPARE(listState(), before);
        // Enter replaces a selected line, so a selection left over from the undone change could
        // turn the next typed track into a replacement.
        QCOMPARE(selectedRow(), -1);
        runSteps({"redo"});
        QCOMPARE(listState(), after);
        // Undoing again after Redo shows that the step survives the round trip. It also leaves a
        // step waiting to be redone, which the last check of this test needs.
        runSteps({"undo"});
        QCOMPARE(listState(), before);

        // Numbered on from the list as it was.
        runSteps({"add Next"});
        // Three tracks are back, so the next is number 4. Had the count stayed at 0 after "clear",
        // the line would be "1. Next".
        QCOMPARE(Form2->trackLines().last(), "4. Next");
        // A new change drops the steps that were undone, as QUndoStack does on a push, so nothing
        // is left to redo.
        QVERIFY(!Form2->RedoListAction->isEnabled());
    }

    // Step by step back to the empty list, and forward again.
    void stepsUndoInTurn()
    {
        const QStringList steps = {"add A", "add B", "select 0", "down", "replace 0 Bee", "clear"};
        // The states are: empty, A, A B, B A, Bee A, empty. Each is compared only with the one
        // before it, so the empty list counts both at the start and at the end.
        QList<ListState> states = {listState()};
        for (const QString &step : steps) {
            runSteps({step});
            if (listState() != states.last())
                states << listState();
        }
        QCOMPARE(states.size(), 6); // "select 0" changes nothing to undo
        // The list already stands at the last state, index 5, so the walk starts at index 4 and
        // takes five undos down to index 0.
        for (int i = states.size() - 2; i >= 0; --i) {
            runSteps({"undo"});
            QCOMPARE(listState(), states[i]);
        }
        // Five undos must use up the whole stack. A step that changed nothing would still be
        // waiting here and keep the action enabled.
        QVERIFY(!Form2->UndoListAction->isEnabled());
        for (int i = 1; i < states.size(); ++i) {
            runSteps({"redo"});
            QCOMPARE(listState(), states[i]);
        }
    }

    // Only changes are steps: an insert that leaves the line as it was is none.
    void unchangedLineIsNoStep()
    {
        runSteps({"add A", "select 0", "insert"});
        // The one step is "add A". A second would give the user an Undo that seems to do nothing.
        QCOMPARE(Form2->UndoStack->count(), 1);
    }

    // The list's menu and the main window's Edit menu undo the same steps; from the main
    // window, the preview shows the list as the step left it.
    void otherWaysIn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("list menu") << "list menu";
        QTest::newRow("Edit menu") << "Edit menu";
    }
    void otherWaysIn()
    {
        QFETCH(QString, way);
        // init() has shown this window, but here button3 must open it as a modal dialog.
        Form2->hide();
        enterTracks({"A", "B"});
        const QImage twoLines = bitmapOf(Form1->Image1);
        QVERIFY(whileModal([] { Form1->button3->click(); },
                           [](QWidget *) {
                               // Two of these are changes, the adding of C and the removal of A;
                               // the selection is none. That is why two undos below lead back to A
                               // and B.
                               runSteps({"add C", "select 0", "remove"});
                           }));
        QCOMPARE(Form2->trackLines(), (QStringList{"1. B", "2. C"}));
        QCOMPARE(Form1->UndoAction->text(), "&Undo Remove Track");

        // Whichever window's actions are used, the checks on the main window's Redo at the end
        // must hold, which shows that both menus work on one history.
        QAction *undo = way == "list menu" ? Form2->UndoListAction : Form1->UndoAction;
        QAction *redo = way == "list menu" ? Form2->RedoListAction : Form1->RedoAction;
        undo->trigger();
        undo->trigger();
        QCOMPARE(Form2->trackLines(), (QStringList{"1. A", "2. B"}));
        QCOMPARE(TrackCount, 2);
        if (way == "Edit menu")
            QCOMPARE(bitmapOf(Form1->Image1), twoLines);
        // This redoes only the adding of C. The removal still waits, so Redo stays enabled and
        // names it.
        redo->trigger();
        QCOMPARE(Form2->trackLines(), (QStringList{"1. A", "2. B", "3. C"}));
        QVERIFY(Form1->RedoAction->isEnabled());
        QCOMPARE(Form1->RedoAction->text(), "&Redo Remove Track");
    }

    // Ctrl+Z in a field undoes the typing there and leaves the list alone.
    void fieldsKeepTheirOwnUndo()
    {
        // Gives the list a step to lose: if Ctrl+Z reached the list instead of the field, this
        // track would vanish.
        runSteps({"add A"});
        Form2->Edit3->setFocus();
        // With everything selected, the typing replaces the field's starting text, and one Ctrl+Z
        // is expected to bring that text back whole.
        Form2->Edit3->selectAll();
        QTest::keyClicks(Form2->Edit3, "Typed");
        QTest::keyClick(Form2->Edit3, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Form2->Edit3->text(), "<Type in name of the artist here>");
        QCOMPARE(Form2->trackLines(), QStringList{"1. A"});
    }

    // A long list is not rebuilt for one step: the lines that did not change are the very
    // same items.
    void longListKeepsItsItems()
    {
        QStringList tracks;
        for (int i = 0; i < 5000; ++i)
            tracks << QStringLiteral("Song %1").arg(i);
        Form2->appendDraft({tracks, std::nullopt, std::nullopt});
        // Kept only to compare addresses: a rebuilt list would hold new items. The count goes
        // 5000, 5001, 5000, 5001 through the three steps below.
        QListWidgetItem *first = Form2->ListBox1->item(0);
        runSteps({"add Last", "undo", "redo"});
        QCOMPARE(Form2->ListBox1->item(0), first);
        QCOMPARE(TrackCount, 5001);
        QCOMPARE(Form2->trackLines().last(), "5001. Last");
    }

    // Every kind of change to the cover is one step of the one undo, named in the Edit menu:
    // Undo gives back what the step changed and nothing else, Redo gives the change back, and
    // the preview shows each at once.
    void everyKindOfChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("step");
        QTest::newRow("the artist, once its field is left") << "artist"
                                                            << "Edit Artist";
        QTest::newRow("the title, once its field is left") << "title"
                                                           << "Edit Title";
        QTest::newRow("the face") << "face"
                                  << "Change Font";
        QTest::newRow("Center") << "center"
                                << "Center";
        QTest::newRow("Left after Center") << "left"
                                           << "Align Left";
        QTest::newRow("the spine box") << "spines"
                                       << "Turn Spine Text";
        QTest::newRow("a picture set") << "set picture"
                                       << "Set Front Picture";
        QTest::newRow("the picture removed") << "remove picture"
                                             << "Remove Front Picture";
        QTest::newRow("an import") << "import"
                                   << "Add Tracks";
        QTest::newRow("a list change") << "list"
                                       << "Remove Track";
    }
    void everyKindOfChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, step);
        Form2->hide();
        enterTracks({"A", "B"});
        const CoverPicture picture = pictures::picture(pictures::quadrants({40, 30}));
        // Some rows need a starting point that differs from the blank cover: a picture to remove,
        // or centered text to align left. It is set before the snapshots are taken; otherwise the
        // change would change nothing, or Undo would be measured against the wrong cover.
        if (change == "remove picture")
            Form1->setFrontPicture(picture);
        if (change == "left")
            Form1->BitBtn1Click();
        const Cover before = Form1->cover();
        const QImage backBefore = bitmapOf(Form1->Image1);
        const QImage frontBefore = bitmapOf(Form1->Image4);

        if (change == "artist" || change == "title") {
            QVERIFY(whileModal([] { Form1->button3->click(); },
                               [&](QWidget *) {
                                   QLineEdit *field =
                                       change == "artist" ? Form2->Edit3 : Form2->Edit2;
                                   const QString lastStep = Form1->UndoAction->text();
                                   field->setFocus();
                                   field->selectAll();
                                   QTest::keyClicks(field, "Typed");
                                   // Still typing: no step yet.
                                   QCOMPARE(Form1->UndoAction->text(), lastStep);
                                   // Moving the focus to the list ends the edit, and only then
                                   // does the typing become one step.
                                   Form2->ListBox1->setFocus();
                               }));
        } else if (change == "face") {
            // A function takes the place of the font dialog, so the action gets its answer at once
            // and no modal window has to be driven.
            Form1->FontDialog1.setChooser(
                [](const QFont &, QWidget *) { return QFont("Liberation Serif"); });
            Form1->FontAction->trigger();
        } else if (change == "center") {
            Form1->CenterAction->trigger();
        } else if (change == "left") {
            Form1->LeftAction->trigger();
        } else if (change == "spines") {
            Form1->CheckBox1->click();
        } else if (change == "set picture") {
            Form1->setFrontPicture(picture);
        } else if (change == "remove picture") {
            Form1->RemovePictureAction->trigger();
        } else if (change == "import") {
            Windows::importAndDraw({writeFile("more.txt", "Four\nFive\n")});
        } else if (change == "list") {
            QVERIFY(whileModal([] { Form1->button3->click(); },
                               [](QWidget *) {
                                   runSteps({"select 0", "remove"});
                               }));
        }
        QCOMPARE(m_reports, QStringList());
        const Cover after = Form1->cover();
        QVERIFY(after != before);
        const QImage backAfter = bitmapOf(Form1->Image1);
        const QImage frontAfter = bitmapOf(Form1->Image4);
        QCOMPARE(Form1->UndoAction->text(), "&Undo " + step);

        Form1->UndoAction->trigger();
        // The whole cover is compared, so a step that gives back too little fails, and so does one
        // that also resets something it had not changed.
        QCOMPARE(Form1->cover(), before);
        QCOMPARE(bitmapOf(Form1->Image1), backBefore);
        QCOMPARE(bitmapOf(Form1->Image4), frontBefore);
        QCOMPARE(Form1->RedoAction->text(), "&Redo " + step);
        Form1->RedoAction->trigger();
        QCOMPARE(Form1->cover(), after);
        QCOMPARE(bitmapOf(Form1->Image1), backAfter);
        QCOMPARE(bitmapOf(Form1->Image4), frontAfter);
    }

    // Tried as a new user would: a tagged album with its picture, Remove Front Picture, Ctrl+Z.
    // The picture comes back on the front card; the track list stays as it was.
    void ctrlZAfterRemovingThePictureBringsItBack()
    {
        Form2->hide();
        QStringList tracks;
        for (int i = 1; i <= 12; ++i)
            tracks << QStringLiteral("Song %1").arg(i);
        CoverDraft album{tracks, "Album Artist", "Album Title"};
        QTemporaryDir folder;
        QFile picture(folder.filePath("cover.jpg"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(pictures::encoded(pictures::quadrants({40, 30}), "jpeg"));
        // Closed before the import, so that the whole picture is on disk when the folder is
        // searched for it.
        picture.close();
        album.pictureSources = {folder.path()};
        Windows::appendToEditor(album);
        Form1->drawPreview();
        Form1->enableToolbar();
        Form1->TabbedNotebook1->setCurrentIndex(1);
        // The later compare is with the card as drawn from the jpeg, not with the source picture,
        // since jpeg does not keep pixels exactly.
        const QImage withPicture = bitmapOf(Form1->Image4);
        Form1->RemovePictureAction->trigger();
        QVERIFY(bitmapOf(Form1->Image4) != withPicture);

        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Form1->cover().picture.has_value());
        QCOMPARE(bitmapOf(Form1->Image4), withPicture);
        QCOMPARE(Form2->trackLines().size(), 12);
        // With the removal undone, the next step is the whole album: tracks, names and picture
        // came in as one.
        QCOMPARE(Form1->UndoAction->text(), "&Undo Add Tracks");
    }

    // A cover put in place whole starts a history of its own: nothing undoes it, so no undo
    // leaves a file's name on a cover the file does not hold, and Ctrl+Z then Ctrl+S leaves the
    // file as it was. A change after it undoes back to it, unchanged.
    void aWholeCoverStartsAfresh_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Open Cover") << "open";
        QTest::newRow("a drop") << "drop";
        QTest::newRow("the command line at start") << "command line";
        QTest::newRow("a restored copy") << "restore";
        QTest::newRow("New") << "new";
    }
    void aWholeCoverStartsAfresh()
    {
        QFETCH(QString, way);
        Form2->hide();
        const QString path = m_dir.filePath("saved.quirewell");
        const Cover saved = {
            {"1. Saved", "2. Kept"}, "Saved Artist", "Saved Title", "", false, true};
        writeCoverFile(path, saved);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        // Unsaved tracks give the other ways something to replace, and a history that must not
        // outlive the new cover.
        if (way != "command line")
            enterTracks({"A", "B"});

        // Runs inside answerMessageBox(), which presses the button for any question that comes up.
        // A QVERIFY failing in here leaves only the lambda, not the test.
        const auto putInPlace = [&] {
            if (way == "open") {
                QVERIFY(whileModal([] { QTest::keyClick(Form1, Qt::Key_O, Qt::ControlModifier); },
                                   [&](QWidget *modal) { chooseFile(modal, path); }));
            } else if (way == "drop") {
                dropFiles(Form1, {path});
            } else if (way == "command line") {
                Windows::startWith({path}, {});
            } else if (way == "restore") {
                QDir().mkpath(RecoveryCopy::folder());
                // Written without notes of a file, so the restored cover has no file name. Like a
                // new cover, it is left out of the Ctrl+S check below.
                writeCoverFile(RecoveryCopy::folder() + "/copy-7-7.quirewell", saved);
                Form1->offerRecovery();
            } else {
                QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
            }
        };
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        answerMessageBox(putInPlace, way == "restore" ? "Restore" : "Discard");
        QCOMPARE(m_reports, QStringList());
        const Cover put = Form1->cover();
        QCOMPARE(put, way == "new" ? CoverModel::blank() : saved);
        QVERIFY(!Form1->UndoAction->isEnabled());
        QVERIFY(!Form2->UndoListAction->isEnabled());

        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
        if (way != "new" && way != "restore") {
            // The cover knows its file, so saving must open no dialog, and the file must hold the
            // same bytes afterwards.
            QVERIFY(!whileModal([] { QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier); }));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
            file.close();
        }
        QCOMPARE(Form1->cover(), put);

        Form1->CenterAction->trigger();
        QVERIFY(Form1->cover() != put);
        QCOMPARE(Form1->UndoAction->text(), "&Undo Center");
        Form1->UndoAction->trigger();
        QCOMPARE(Form1->cover(), put);
        // One undo uses up the history: the whole cover is its floor.
        QVERIFY(!Form1->UndoAction->isEnabled());
        // Restored, the cover differs from what its file would hold until it is saved.
        QTRY_COMPARE(Form1->isWindowModified(), way == "restore");
    }

private:
    // Stops the program with qFatal() because QVERIFY returns without a value and cannot be used
    // in a function that returns a path. A file of the same name from an earlier row is
    // overwritten.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Goes through the system clipboard and a real Ctrl+V in the track field, the way a user's
    // paste arrives.
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        Form2->Edit1->setFocus();
        QTest::keyClick(Form2->Edit1, Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<ProgramRun> m_run;
    QStringList m_reports;
    QTemporaryDir m_dir;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestUndo)
#include "tst_windows_undo.moc"
