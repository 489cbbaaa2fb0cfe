// Track lengths and disc headings in the windows: the editor shows them in its rows, sets,
// changes and removes them from the keyboard and the list's menu, each change a step of undo
// that marks the cover changed; the View menu shows or hides them on the back card.

#include "EditorSteps.h"
#include "ProgramRun.h"

#include "cover/TrackLines.h"
#include "gui/CoverDocument.h"
#include "gui/LengthDialog.h"
#include "gui/TrackLineDelegate.h"
#include "gui/Windows.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QUndoStack>

namespace {

QString writeList(QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// What each row shows beside its text: its length, and "bold" for a heading.
QStringList rowsShown()
{
    QStringList rows;
    for (int i = 0; i < Form2->ListBox1->count(); ++i) {
        const QListWidgetItem *row = Form2->ListBox1->item(i);
        QString shown = row->text();
        if (const QString length = row->data(TrackLineDelegate::LengthRole).toString();
            !length.isEmpty())
            shown += QStringLiteral(" | ") + length;
        if (row->font().bold())
            shown += QStringLiteral(" | bold");
        rows << shown;
    }
    return rows;
}

// The length dialog that Ctrl+L opens on the selected line, with `typed` in its field; OK when
// it can be pressed, else Cancel. Returns whether OK could be pressed.
bool typeLength(const QString &typed)
{
    bool accepted = false;
    whileModal(
        [] {
            // The list's keys are its window's while it is the active one.
            Form2->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form2));
            Form2->ListBox1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Form2->ListBox1, Qt::Key_L, Qt::ControlModifier);
        },
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<LengthDialog *>(modal);
            QVERIFY(dialog);
            dialog->Edit->clear();
            QTest::keyClicks(dialog->Edit, typed);
            QPushButton *ok = dialog->Buttons->button(QDialogButtonBox::Ok);
            accepted = ok->isEnabled();
            (accepted ? ok : dialog->Buttons->button(QDialogButtonBox::Cancel))->click();
        });
    return accepted;
}

// The editor's steps, and those of lengths and headings:
//   "length N TEXT": selects line N, Ctrl+L, types TEXT and presses OK;
//   "unlength N": selects line N and presses Ctrl+Shift+L;
//   "heading" / "heading N": "Insert Disc Heading" from the list's menu, with line N selected.
void runLengthSteps(const QStringList &steps)
{
    for (const QString &step : steps) {
        // A dialog closed leaves no window active, and the list's keys need its own.
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        const QString verb = step.section(u' ', 0, 0);
        const int row = step.section(u' ', 1, 1).toInt();
        if (verb == u"length") {
            selectLine(row);
            QVERIFY2(typeLength(step.section(u' ', 2)), qPrintable(step));
        } else if (verb == u"unlength") {
            selectLine(row);
            Form2->ListBox1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Form2->ListBox1, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (verb == u"heading") {
            if (step.contains(u' '))
                selectLine(row);
            Form2->InsertHeadingAction->trigger();
        } else {
            runSteps({step});
        }
    }
}

} // namespace

class TestLengths : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_run = std::make_unique<CaughtRun>(m_reports, &m_notices);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }
    void cleanup()
    {
        m_run.reset();
        QCOMPARE(m_reports, QStringList());
        m_reports.clear();
        m_notices.clear();
    }

    void editorRows_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("undoText");

        const QStringList list = {"import", "add Typed"};
        QTest::newRow("imported lengths; a typed line has none")
            << list << QStringList{"1. One | 3:45", "2. Two | 1:02:03", "3. Three", "4. Typed"}
            << "Undo Add Track";
        QTest::newRow("set a length with Ctrl+L")
            << list + QStringList{"length 2 4:05"}
            << QStringList{"1. One | 3:45", "2. Two | 1:02:03", "3. Three | 4:05", "4. Typed"}
            << "Undo Set Length";
        QTest::newRow("change one, over an hour")
            << list + QStringList{"length 0 1:00:00"}
            << QStringList{"1. One | 1:00:00", "2. Two | 1:02:03", "3. Three", "4. Typed"}
            << "Undo Set Length";
        QTest::newRow("remove one with Ctrl+Shift+L")
            << list + QStringList{"unlength 1"}
            << QStringList{"1. One | 3:45", "2. Two", "3. Three", "4. Typed"}
            << "Undo Remove Length";
        QTest::newRow("remove one by emptying the dialog's field")
            << list + QStringList{"length 0 "}
            << QStringList{"1. One", "2. Two | 1:02:03", "3. Three", "4. Typed"}
            << "Undo Remove Length";
        QTest::newRow("a heading before a line: numbers start again after it")
            << list + QStringList{"heading 2"}
            << QStringList{"1. One | 3:45", "2. Two | 1:02:03", "Disc 1 | bold", "1. Three",
                           "2. Typed"}
            << "Undo Insert Disc Heading";
        QTest::newRow("headings at the end are named by those above")
            << list + QStringList{"heading 0", "heading"}
            << QStringList{"Disc 1 | bold", "1. One | 3:45", "2. Two | 1:02:03",
                           "3. Three",      "4. Typed",      "Disc 2 | bold"}
            << "Undo Insert Disc Heading";
        QTest::newRow("a heading renamed stays one")
            << list + QStringList{"heading 0", "replace 0 Disc 1: Studio"}
            << QStringList{"Disc 1: Studio | bold", "1. One | 3:45", "2. Two | 1:02:03", "3. Three",
                           "4. Typed"}
            << "Undo Replace Track";
        QTest::newRow("lengths move with their lines, renumbered after the heading")
            << list + QStringList{"heading 2", "select 1", "down"}
            << QStringList{"1. One | 3:45", "Disc 1 | bold", "1. Two | 1:02:03", "2. Three",
                           "3. Typed"}
            << "Undo Move Down";
        QTest::newRow("a heading removed: numbers run on")
            << list + QStringList{"heading 2", "select 2", "delete"}
            << QStringList{"1. One | 3:45", "2. Two | 1:02:03", "3. Three", "4. Typed"}
            << "Undo Remove Track";
        QTest::newRow("each step undone in turn")
            << list + QStringList{"length 2 4:05", "unlength 0", "heading 1", "undo", "undo"}
            << QStringList{"1. One | 3:45", "2. Two | 1:02:03", "3. Three | 4:05", "4. Typed"}
            << "Undo Set Length";
    }
    void editorRows()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QString, undoText);

        QTemporaryDir dir;
        const QString list = writeList(dir, "One\t3:45\nTwo  1:02:03\nThree\n");
        for (const QString &step : steps) {
            if (step == u"import")
                Windows::importIntoEditor({list});
            else
                runLengthSteps({step});
        }
        QCOMPARE(rowsShown(), rows);
        QCOMPARE(Form2->UndoListAction->text(), undoText);
        QVERIFY(Form1->document().isModified());
    }

    // OK takes a time or nothing; what is not a time cannot be taken (the field refuses letters
    // outright), and Cancel changes nothing. A heading takes no length.
    void theDialogTakesOnlyATime()
    {
        runLengthSteps({"add A", "heading"});
        selectLine(0);
        for (const char *typed : {"3:75", "1:2", "3:7a", "12345"})
            QVERIFY2(!typeLength(typed), typed);
        QCOMPARE(Form2->UndoListAction->text(), QStringLiteral("Undo Insert Disc Heading"));
        QCOMPARE(lineInfo(Form2->cover(), 0).lengthMs, std::nullopt);

        selectLine(1);
        QVERIFY(!Form2->SetLengthAction->isEnabled());
        QVERIFY(!Form2->RemoveLengthAction->isEnabled());
        QVERIFY(!whileModal([] { Form2->SetLengthAction->trigger(); }));
        selectLine(0);
        QVERIFY(Form2->SetLengthAction->isEnabled());
        QVERIFY(!Form2->RemoveLengthAction->isEnabled());
    }

    // Each row's length stands at its right edge; a row without one has nothing there.
    void rowsDrawTheirLengthsRightAligned()
    {
        QTemporaryDir dir;
        Windows::importIntoEditor({writeList(dir, "One\t3:45\nTwo\n")});
        QListWidget *list = Form2->ListBox1;
        const QImage shot = list->viewport()->grab().toImage();
        const QColor background = list->palette().color(QPalette::Base);
        const auto ink = [&](int row, int fromX, int toX) {
            const QRect rect = list->visualItemRect(list->item(row));
            int dark = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = fromX; x <= toX; ++x)
                    dark += shot.pixelColor(x, y) != background;
            return dark;
        };
        const int right = list->viewport()->width() - 1;
        QVERIFY(ink(0, right - 25, right) > 0);
        QCOMPARE(ink(1, right - 25, right), 0);
        QVERIFY(ink(1, 0, 30) > 0);
    }

    // "Show Track Lengths" is there once a track has a length, is a step of undo, redraws the
    // back card and is kept in the cover file.
    void viewMenuShowsAndHidesTheLengths()
    {
        QAction *show = Form1->ShowLengthsAction;
        QVERIFY(Form1->MenuBar1->findChild<QMenu *>("ViewMenu")->actions().contains(show));
        QVERIFY(show->isCheckable());
        QVERIFY(!show->isEnabled());

        QTemporaryDir dir;
        Windows::importAndDraw({writeList(dir, "Only Song\t3:45\n")});
        QVERIFY(show->isEnabled());
        QVERIFY(show->isChecked());
        const QImage shown = bitmapOf(Form1->Image1);

        // Hidden, the card is drawn as for the same line without a length.
        show->trigger();
        QVERIFY(!Form1->cover().showLengths);
        QCOMPARE(Form1->UndoAction->text(), QStringLiteral("&Undo Hide Track Lengths"));
        const QImage hidden = bitmapOf(Form1->Image1);
        QVERIFY(hidden != shown);
        Form1->model().edit("Remove Length", [](Cover &c) { setLineLength(c, 0, std::nullopt); });
        Form1->drawPreview();
        QCOMPARE(bitmapOf(Form1->Image1), hidden);
        QVERIFY(!show->isEnabled());
        Form1->UndoAction->trigger();
        QVERIFY(show->isEnabled());

        const QString saved = dir.filePath("hidden.quirewell");
        Form1->saveCover(saved);
        Form1->UndoAction->trigger();
        QVERIFY(show->isChecked());
        QCOMPARE(bitmapOf(Form1->Image1), shown);
        // The undo left the cover changed since its save.
        QCOMPARE(answerMessageBox([&] { Form1->openCover(saved); }, "Discard"),
                 QStringLiteral("Save changes to the cover?"));
        QVERIFY(!show->isChecked());
        QVERIFY(!Form1->cover().showLengths);
    }

private:
    std::unique_ptr<CaughtRun> m_run;
    QStringList m_reports;
    QStringList m_notices;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestLengths)
#include "tst_windows_lengths.moc"
