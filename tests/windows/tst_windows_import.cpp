// Imports through the real windows: drafts appended to the editor, paste of several lines,
// the list's menu (remove, move, clear, with renumbering), drops on both windows, and
// failures that leave everything as it was.

#include "AudioFixtures.h"
#include "ByteNamedFiles.h"
#include "EditorSteps.h"
#include "ErrorReports.h"
#include "Locales.h"
#include "PictureFixture.h"
#include "ProgramRun.h"
#include "ScriptFixtures.h"

#include "app/CommandLine.h"
#include "cover/CoverFile.h"
#include "gui/CoverDocument.h"
#include "gui/Windows.h"
#include "import/CoverDraft.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Brings tracks in from outside the editor, as drafts, pastes, dropped files, dialog choices and
// command lines, and checks the list, the fields, the previews and the messages that result. Many
// sources are written into a temporary directory by writeFile(), which stops the whole program if
// it cannot, so a lacking fixture is not mistaken for a failed import. init() directs the
// program's messages into two lists, m_reports for failures and m_notices for what the user is
// merely told. Tests read both beside Form1, Form2 and globals such as TrackCount, and those that
// need a closed editor hide it first.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// PERFORMER and TITLE before the first TRACK describe the disc and fill the artist and title
// fields; a TITLE after a TRACK names that track. One import therefore gives two lines.
const QByteArray CueSheet = "PERFORMER \"Cue Band\"\nTITLE \"Cue Album\"\nFILE \"a.wav\" WAVE\n"
                            "TRACK 01 AUDIO\nTITLE \"Cued One\"\nINDEX 01 00:00:00\n"
                            "TRACK 02 AUDIO\nTITLE \"Cued Two\"\nINDEX 01 03:00:00\n";

} // namespace

// Steps count rows from 0 while the lines are numbered from 1, so "select 0" picks "1. A". The
// object lives through all tests; only what init() and cleanup() handle is renewed in between.
class TestImportWindows : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_run = std::make_unique<ProgramRun>();
        // Tests expect both lists to start empty although the object is reused and nothing in this
        // class clears them, so that falls to the helpers.
        catchErrorReports(m_reports);
        catchNotices(m_notices);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }
    void cleanup()
    {
        // Undoes init() in reverse: the messages are released while the run they belong to still
        // exists.
        releaseErrorReports();
        m_run.reset();
    }

    // A draft goes in as numbered appends after what is there, whatever is selected, and
    // leaves what is being typed in the entry field.
    void appendDraft_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");

        QTest::newRow("into an empty list")
            << QStringList{} << QStringList{"1. X", "2. Y"} << "Band"
            << "Album";
        // A typed insert would overwrite the selected row 0 here; a draft must leave A alone and
        // go in as 3 and 4.
        QTest::newRow("after typed lines, one selected")
            << QStringList{"add A", "add B", "select 0"}
            << QStringList{"1. A", "2. B", "3. X", "4. Y"} << "Band"
            << "Album";
        QTest::newRow("after a replaced line") << QStringList{"add A", "replace 0 Mine"}
                                               << QStringList{"Mine", "2. X", "3. Y"} << "Band"
                                               << "Album";
    }
    void appendDraft()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(QString, artist);
        QFETCH(QString, title);

        runSteps(steps);
        // Set after the steps, because "select 0" would copy its line over the text.
        Form2->Edit1->setText(QStringLiteral("half-typed"));
        Form2->appendDraft({{"X", "Y"}, QString("Band"), QString("Album")});
        QCOMPARE(Form2->trackLines(), lines);
        QCOMPARE(TrackCount, lines.size());
        QCOMPARE(Form2->Edit3->text(), artist);
        QCOMPARE(Form2->Edit2->text(), title);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("half-typed"));
        // The append also drops the selection, which the Enter below relies on: with row 0 still
        // selected it would overwrite that line instead of adding one.
        QCOMPARE(selectedRow(), -1);
        QVERIFY(Form2->Button1->isEnabled());

        // The next Enter appends after them, numbered on.
        QTest::keyClick(Form2->Edit1, Qt::Key_Return);
        // For the empty start this is "3. half-typed": two drafted lines, then the entry as the
        // third.
        QCOMPARE(Form2->trackLines().last(),
                 QStringLiteral("%1. half-typed").arg(lines.size() + 1));
    }

    // An import fills the artist and the title only where the user has typed nothing.
    void importKeepsWhatTheUserTyped_data()
    {
        QTest::addColumn<QString>("artistField");
        QTest::addColumn<QString>("titleField");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        const QString initialArtist = "<Type in name of the artist here>";
        const QString initialTitle = "<Type in title here>";
        QTest::newRow("initial texts") << initialArtist << initialTitle << "Band"
                                       << "Album";
        // An emptied field counts as untouched, the same as one that still shows its initial text.
        QTest::newRow("emptied") << ""
                                 << ""
                                 << "Band"
                                 << "Album";
        QTest::newRow("artist typed") << "Mine" << initialTitle << "Mine"
                                      << "Album";
        QTest::newRow("title typed") << initialArtist << "My Title"
                                     << "Band"
                                     << "My Title";
        QTest::newRow("both typed") << "Mine"
                                    << "My Title"
                                    << "Mine"
                                    << "My Title";
        // Only the exact initial text gives way. With anything added to it the field is the
        // user's, although it still begins with the placeholder.
        QTest::newRow("initial text with more typed")
            << initialArtist + " and more" << initialTitle << initialArtist + " and more"
            << "Album";
    }
    void importKeepsWhatTheUserTyped()
    {
        QFETCH(QString, artistField);
        QFETCH(QString, titleField);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        Form2->Edit3->setText(artistField);
        Form2->Edit2->setText(titleField);
        QTemporaryDir dir;
        // The sheet's only track has no TITLE, so its line takes the name of a.wav without the
        // ending: "1. a". The TITLE above FILE belongs to the album.
        dropFiles(Form2, {writeFile(dir, "disc.cue",
                                    "PERFORMER \"Band\"\nTITLE \"Album\"\nFILE \"a.wav\" "
                                    "WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n")});
        QCOMPARE(Form2->trackLines(), QStringList{"1. a"});
        QCOMPARE(Form2->Edit3->text(), artist);
        QCOMPARE(Form2->Edit2->text(), title);
    }

    void draftWithoutArtistOrTitleKeepsTheFields()
    {
        Form2->Edit3->setText(QStringLiteral("Typed Artist"));
        // Here std::nullopt stands for a source that gave no value, so neither field is touched:
        // the typed artist stays, and the title keeps even its initial text.
        Form2->appendDraft({{"X"}, std::nullopt, std::nullopt});
        QCOMPARE(Form2->Edit3->text(), QStringLiteral("Typed Artist"));
        QCOMPARE(Form2->Edit2->text(), QStringLiteral("<Type in title here>"));
    }

    void pasteIntoTheEntryField_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("entry");
        // Both kinds of line end are split, the blank line is dropped, and "01 - ", "2) " and
        // outer spaces are taken off, so that "01 - First" becomes "2. First" behind the existing
        // A. The field keeps what was typed.
        QTest::newRow("several lines, numbered or not, blanks between")
            << "01 - First\r\n\r\n2) Second\n  Third  \n"
            << QStringList{"1. A", "2. First", "3. Second", "4. Third"} << "typed";
        QTest::newRow("one line: pasted into the field")
            << "Just one" << QStringList{"1. A"} << "typedJust one";
    }
    void pasteIntoTheEntryField()
    {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, lines);
        QFETCH(QString, entry);

        runSteps({"add A"});
        QTest::keyClicks(Form2->Edit1, QStringLiteral("typed"));
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(Form2->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Form2->trackLines(), lines);
        QCOMPARE(TrackCount, lines.size());
        QCOMPARE(Form2->Edit1->text(), entry);
    }

    // Removing and moving renumber every line that starts with a number and ". "; lines the
    // user wrote otherwise keep their text. Moves keep the moved line selected.
    void removeMoveClear_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");

        const QStringList abcd = {"add A", "add B", "add C", "add D"};
        // C and D move up one place and trade 3 and 4 for 2 and 3. The selection ends with the
        // removed line, hence -1.
        QTest::newRow("remove the second line") << abcd + QStringList{"select 1", "remove"}
                                                << QStringList{"1. A", "2. C", "3. D"} << -1;
        QTest::newRow("Delete removes the last line") << abcd + QStringList{"select 3", "delete"}
                                                      << QStringList{"1. A", "2. B", "3. C"} << -1;
        // "3.Sea" lacks the space after its dot and "Bee" has no number, so both stay as they are;
        // D, now on the third line, goes from 4 to 3.
        QTest::newRow("a line the user wrote keeps its text")
            << abcd + QStringList{"replace 1 Bee", "replace 2 3.Sea", "select 0", "remove"}
            << QStringList{"Bee", "3.Sea", "3. D"} << -1;
        QTest::newRow("move up") << abcd + QStringList{"select 2", "up"}
                                 << QStringList{"1. A", "2. C", "3. B", "4. D"} << 1;
        // D climbs from row 3 to row 1. The second step works only because the selection moves
        // along with the line.
        QTest::newRow("Alt+Up twice") << abcd + QStringList{"select 3", "alt+up", "alt+up"}
                                      << QStringList{"1. A", "2. D", "3. B", "4. C"} << 1;
        QTest::newRow("move down, then Alt+Down")
            << abcd + QStringList{"select 0", "down", "alt+down"}
            << QStringList{"1. B", "2. C", "3. A", "4. D"} << 2;
        // The selection must stay too, so that pressing once too often does not lose hold of the
        // line.
        QTest::newRow("up from the top does nothing")
            << abcd + QStringList{"select 0", "up", "alt+up"}
            << QStringList{"1. A", "2. B", "3. C", "4. D"} << 0;
        QTest::newRow("down from the bottom does nothing")
            << abcd + QStringList{"select 3", "down"} << QStringList{"1. A", "2. B", "3. C", "4. D"}
            << 3;
        QTest::newRow("remove with nothing selected does nothing")
            << abcd + QStringList{"remove", "delete"} << QStringList{"1. A", "2. B", "3. C", "4. D"}
            << -1;
        QTest::newRow("clear, then type again")
            << abcd + QStringList{"select 1", "clear", "add E"} << QStringList{"1. E"} << -1;
    }
    void removeMoveClear()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(int, selected);

        runSteps(steps);
        QCOMPARE(Form2->trackLines(), lines);
        QCOMPARE(TrackCount, lines.size());
        // selectedRow() is -1 when no line is selected; the lookup below is skipped then, as it
        // would index outside the list.
        QCOMPARE(selectedRow(), selected);
        // The entry field holds the selected line, as a selection by hand leaves it.
        if (selected >= 0)
            QCOMPARE(Form2->Edit1->text(), lines[selected]);
    }

    // A removed line's width must not outlive it: the next redraw measures the lines there are.
    void redrawAfterRemovingTheWidestLine_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("remove the last") << QStringList{"select 2", "remove"};
        QTest::newRow("clear, then a shorter list") << QStringList{"clear", "add Short"};
    }
    void redrawAfterRemovingTheWidestLine()
    {
        QFETCH(QStringList, steps);
        // The widest line is row 2, the one that "select 2" picks for removal. The first draw
        // measures it, so a maximum carried over to the second draw would stay too large.
        runSteps({"add A", "add B", "add A much longer third line than the others"});
        Form2->drawPreview();
        runSteps(steps);
        Form2->drawPreview();
        QCOMPARE(m_reports, QStringList());
        int widest = 0;
        // Measured afresh on the canvas of Image1, from the lines that are left, so the expected
        // width does not depend on fixed font metrics.
        for (const QString &line : Form2->trackLines())
            widest = std::max(widest, Form1->Image1->canvas().textWidth(line));
        QCOMPARE(WidestWidth, widest);
    }

    void removingLeavesTheEntryFieldAlone()
    {
        runSteps({"add A", "add B", "select 0"});
        // Replaces the "1. A" that the selection copied in, so the check can tell an untouched
        // field from one refilled or emptied by the removal.
        Form2->Edit1->setText(QStringLiteral("edited"));
        runSteps({"delete"});
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("edited"));
        QCOMPARE(Form2->trackLines(), QStringList{"1. B"});
    }

    void menuEntriesFollowTheSelection()
    {
        // With this policy Qt builds the context menu from the widget's actions(), so the list
        // read below is the menu the user gets.
        QCOMPARE(Form2->ListBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList texts;
        for (QAction *action : Form2->ListBox1->actions())
            if (!action->isSeparator())
                texts << action->text();
        QCOMPARE(texts, (QStringList{"Undo", "Redo", "Add Tracks from File\u2026", "Remove Track",
                                     "Move Up", "Move Down", "Clear List", "Set Length\u2026",
                                     "Remove Length", "Insert Disc Heading"}));
        const auto enabled = [] {
            return QList<bool>{Form2->RemoveTrackAction->isEnabled(),
                               Form2->MoveUpAction->isEnabled(), Form2->MoveDownAction->isEnabled(),
                               Form2->ClearListAction->isEnabled()};
        };
        QCOMPARE(enabled(), (QList<bool>{false, false, false, false}));
        runSteps({"add A", "add B"});
        QCOMPARE(enabled(), (QList<bool>{false, false, false, true}));
        runSteps({"select 0"});
        // Row 0 cannot go up. After "down" the same line is the second of two, still selected, and
        // cannot go further down.
        QCOMPARE(enabled(), (QList<bool>{true, false, true, true}));
        runSteps({"down"});
        QCOMPARE(enabled(), (QList<bool>{true, true, false, true}));
    }

    // A source that cannot be read is reported once, by name, and changes nothing at all.
    void failedImportChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Empty content tells the test not to write the file at all, which is how the missing one
        // stays missing.
        QTest::newRow("missing") << "missing.cue" << QByteArray();
        QTest::newRow("garbage cue sheet") << "garbage.cue" << QByteArray("\x01\x02{{{\n");
        // A list file with nothing but blank lines has no tracks, and that counts as a failure,
        // not as an import of none.
        QTest::newRow("empty list") << "empty.txt" << QByteArray("\n\n");
    }
    void failedImportChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = content.isEmpty() ? dir.filePath(name) : writeFile(dir, name, content);
        const QString good = writeFile(dir, "good.txt", "1. Good\n");

        runSteps({"add A", "add B", "select 1"});
        const QStringList lines = Form2->trackLines();
        const QString artist = Form2->Edit3->text(), title = Form2->Edit2->text();

        // The good file first: nothing of it may come in either.
        dropFiles(Form2, {good, path});
        // The main window would also draw the preview after a good import, so the blank card and
        // the disabled button4 checked below matter most for this drop.
        dropFiles(Form1, {good, path});
        QCOMPARE(m_reports.size(), 2);
        QVERIFY2(m_reports[0].contains(name), qPrintable(m_reports[0]));
        QCOMPARE(Form2->trackLines(), lines);
        QCOMPARE(TrackCount, 2);
        QCOMPARE(Form2->Edit3->text(), artist);
        QCOMPARE(Form2->Edit2->text(), title);
        // A successful append clears the selection, so row 1 still being selected shows that none
        // took place.
        QCOMPARE(selectedRow(), 1);
        QVERIFY(isBlankCard(bitmapOf(Form1->Image1)));
        QVERIFY(!Form1->button4->isEnabled());
    }

    // Read in part: imported, and said how much was left out.
    void cutImportIsImportedAndSaid()
    {
        QTemporaryDir dir;
        QByteArray lines;
        // 10005 lines against a limit of 10,000 leave the 5 that the notice counts.
        for (int i = 0; i < 10005; ++i)
            lines += QByteArray::number(i) + ". Song\n";
        dropFiles(Form2, {writeFile(dir, "long.txt", lines)});
        QCOMPARE(TrackCount, 10000);
        QCOMPARE(Form2->ListBox1->count(), 10000);
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(m_notices, QStringList{"Imported 10,000 tracks; 5 lines past the limit were left "
                                        "out."});
    }

    // A partial import is a notice, with a warning rather than the error report's stop.
    void partialImportSaysWhatWasSkipped_data()
    {
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("tracksLeftOut");
        QTest::addColumn<QString>("said");
        QTest::newRow("one file") << 1 << 0 << "Imported 1 track; 1 file could not be read.";
        QTest::newRow("several, and cut")
            << 3 << 2000
            << "Imported 1 track; 3 files could not be read; 2,000 lines past the limit were "
               "left out.";
        // Empty text stands for no notice at all, not for a notice without words.
        QTest::newRow("all read") << 0 << 0 << "";
    }
    void partialImportSaysWhatWasSkipped()
    {
        QFETCH(int, skipped);
        QFETCH(int, tracksLeftOut);
        QFETCH(QString, said);
        // The fourth value counts the files that could not be read and the fifth says whether
        // lines were cut. How many is set separately, and the notice's "2,000 lines" comes from
        // that.
        CoverDraft draft{{"X"}, std::nullopt, std::nullopt, skipped, tracksLeftOut > 0};
        draft.tracksLeftOut = tracksLeftOut;
        Windows::appendToEditor(draft);
        QCOMPARE(Form2->trackLines(), QStringList{"1. X"});
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(m_notices, said.isEmpty() ? QStringList() : QStringList{said});
    }

    // A drop on the editor only fills it; on the main window it also draws the preview as
    // "Continue" does and enables the toolbar.
    void dropOnTheEditorFillsIt()
    {
        QTemporaryDir dir;
        const QString sheet = writeFile(dir, "disc.cue", CueSheet);

        runSteps({"add Typed"});
        dropFiles(Form2->ListBox1->viewport(), {sheet});
        // A QLineEdit takes dropped text by itself, so without the editor's own handling the
        // file's URL could land in the field. It must still read "Cue Band" from the first drop.
        dropFiles(Form2->Edit3, {sheet});
        QCOMPARE(Form2->trackLines(), (QStringList{"1. Typed", "2. Cued One", "3. Cued Two",
                                                   "4. Cued One", "5. Cued Two"}));
        QCOMPARE(Form2->Edit3->text(), QStringLiteral("Cue Band"));
        QCOMPARE(Form2->Edit2->text(), QStringLiteral("Cue Album"));
        QVERIFY(m_reports.isEmpty());
        QVERIFY(isBlankCard(bitmapOf(Form1->Image1)));
    }

    void dropOnTheMainWindowDrawsThePreview()
    {
        Form2->hide();
        QTemporaryDir dir;
        const QString sheet = writeFile(dir, "disc.cue", CueSheet);

        dropFiles(Form1, {sheet});
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(Form2->trackLines(), (QStringList{"1. Cued One", "2. Cued Two"}));
        QCOMPARE(TrackCount, 2);
        QCOMPARE(Artist, QStringLiteral("Cue Band"));
        QCOMPARE(Title, QStringLiteral("Cue Album"));
        for (PreviewImage *card : {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4})
            QVERIFY(!inkInside(bitmapOf(card)).isNull());
        for (QWidget *button : {Form1->Button1, Form1->BitBtn2, Form1->BitBtn1, Form1->button4})
            QVERIFY(button->isEnabled());
        QVERIFY(!Form2->isVisible());
    }

    // "Add Tracks from File…" takes files, and a folder chosen as it stands.
    void addTracksFromFile()
    {
        QTemporaryDir dir;
        const QString list = writeFile(dir, "list.txt", "1. From the dialog\n");
        QDir(dir.path()).mkdir("folder");
        const auto choose = [](const QString &path) {
            return whileModal([] { Form2->AddTracksAction->trigger(); },
                              [&](QWidget *modal) {
                                  auto *dialog = qobject_cast<QFileDialog *>(modal);
                                  QVERIFY(dialog);
                                  // Typed into its name field, as a user would.
                                  auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
                                  // This fails if the dialog is a native one: "fileNameEdit" is a
                                  // child of Qt's own file dialog.
                                  QVERIFY(name);
                                  name->setText(path);
                                  // QFileDialog declares accept() protected, QDialog public. The
                                  // cast makes the call legal, and being virtual it still runs the
                                  // file dialog's version.
                                  static_cast<QDialog *>(dialog)->accept();
                              });
        };
        QVERIFY(choose(list));
        QCOMPARE(Form2->trackLines(), QStringList{"1. From the dialog"});
        // The folder holds no audio: the report names it, so the dialog gave the folder.
        QVERIFY(choose(dir.filePath("folder")));
        QCOMPARE(m_reports.size(), 1);
        // The closing quote pins the end of the path: a report naming a file inside the folder
        // would not match.
        QVERIFY2(m_reports[0].contains(dir.filePath("folder") + '"'), qPrintable(m_reports[0]));
        QCOMPARE(TrackCount, 1);
    }

    // A sheet whose encoding the guess gets wrong: the dialog names the guess and reads the
    // first lines back in the encoding picked, and the import takes that one.
    void addTracksInAChosenEncoding_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("title");
        QTest::newRow("GBK") << scripts::GbkSheet << "Chinese, simplified (GBK, GB18030)"
                             << scripts::GbkTitle;
        QTest::newRow("Big5") << scripts::Big5Sheet << "Chinese, traditional (Big5)"
                              << scripts::Big5Title;
    }
    void addTracksInAChosenEncoding()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, encoding);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString path = writeFile(dir, "short.cue", sheet);
        // Collected in the callback and checked after it: a failed QVERIFY inside a lambda only
        // leaves the lambda.
        QString guessed, before, after;
        QVERIFY(whileModal([] { Form2->AddTracksAction->trigger(); },
                           [&](QWidget *modal) {
                               auto *name = modal->findChild<QLineEdit *>("fileNameEdit");
                               auto *box = modal->findChild<QComboBox *>("encodingBox");
                               auto *lines = modal->findChild<QPlainTextEdit *>("encodingPreview");
                               QVERIFY(name && box && lines);
                               name->setText(path);
                               // Entry 0 shows the guess. It is read right after setText(), with
                               // no event loop in between, so the dialog has to update the box and
                               // the preview at once.
                               guessed = box->itemText(0);
                               before = lines->toPlainText();
                               box->setCurrentIndex(box->findText(encoding));
                               after = lines->toPlainText();
                               static_cast<QDialog *>(modal)->accept();
                           }));
        QVERIFY2(guessed.startsWith("As the file shows: "), qPrintable(guessed));
        // Guards the row itself: were the guess right, picking an encoding would prove nothing.
        QVERIFY2(!before.contains(title), qPrintable(before));
        QVERIFY2(after.contains("TITLE \"" + title + "\""), qPrintable(after));
        QCOMPARE(Form2->trackLines(), QStringList{"1. " + title});
    }

    // What no installed face draws is told once, without stopping the user, and the preview
    // is drawn all the same.
    void charactersNoFaceDrawsAreToldOnce()
    {
        Form2->Edit2->setText("Album");
        Form2->Edit3->setText("Band");
        for (const QString &text : {QStringLiteral("Fine"), "Icon " + scripts::Undrawable}) {
            Form2->Edit1->setText(text);
            QTest::keyClick(Form2->Edit1, Qt::Key_Return);
        }
        Form2->Button1->click();
        QCOMPARE(m_notices.size(), 1);
        QVERIFY2(m_notices[0].contains("Track line 2") && m_notices[0].contains("U+E000"),
                 qPrintable(m_notices[0]));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!inkInside(bitmapOf(Form1->Image1)).isNull());
        // Drawn again, in the other alignment too: nothing new to tell.
        Form1->CenterAction->trigger();
        Form1->LeftAction->trigger();
        // Both alignments redraw the same texts, so the count staying at 1 shows that a character
        // already told is remembered between drawings.
        QCOMPARE(m_notices.size(), 1);
    }

    // quirewell FILE...: the program starts with the files in the editor and the preview drawn.
    void commandLineStartsWithTheFilesDrawn()
    {
        Form2->hide();
        QTemporaryDir dir;
        const QString sheet = writeFile(dir, "disc.cue", CueSheet);
        const QString list = writeFile(dir, "more.txt", "Track 3: Listed\n");

        CommandLine commandLine;
        // parse() takes the program's name as the first item, as in argv; the files start after
        // it.
        QVERIFY(commandLine.parser().parse({"quirewell", sheet, list}));
        openCommandLinePaths(commandLine.paths());
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(Form2->trackLines(), (QStringList{"1. Cued One", "2. Cued Two", "3. Listed"}));
        QCOMPARE(Artist, QStringLiteral("Cue Band"));
        QVERIFY(!inkInside(bitmapOf(Form1->Image1)).isNull());
        QVERIFY(Form1->button4->isEnabled());

        // A file that is not there is reported, and the program goes on with what it has.
        QVERIFY(commandLine.parser().parse({"quirewell", dir.filePath("gone.cue")}));
        openCommandLinePaths(commandLine.paths());
        // With no readable file in the call this is a report; where others could be read,
        // commandLineTakesEveryFileItCan() expects a notice. The count of 3 shows that the second
        // parse() did not bring the earlier files in again.
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(m_reports[0].contains("gone.cue"));
        QCOMPARE(TrackCount, 3);
    }

    // quirewell FILE...: each file counts on its own. Those that can be read open, import and
    // draw; the others are named together in one notice.
    void commandLineTakesEveryFileItCan_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("file"); // the cover's file afterwards
        QTest::addColumn<QStringList>("named");
        QTest::newRow("an empty folder and a saved cover")
            << QStringList{"empty", "album12.quirewell"} << QStringList{"1. Saved"}
            << "album12.quirewell" << QStringList{"empty"};
        QTest::newRow("a damaged picture among them")
            << QStringList{"list.txt", "damaged.jpg"} << QStringList{"1. Listed"} << ""
            << QStringList{"damaged.jpg"};
        // The notice does not follow the order given: the damaged cover is told before the missing
        // cue sheet.
        QTest::newRow("a missing file and a damaged cover")
            << QStringList{"gone.cue", "list.txt", "damaged.quirewell"} << QStringList{"1. Listed"}
            << "" << QStringList{"damaged.quirewell", "gone.cue"};
    }
    void commandLineTakesEveryFileItCan()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, lines);
        QFETCH(QString, file);
        QFETCH(QStringList, named);
        Form2->hide();
        QTemporaryDir dir;
        // The whole set of files is made for each row, which then names only some of them;
        // gone.cue is the one not made.
        QDir(dir.path()).mkdir("empty");
        writeCoverFile(dir.filePath("album12.quirewell"), {.lines = {"1. Saved"}, .artist = "A"});
        writeFile(dir, "list.txt", "Listed\n");
        writeFile(dir, "damaged.quirewell", "{\"format\": \"quirewell-cover\",");
        const QByteArray jpeg = pictures::encoded(pictures::bands({64, 48}), "jpeg");
        // Half the bytes: the file still begins as a JPEG does, but its picture data stops midway.
        writeFile(dir, "damaged.jpg", jpeg.left(jpeg.size() / 2));
        QStringList paths;
        for (const QString &name : given)
            paths << dir.filePath(name);

        openCommandLinePaths(paths);
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(Form2->trackLines(), lines);
        QCOMPARE(Form1->document().shownName(), file);
        QVERIFY(!inkInside(bitmapOf(Form1->Image1)).isNull());
        QVERIFY(Form1->button4->isEnabled());
        QCOMPARE(m_notices.size(), 1);
        QStringList told = m_notices[0].split('\n');
        // One line for each file left out; the sizes must match before told[i] is used in the
        // loop.
        QCOMPARE(told.size(), named.size());
        for (int i = 0; i < named.size(); ++i)
            QVERIFY2(told[i].contains('"' + dir.filePath(named[i]) + '"'), qPrintable(told[i]));
    }

    // A folder with a file that cannot be read: the others are imported, and the notice names
    // it.
    void unreadableFilesAreNamed()
    {
        AudioFixtures audio;
        QVERIFY2(audio.make(), qPrintable(audio.error()));
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("album");
        for (const char *name : {"01 - Song 1.flac", "02 - Song 2.flac", "03 - Song 3.flac"})
            QVERIFY(audio.copy("flac", dir.filePath(QString("album/") + name)));
        // Cut to 300 bytes, the second file still has its name and ending but cannot be read as
        // audio.
        QVERIFY(QFile::resize(dir.filePath("album/02 - Song 2.flac"), 300));

        dropFiles(Form2, {dir.filePath("album")});
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(Form2->trackLines(), (QStringList{"1. 01 - Song 1", "2. 03 - Song 3"}));
        QCOMPARE(m_notices, QStringList{"Imported 2 tracks; 1 file could not be read: "
                                        "\u201c02 - Song 2.flac\u201d."});
    }

    // A file named in Latin-1, as old disks hold them, dropped or given at the start, in a UTF-8
    // and in a Latin-1 locale. A file manager's URL holds the name's bytes percent-encoded.
    void namesThatAreNotUtf8AreRead_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<bool>("dropped");
        for (const char *locale : {"C.UTF-8", "de_DE.ISO-8859-1"}) {
            QTest::addRow("dropped, %s", locale) << QByteArray(locale) << true;
            QTest::addRow("command line, %s", locale) << QByteArray(locale) << false;
        }
    }
    void namesThatAreNotUtf8AreRead()
    {
        QFETCH(QByteArray, locale);
        QFETCH(bool, dropped);
        QTemporaryDir locales;
        // Builds the Latin-1 locale into the temporary directory, so the test does not need it
        // installed; an empty string means success.
        const QString fault = compileLocale(locales.path(), "de_DE", "ISO-8859-1");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QByteArray locPath = qgetenv("LOCPATH");
        // Copied into a QByteArray, because the string setlocale() returns may be overwritten by
        // the next call.
        const QByteArray before = setlocale(LC_ALL, nullptr);
        // A guard, since a failing QVERIFY returns early and the next rows would inherit the
        // locale. Declared after locales, it runs before that directory is deleted.
        const auto restore = qScopeGuard([&] {
            setlocale(LC_ALL, before.constData());
            qputenv("LOCPATH", locPath);
        });
        // glibc looks for locales in LOCPATH, so it has to be set before setlocale().
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        QVERIFY(setlocale(LC_ALL, locale.constData()));
        QTemporaryDir dir;
        ByteNamedFiles made;
        // Byte e9 is é in Latin-1 and on its own not valid UTF-8, so the path stays in bytes; a
        // QString in the UTF-8 locale could not carry it unchanged.
        QByteArray list = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
        QVERIFY(made.write(list, "Latin One\n"));

        if (dropped) {
            dropUrls(Form2, {QUrl::fromEncoded("file://" + list.toPercentEncoding("/"))});
        } else {
            Form2->hide();
            CommandLine commandLine;
            // argv needs writable characters, so the name and the path live in arrays of their own
            // that outlast the calls.
            QByteArray program = "quirewell";
            char *argv[] = {program.data(), list.data()};
            // No value here means run() gives nothing to end the program with, so the start goes
            // on.
            QCOMPARE(commandLine.run(2, argv), std::nullopt);
            openCommandLine(commandLine);
        }
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(Form2->trackLines(), QStringList{"1. Latin One"});
    }

    // The options that describe the cover go over what the files give, as the user's own
    // changes: unsaved, and one step of undo.
    void commandLineOptionsAreUnsavedChanges()
    {
        Form2->hide();
        QTemporaryDir dir;
        const QString list = writeFile(dir, "list.txt", "Listed\n");
        const QString png =
            writeFile(dir, "front.png", pictures::encoded(pictures::bands({60, 40}), "png"));
        CommandLine commandLine;
        QVERIFY(commandLine.parser().parse({"quirewell", "--artist", "Given Artist", "--title",
                                            "Given Title", "--centered", "--font", "DejaVu Serif",
                                            "--swap-spines", "--picture", png, list}));
        openCommandLine(commandLine);
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(m_notices, QStringList());

        const Cover &cover = Form1->cover();
        QCOMPARE(cover.lines, QStringList{"1. Listed"});
        QCOMPARE(cover.artist, "Given Artist");
        QCOMPARE(cover.title, "Given Title");
        QCOMPARE(cover.fontName, "DejaVu Serif");
        QVERIFY(cover.centered && cover.swapSpines && cover.picture);
        QCOMPARE(Form2->Edit3->text(), "Given Artist");
        QVERIFY(Form1->CheckBox1->isChecked());
        QVERIFY(Form1->CenterAction->isChecked());
        QCOMPARE(Artist, "Given Artist"); // drawn with them
        QVERIFY(Centered);
        // Retried, as the flag may be set only once events are processed.
        QTRY_VERIFY(Form1->isWindowModified());

        // One undo takes back all the options together but leaves the line from list.txt, so the
        // options sit in a step of their own.
        Form1->UndoAction->trigger();
        QCOMPARE(Form1->cover().lines, QStringList{"1. Listed"});
        QVERIFY(!Form1->cover().centered && !Form1->cover().picture);
        QCOMPARE(Form2->Edit3->text(), "<Type in name of the artist here>");
    }

    // A picture the options name that cannot be read is told with the files; the rest is taken.
    void aDamagedPictureOptionIsNamed()
    {
        Form2->hide();
        QTemporaryDir dir;
        const QString list = writeFile(dir, "list.txt", "Listed\n");
        // Just the eight-byte signature of a PNG, so the file looks like a picture by name and
        // start but holds none.
        const QString damaged = writeFile(dir, "damaged.png", "\x89PNG\r\n\x1a\n");
        CommandLine commandLine;
        QVERIFY(commandLine.parser().parse(
            {"quirewell", "--title", "Given Title", "--picture", damaged, list}));
        openCommandLine(commandLine);
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(m_notices.size(), 1);
        QVERIFY2(m_notices[0].startsWith("Cannot use picture \"" + damaged + '"'),
                 qPrintable(m_notices[0]));
        QCOMPARE(Form1->cover().title, "Given Title");
        QCOMPARE(Form1->cover().lines, QStringList{"1. Listed"});
    }

private:
    std::unique_ptr<ProgramRun> m_run;
    // Messages about failures, such as an import that brought nothing in.
    QStringList m_reports;
    // What the user is told when the work went on all the same: files skipped, lines cut,
    // characters no face draws.
    QStringList m_notices;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestImportWindows)
#include "tst_windows_import.moc"
