// The track editor: the insert rule, the selection copy, "Continue", and closing that keeps
// everything.

#include "EditorSteps.h"
#include "ProgramRun.h"

#include "RecordingPrinter.h"

#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using Kind = RecordingCanvas::Kind;
using Call = RecordingCanvas::Call;

// Drives the track editor and the main window with key presses, clicks and pastes, then checks the
// list, the entry fields, globals such as TrackCount and Artist, and the ink on the preview cards.
// Many tests spell the user's actions as strings for runSteps(), paired with the expected outcome
// in a data function. Tests about opening and closing hide the editor that init() showed, then
// click button3 inside whileModal(), whose callback acts while the editor is open. What that
// leaves behind is checked once whileModal() has returned.
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row. The rows expect
        // numbering to start at 1 and the fields to hold their first texts, so each needs a run of
        // its own.
        m_run = std::make_unique<ProgramRun>();
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }
    // Ends the old run before init() builds the next. Assigning in init() alone would construct
    // the new ProgramRun while the old one was still alive.
    void cleanup() { m_run.reset(); }

    // The rule behind the rows: with nothing selected, an insert appends the entry behind its new
    // line number and empties the field. With a line selected, it writes the entry over that line
    // exactly as it stands, adds no number, keeps the field's text and drops the selection.
    void insertRule_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("trackCount");

        const QStringList abc = {"type A", "enter", "type B", "enter", "type C", "enter"};
        QTest::newRow("appends numbered 1, 2, 3")
            << abc << QStringList{"1. A", "2. B", "3. C"} << "" << 3;
        QTest::newRow("Insert button appends too")
            << QStringList{"type A", "insert"} << QStringList{"1. A"} << "" << 1;
        QTest::newRow("Enter in an empty field")
            << QStringList{"enter", "enter"} << QStringList{"1. ", "2. "} << "" << 2;
        QTest::newRow("Enter with modifiers held")
            << QStringList{"type A", "shift+enter", "type B", "keypad enter"}
            << QStringList{"1. A", "2. B"} << "" << 2;
        // Nothing is trimmed. The step's text starts right after "type ", so the field holds two
        // leading spaces and one trailing, and the line reads "1. " plus exactly that.
        QTest::newRow("text kept as typed") << QStringList{"type   two  spaces ", "enter"}
                                            << QStringList{"1.   two  spaces "} << "" << 1;
        // Selecting row 1 copies "2. B" into the field, so an unedited insert writes the same text
        // back. Numbering it again would give "2. 2. B".
        QTest::newRow("select, then insert unedited")
            << abc + QStringList{"select 1", "insert"} << QStringList{"1. A", "2. B", "3. C"}
            << "2. B" << 3;
        QTest::newRow("then the next insert appends it numbered")
            << abc + QStringList{"select 1", "insert", "insert"}
            << QStringList{"1. A", "2. B", "3. C", "4. 2. B"} << "" << 4;
        QTest::newRow("replaced without a number")
            << abc + QStringList{"select 1", "type Bee", "enter", "type D", "enter"}
            << QStringList{"1. A", "Bee", "3. C", "4. D"} << "" << 4;
        QTest::newRow("replacing the last line")
            << abc + QStringList{"select 2", "type 3. Sea", "insert"}
            << QStringList{"1. A", "2. B", "3. Sea"} << "3. Sea" << 3;
        QTest::newRow("Clear List empties the entry field, so Enter adds no old line back")
            << abc + QStringList{"select 1", "clear", "enter"} << QStringList{"1. "} << "" << 1;
    }
    void insertRule()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(QString, entry);
        QFETCH(int, trackCount);

        runSteps(steps);
        QCOMPARE(Form2->trackLines(), lines);
        QCOMPARE(Form2->Edit1->text(), entry);
        QCOMPARE(TrackCount, trackCount);
        QVERIFY(Form2->ListBox1->selectedItems().isEmpty());
        QVERIFY(Form2->Button1->isEnabled());
    }

    // Selecting a line, by click or by keyboard, puts its whole text into the entry field.
    void selectionCopy()
    {
        runSteps({"type A", "enter", "type B", "enter"});
        selectLine(1);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("2. B"));
        QCOMPARE(QApplication::focusWidget(), Form2->ListBox1);

        QTest::keyClick(Form2->ListBox1, Qt::Key_Up);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("1. A"));

        // A click on the line already selected copies it again.
        Form2->Edit1->setText(QStringLiteral("edited"));
        // Row 0 is already current, so this click changes neither row nor selection; the copy has
        // to answer the click itself, or "edited" would stay.
        selectLine(0);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("1. A"));
    }

    void continueEnabledByFirstInsert()
    {
        QVERIFY(!Form2->Button1->isEnabled());
        runSteps({"type A", "enter"});
        QVERIFY(Form2->Button1->isEnabled());
        Form2->close();
        Form2->show();
        QVERIFY(Form2->Button1->isEnabled());
    }

    // Closed with its close box and opened again from the main window: the same lines,
    // fields, selection and place, the focus in the entry field, the toolbar enabled.
    void closingKeepsEverything()
    {
        // init() has already shown the editor on its own. Hidden first, it can be opened through
        // button3 as a user would open it, which is the modal opening whileModal() waits for.
        Form2->hide();
        QPoint placeBeforeClosing;
        QVERIFY(whileModal([] { Form1->button3->click(); },
                           [&](QWidget *) {
                               QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
                               runSteps({"type A", "enter", "type B", "enter", "select 1"});
                               Form2->Edit3->setText(QStringLiteral("The Artist"));
                               Form2->Edit2->setText(QStringLiteral("The Title"));
                               Form2->move(Form2->pos() + QPoint(30, 20));
                               placeBeforeClosing = Form2->pos();
                               // Takes the focus away from the entry field, so that finding it
                               // there at the next opening proves that opening sets it. The
                               // callback then returns with the editor still open, and
                               // whileModal() goes on to close it by its close box.
                               Form2->ListBox1->setFocus();
                           }));
        QVERIFY(!Form2->isVisible());
        for (QWidget *button : {Form1->Button1, Form1->BitBtn2, Form1->BitBtn1, Form1->button4})
            QVERIFY(button->isEnabled());
        QCOMPARE(Artist, QStringLiteral("The Artist")); // the close box draws too

        QVERIFY(whileModal([] { Form1->button3->click(); },
                           [&](QWidget *) {
                               QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
                               QCOMPARE(Form2->trackLines(), (QStringList{"1. A", "2. B"}));
                               QCOMPARE(Form2->ListBox1->currentRow(), 1);
                               QVERIFY(Form2->ListBox1->item(1)->isSelected());
                               QCOMPARE(Form2->Edit1->text(), QStringLiteral("2. B"));
                               QCOMPARE(Form2->Edit3->text(), QStringLiteral("The Artist"));
                               QCOMPARE(Form2->Edit2->text(), QStringLiteral("The Title"));
                               QCOMPARE(Form2->pos(), placeBeforeClosing);
                               QVERIFY(Form2->Button1->isEnabled());
                           }));
        QCOMPARE(TrackCount, 2);
    }

    // "Continue" draws the whole preview from the fields as they stand and closes the editor;
    // it leaves the alignment chosen in the main window alone.
    void continueDrawsAndCloses_data()
    {
        QTest::addColumn<bool>("centeredBefore");
        QTest::addColumn<bool>("editFields");
        QTest::newRow("fields edited") << false << true;
        QTest::newRow("fields untouched") << false << false;
        QTest::newRow("after Center") << true << true;
    }
    void continueDrawsAndCloses()
    {
        QFETCH(bool, centeredBefore);
        QFETCH(bool, editFields);
        Form2->hide();
        chooseCentered(centeredBefore);

        QVERIFY(whileModal([] { Form1->button3->click(); },
                           [&](QWidget *) {
                               runSteps({"type Night Drive", "enter", "type Blue", "enter"});
                               if (editFields) {
                                   Form2->Edit3->setText(QStringLiteral("Someone"));
                                   Form2->Edit2->setText(QStringLiteral("Something"));
                               }
                               QTest::mouseClick(Form2->Button1, Qt::LeftButton);
                               QVERIFY(!Form2->isVisible());
                           }));

        QCOMPARE(Artist, editFields ? QStringLiteral("Someone")
                                    : QStringLiteral("<Type in name of the artist here>"));
        QCOMPARE(Title,
                 editFields ? QStringLiteral("Something") : QStringLiteral("<Type in title here>"));
        QCOMPARE(Centered, centeredBefore);
        const QRect tracks = inkInside(bitmapOf(Form1->Image1));
        QVERIFY(!tracks.isNull());
        // Holds in all three rows, the one with Centered set included.
        // closingShowsWhatPrintWillUse() covers a Center click made after a first drawing, where
        // the lines do start further right.
        QVERIFY(tracks.left() < 30); // left-aligned
        QVERIFY(!inkInside(bitmapOf(Form1->Image4), QRect(0, 135, 361, 40)).isNull());
        QVERIFY(!inkInside(bitmapOf(Form1->Image2)).isNull());
        QVERIFY(!inkInside(bitmapOf(Form1->Image3)).isNull());
        // The window shows the new drawing.
        QTRY_COMPARE(Form1->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
                     bitmapOf(Form1->Image1).convertToFormat(QImage::Format_RGB32));
    }

    // Texts of any length, pasted in: nothing is cut on the way to the list, the preview's
    // texts and the printed ones.
    void fieldsTakeAnyLength_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("track entry") << "Edit1";
        QTest::newRow("artist") << "Edit3";
        QTest::newRow("title") << "Edit2";
    }
    void fieldsTakeAnyLength()
    {
        QFETCH(QString, field);
        // Longer than the 32767 characters a QLineEdit takes by default, so a field left at that
        // limit would cut the paste. The first five x are exchanged for the five letters of
        // "start", which keeps the length at 40000.
        const QString text = QString(40000, u'x').replace(0, 5, QStringLiteral("start"));
        auto printer = std::make_unique<RecordingPrinter>();
        // Form1 owns the printer after the move; this plain pointer stays good only while Form1
        // keeps it, and reads the recorded page later.
        RecordingPrinter *paper = printer.get();
        Form1->setPrinter(std::move(printer));
        Form2->hide();

        QVERIFY(whileModal([] { Form1->button3->click(); },
                           [&](QWidget *) {
                               auto *edit = Form2->findChild<QLineEdit *>(field);
                               QVERIFY(edit);
                               QGuiApplication::clipboard()->setText(text);
                               edit->setFocus();
                               // Selects the initial text of Edit3 or Edit2 first, so the paste
                               // replaces it instead of being inserted into it.
                               QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                               QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                               QCOMPARE(edit->text(), text);
                               QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                               QTest::mouseClick(Form2->Button1, Qt::LeftButton);
                           }));
        QTest::mouseClick(Form1->button4, Qt::LeftButton);

        QStringList printed;
        for (const Call &c : paper->page().calls(Kind::TextOut))
            printed << c.text;
        if (field == u"Edit1") {
            QCOMPARE(Form2->trackLines(), QStringList{"1. " + text});
            QVERIFY(printed.contains("1. " + text));
        } else {
            QString &shown = field == u"Edit3" ? Artist : Title;
            // Screen and paper keep their texts in separate globals, so both are compared; a cut
            // in one would not show in the other.
            QString &onPaper = field == u"Edit3" ? PrintArtist : PrintTitle;
            QCOMPARE(shown, text);
            QCOMPARE(onPaper, text);
        }
    }

    // However the editor closes, the preview shows what it holds in the alignment Print will
    // use; Centered itself stays as the main window set it.
    void closingShowsWhatPrintWillUse_data()
    {
        QTest::addColumn<bool>("centered");
        QTest::addColumn<bool>("byContinue");
        QTest::newRow("Continue, left-aligned") << false << true;
        QTest::newRow("Continue, centred") << true << true;
        QTest::newRow("close box, left-aligned") << false << false;
        QTest::newRow("close box, centred") << true << false;
    }
    void closingShowsWhatPrintWillUse()
    {
        QFETCH(bool, centered);
        QFETCH(bool, byContinue);
        Form2->hide();
        // A first round with "Continue" leaves a drawn preview and an enabled toolbar; a disabled
        // BitBtn1 would ignore the click that follows.
        QVERIFY(whileModal([] { Form1->button3->click(); },
                           [](QWidget *) {
                               runSteps({"type A", "enter"});
                               QTest::mouseClick(Form2->Button1, Qt::LeftButton);
                           }));
        if (centered)
            QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);

        QVERIFY(whileModal([] { Form1->button3->click(); },
                           [&](QWidget *) {
                               runSteps({"type Bee", "enter"});
                               Form2->Edit3->setText(QStringLiteral("Changed"));
                               // Without the click the callback returns with the editor open and
                               // the close box ends it; both ways must pass the same checks.
                               if (byContinue)
                                   QTest::mouseClick(Form2->Button1, Qt::LeftButton);
                           }));

        QVERIFY(!Form2->isVisible());
        QCOMPARE(Centered, centered);
        QCOMPARE(Artist, QStringLiteral("Changed"));
        const QImage back = bitmapOf(Form1->Image1);
        const QRect tracks = inkInside(back);
        // Centred lines must start beyond 60 and left-aligned ones before 30, so an edge at 45
        // fails either way.
        if (centered)
            QVERIFY2(tracks.left() > 60, qPrintable(QString::number(tracks.left())));
        else
            QVERIFY2(tracks.left() < 30, qPrintable(QString::number(tracks.left())));
        QVERIFY(tracks.height() > LineHeight); // the added line too
        QVERIFY(!inkInside(bitmapOf(Form1->Image2)).isNull());
    }

    // After a change the list shows the lines it changed, from the first, as many as fit:
    // typed, imported (also while the editor was closed), or brought back by undo and redo.
    void listShowsWhatChanged_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("first"); // the rows changed: [first, end)
        QTest::addColumn<int>("end");

        QStringList thirty;
        for (int i = 1; i <= 30; ++i)
            thirty << QString("add Song %1").arg(i);
        QTest::newRow("30 typed lines") << QStringList{} << "type thirty" << 29 << 30;
        QTest::newRow("an import") << thirty.mid(0, 5) << "import" << 5 << 35;
        QTest::newRow("an import while the editor was closed")
            << thirty.mid(0, 5) << "import from the main window" << 5 << 35;
        // Undo puts the line back at row 20, and the nine below it change as well because their
        // numbers move up again: rows 20 to 29.
        QTest::newRow("undo of a removal")
            << thirty + QStringList{"select 20", "remove"} << "undo" << 20 << 30;
        QTest::newRow("redo of an added line")
            << thirty + QStringList{"undo"} << "redo" << 29 << 30;
        QTest::newRow("undo of Clear List") << thirty + QStringList{"clear"} << "undo" << 0 << 30;
    }
    void listShowsWhatChanged()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, change);
        QFETCH(int, first);
        QFETCH(int, end);
        QTemporaryDir dir;
        const QString list = dir.filePath("thirty.txt");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 30; ++i)
            file.write(QByteArray("Imported ") + QByteArray::number(i) + '\n');
        file.close();

        QListWidget *shown = Form2->ListBox1;
        runSteps(before);
        // Starting from the top, a list that never scrolls fails on the rows that begin at 20 or
        // 29. Only the undo of Clear List changes row 0.
        shown->scrollToTop();
        if (change == "type thirty") {
            for (int i = 1; i <= 30; ++i)
                runSteps({QString("add Song %1").arg(i)});
        } else if (change == "import") {
            dropFiles(Form2, {list});
        } else if (change == "import from the main window") {
            Form2->hide();
            dropFiles(Form1, {list});
            Form2->show();
            QVERIFY(QTest::qWaitForWindowExposed(Form2));
        } else {
            runSteps({change});
        }
        QCOMPARE(shown->count(), Form2->trackLines().size());
        QTest::qWait(20); // as the user sees it, once the list has laid itself out

        // Rounded down to whole rows. With room for 12, an import from row 5 must show rows 5 to
        // 16; a change shorter than that must show up to its own end.
        const int fit = shown->viewport()->height() / shown->sizeHintForRow(0);
        QVERIFY(fit >= 10);
        // A row cut off at an edge counts as hidden, since its whole rectangle has to lie within
        // the viewport.
        const auto showsRow = [&](int row) {
            return shown->viewport()->rect().contains(shown->visualItemRect(shown->item(row)));
        };
        for (int row = first; row < std::min(end, first + fit); ++row)
            QVERIFY2(showsRow(row), qPrintable(QString("row %1 of %2 hidden, scrolled to %3")
                                                   .arg(row)
                                                   .arg(shown->count())
                                                   .arg(shown->verticalScrollBar()->value())));
    }

private:
    std::unique_ptr<ProgramRun> m_run;
};

// The moc file is included after this because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
QUIREWELL_WINDOWS_TEST_MAIN(TestEditor)
#include "tst_windows_editor.moc"
