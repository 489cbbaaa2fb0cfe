// The main window's menu bar, and the ways into both windows that tell what they are: names
// for screen readers, tooltips, the keyboard's way to the preview's menu, and the fields' first
// texts.

#include "EditorSteps.h"
#include "ErrorReports.h"
#include "ProgramRun.h"

#include "RecordingPrinter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The menu bar's menus, by their object names.
QMenu *menuNamed(const QString &name)
{
    // The search goes through all levels below the menu bar and matches the object name exactly.
    // It gives null when nothing matches, so a caller that isn't sure of the name checks the
    // result first, as menuEntries does.
    return Form1->MenuBar1->findChild<QMenu *>(name);
}

// "Text\tShortcut" for each entry, "-" for a separator, "Text >" for a submenu.
QStringList entriesOf(QMenu *menu)
{
    QStringList entries;
    // The order of the tests matters: a submenu's entry is written with " >" even if it also has a
    // shortcut, and what lies inside the submenu is not listed. An entry "&New" with Ctrl+N
    // becomes "&New\tCtrl+N". The shortcut is written in Qt's portable form, so the expected texts
    // do not depend on the language of the system.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (action->menu())
            entries << action->text() + QStringLiteral(" >");
        else if (action->shortcut().isEmpty())
            entries << action->text();
        else
            entries << action->text() + u'\t' + action->shortcut().toString();
    }
    return entries;
}

// A copy of what one node said at the moment of the walk. The texts do not follow later changes,
// and the object is not owned, so it may be used only while its widget lives. It can be null, as
// not every accessible node has a QObject behind it.
struct Accessible
{
    QString name;
    QString description;
    QAccessible::Role role;
    QObject *object;
};

// Every node of a window's accessibility tree, as a screen reader walks it.
void walk(QAccessibleInterface *node, QList<Accessible> &found)
{
    // Qt may give no interface for an object or a child; such a branch adds nothing to the list.
    if (!node)
        return;
    // A node is added before its children, so the list runs from the window inwards, and findNamed
    // meets a parent before anything inside it.
    found.append({node->text(QAccessible::Name), node->text(QAccessible::Description), node->role(),
                  node->object()});
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), found);
}

QList<Accessible> accessibleTree(QWidget *window)
{
    QList<Accessible> found;
    walk(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

// The result points into the list passed in, so that list must outlive it and stay unchanged.
// Where several nodes share a name, the first in walk order is returned; null means there is none.
const Accessible *findNamed(const QList<Accessible> &tree, const QString &name)
{
    for (const Accessible &node : tree)
        if (node.name == name)
            return &node;
    return nullptr;
}

} // namespace

// Each test function, and each of its data rows, gets a program run of its own from init, so no
// cover, alignment or open window is carried over. The tests then work on the windows through the
// global form pointers, and many end by checking that m_reports is still empty.
class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_run = std::make_unique<CaughtRun>(m_reports);
        QVERIFY(m_run->shown());
    }
    // Qt Test calls this after a failed test too, so the next init doesn't start a run while the
    // last one is still there.
    void cleanup() { m_run.reset(); }

    // Across the top of the window, above the toolbar, which keeps its place below it.
    void menuBarAboveTheToolbar()
    {
        const QRect bar = Form1->MenuBar1->geometry();
        QVERIFY(bar.height() > 0);
        // Position and width are fixed, while the height is taken from the bar itself, since it
        // depends on the style and font.
        QCOMPARE(bar, QRect(0, 0, 602, bar.height()));
        QCOMPARE(Form1->Panel1->geometry().topLeft(), QPoint(0, bar.height()));
        QVERIFY(Form1->MenuBar1->isVisible());
        // A native menu bar is drawn by the platform and not by the widget, so the geometry
        // checked above would say nothing about what the user sees.
        QVERIFY(!Form1->MenuBar1->isNativeMenuBar());
        QStringList titles;
        for (QAction *menu : Form1->MenuBar1->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));

        // Wider, the bar spans the window; the controls stay where they are.
        Form1->resize(Form1->width() + 100, Form1->height());
        // Nothing is waited for after the resize, so the bar has to follow within it. The
        // rectangle in bar is a copy from before, so the next check also shows that the bar did
        // not become taller and push the toolbar down.
        QCOMPARE(Form1->MenuBar1->width(), Form1->width());
        QCOMPARE(Form1->Panel1->geometry().topLeft(), QPoint(0, bar.height()));
    }

    // Whole lists are compared, so an added, moved or renamed entry, or a changed separator, needs
    // its change here too. The letters after the ampersands differ within each menu: if two
    // entries shared one, the key would only move between them instead of choosing.
    void menuEntries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("File") << "FileMenu"
                              << QStringList{"&New\tCtrl+N",
                                             "&Open Cover\u2026\tCtrl+O",
                                             "Open &Recent >",
                                             "-",
                                             "&Save Cover\tCtrl+S",
                                             "Save Cover &As\u2026\tCtrl+Shift+S",
                                             "-",
                                             "Add Trac&ks from File\u2026",
                                             "Set Front P&icture\u2026",
                                             "Re&move Front Picture",
                                             "-",
                                             "Save as P&DF\u2026\tCtrl+Shift+E",
                                             "Print Pre&view\u2026",
                                             "Print &To\u2026\tCtrl+P",
                                             "&Print",
                                             "Print Disc &Label\u2026",
                                             "Disc Lab&el Settings\u2026",
                                             "Printer Ad&justment\u2026",
                                             "-",
                                             "&Close\tCtrl+Q"};
        QTest::newRow("Edit") << "EditMenu"
                              << QStringList{"&Edit Tracks\u2026",  "-", "&Undo\tCtrl+Z",
                                             "&Redo\tCtrl+Shift+Z", "-", "&Font\u2026"};
        QTest::newRow("View")
            << "ViewMenu"
            << QStringList{
                   "&Left Aligned",       "&Centered", "-",       "&Back",      "&Front", "-",
                   "&Show Track Lengths", "-",         "C&ase >", "C&rop Marks"};
        QTest::newRow("Help") << "HelpMenu" << QStringList{"&About"};
    }
    void menuEntries()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        QMenu *shown = menuNamed(menu);
        QVERIFY(shown);
        QCOMPARE(entriesOf(shown), entries);
    }

    // The File menu's ways out are the preview menu's own entries, not copies of them.
    void fileMenuSharesThePreviewMenusEntries()
    {
        // The entries are looked up by pointer, so a second action with the same text would fail.
        // Separators are let through because each menu may have its own.
        const QList<QAction *> file = menuNamed("FileMenu")->actions();
        for (int page = 0; page < Form1->TabbedNotebook1->count(); ++page) {
            for (QAction *action : Form1->TabbedNotebook1->widget(page)->actions())
                QVERIFY2(action->isSeparator() || file.contains(action),
                         qPrintable(action->text()));
        }
    }

    // An entry that stands for a toolbar button runs that button's handler, and is enabled
    // exactly while the button is; the button's caption has no accelerator.
    void toolbarEntries_data()
    {
        // The first two columns are object names, which findChild matches with regard to case:
        // "button3" and "Button1" are written as the form has them.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Edit Tracks") << "EditTracksAction"
                                     << "button3"
                                     << "Edit Tracks";
        QTest::newRow("Font") << "FontAction"
                              << "Button1"
                              << "Font";
        QTest::newRow("Left") << "LeftAction"
                              << "BitBtn2"
                              << "Left";
        QTest::newRow("Center") << "CenterAction"
                                << "BitBtn1"
                                << "Center";
        QTest::newRow("Print") << "PrintAction"
                               << "button4"
                               << "Print";
        QTest::newRow("About") << "AboutAction"
                               << "BitBtn4"
                               << "About";
    }
    void toolbarEntries()
    {
        QFETCH(QString, action);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        auto *entry = Form1->findChild<QAction *>(action);
        auto *pressed = Form1->findChild<PictureButton *>(button);
        QVERIFY(entry && pressed);
        QCOMPARE(pressed->text(), caption);

        // Both states are read afresh at each call. The first check comes before any track is
        // entered, so the pair must agree then as well, whether enabled or not.
        const auto followsButton = [&] { return entry->isEnabled() == pressed->isEnabled(); };
        QVERIFY(followsButton());
        // With tracks entered, each of these entries must be enabled. The trigger further down
        // relies on it, as triggering a disabled action does nothing.
        enterTracks({"A", "Bee"});
        QVERIFY(entry->isEnabled());
        QVERIFY(followsButton());
        // Only the button is touched here, so the entry has to follow the button's own change and
        // not a refresh of the menu. The button is enabled again for the same reason as above: the
        // entry must work when triggered.
        pressed->setEnabled(false);
        QVERIFY(!entry->isEnabled());
        pressed->setEnabled(true);
        QVERIFY(entry->isEnabled());

        // What each handler leaves behind shows it ran.
        int fontDialogs = 0;
        // This takes the place of the font dialog: it counts the calls and returns no font, so the
        // test needs no one to answer a dialog.
        Form1->FontDialog1.setChooser([&](const QFont &, QWidget *) {
            ++fontDialogs;
            return std::nullopt;
        });
        auto printer = std::make_unique<RecordingPrinter>();
        // The plain pointer is taken before the printer is moved into the form. From then on the
        // form owns it, and paper is only for reading the log.
        RecordingPrinter *paper = printer.get();
        Form1->setPrinter(std::move(printer));
        // The start is the opposite of what the entry should bring about, or a handler that did
        // nothing would pass: "LeftAction" begins centered and must end with Centered false,
        // "CenterAction" begins left aligned and must end with it true.
        chooseCentered(action == "LeftAction");
        QWidget *modal = nullptr;
        const bool opensModal = action == "EditTracksAction" || action == "AboutAction";
        // These two handlers open a modal window and do not return until it is closed, so the
        // trigger has to run inside whileModal, where the window can be noted while it is up.
        if (opensModal)
            QVERIFY(whileModal([&] { entry->trigger(); }, [&](QWidget *shown) { modal = shown; }));
        else
            entry->trigger();

        QCOMPARE(m_reports, QStringList());
        if (action == "EditTracksAction")
            QCOMPARE(modal, static_cast<QWidget *>(Form2));
        else if (action == "AboutAction")
            QCOMPARE(modal, static_cast<QWidget *>(Form3));
        else if (action == "FontAction")
            QCOMPARE(fontDialogs, 1);
        else if (action == "LeftAction")
            QVERIFY(!Centered);
        else if (action == "CenterAction")
            QVERIFY(Centered);
        else if (action == "PrintAction")
            QVERIFY(paper->log().contains("endDoc"));
    }

    // The View menu shows the alignment in force as a checked pair, however it was chosen or
    // undone, and the keyboard reaches it.
    void viewMenuShowsTheAlignment()
    {
        // The result is a list, not a single name, so that two checked entries, or none, would
        // show up as a failure as well.
        const auto checked = [] {
            QStringList on;
            for (QAction *action : {Form1->LeftAction, Form1->CenterAction})
                if (action->isChecked())
                    on << action->text().remove('&');
            return on;
        };
        QCOMPARE(checked(), QStringList{"Left Aligned"});
        enterTracks({"A", "Bee"});

        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        QCOMPARE(checked(), QStringList{"Centered"});
        // The centering is the latest change, made after the tracks were entered, so one undo
        // takes back just that and the check mark must move with it.
        Form1->UndoAction->trigger();
        QCOMPARE(checked(), QStringList{"Left Aligned"});
        QVERIFY(!Centered);

        Form1->activateWindow();
        // Alt+V reaches the menu bar only in the active window, so the key has to wait for the
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_V, Qt::AltModifier);
        QMenu *view = menuNamed("ViewMenu");
        QTRY_VERIFY(view->isVisible());
        // C picks "&Centered" at once, because "C&ase" and "C&rop Marks" have other letters
        // marked. The menu must be open by now, hence the wait before it.
        QTest::keyClick(view, Qt::Key_C);
        QCOMPARE(checked(), QStringList{"Centered"});
        QVERIFY(Centered);
        // The one in force, chosen again, stays checked.
        Form1->CenterAction->trigger();
        // Triggering a checkable action by itself flips it, which would leave this list empty.
        QCOMPARE(checked(), QStringList{"Centered"});
        QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
        QCOMPARE(checked(), QStringList{"Left Aligned"});
        QCOMPARE(m_reports, QStringList());
    }

    // Close, from the menu or with Ctrl+Q, ends the run as the button does, once unsaved
    // changes are given up, also while a notice that does not stop the work is open.
    void closeEntryEndsTheRun_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("notice");
        QTest::newRow("menu entry") << false << false;
        QTest::newRow("Ctrl+Q") << true << false;
        QTest::newRow("Ctrl+Q with a notice open") << true << true;
    }
    void closeEntryEndsTheRun()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, notice);
        enterTracks({"Unsaved"});
        // Told while no window is active, as at start: the notice has no window of its own.
        QPointer<QMessageBox> told;
        if (notice) {
            // This must come before the form is activated below: with an active window, the notice
            // could get a parent, and the case meant here would not be tested.
            QVERIFY(!QApplication::activeWindow());
            Application::instance()->tellNotice("Told");
            // The box is looked for among the top-level windows as soon as the call returns, so
            // the notice must be visible by then and must not wait for an answer.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                    told = box;
            QVERIFY(told && !told->parentWidget());
        }
        // A failed check leaves the function early, and the guard closes the notice on that way
        // out too. Since told is a QPointer, it turns null if the box has been deleted in the
        // meantime, and nothing is closed twice.
        const auto closeTold = qScopeGuard([&] {
            if (told)
                told->close();
        });
        // Shortcuts go to the active window.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QString asked;
        // The closing starts inside the run, because the question about unsaved changes has to be
        // answered before the run can end. The question's text is kept in a variable outside, to
        // be checked after the end, and 0 is the expected result of the run.
        QCOMPARE(runUntilEnd([byKey, &asked] {
                     asked = answerMessageBox(
                         [byKey] {
                             if (byKey)
                                 QTest::keyClick(Form1, Qt::Key_Q, Qt::ControlModifier);
                             else
                                 Form1->CloseAction->trigger();
                         },
                         "Discard");
                 }),
                 0);
        QCOMPARE(asked, "Save changes to the cover?");
        QVERIFY(!Form1->isVisible());
    }

    // Checked in both directions: the menu entry turns the page, and a page turned without the
    // menu moves the check mark. Index 0 is the back and 1 the front.
    void viewPagesFollowTheNotebook()
    {
        Form1->FrontPageAction->trigger();
        QCOMPARE(Form1->TabbedNotebook1->currentIndex(), 1);
        Form1->TabbedNotebook1->setCurrentIndex(0);
        QVERIFY(Form1->BackPageAction->isChecked());
        QVERIFY(!Form1->FrontPageAction->isChecked());
    }

    void toolbarTooltips()
    {
        for (PictureButton *button : Form1->Panel1->findChildren<PictureButton *>())
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(Form1->button4->toolTip(), "Print the cover on the default printer");
        QCOMPARE(Form1->BitBtn3->toolTip(), "Close Quirewell, asking first to save any changes");
    }

    // The keyboard opens the preview's menu over the card on show, with the same entries as a
    // right click.
    void keyboardOpensThePreviewMenu_data()
    {
        // Key and modifiers are kept as plain numbers in the table and turned back into Qt's types
        // for the key press.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("page");
        QTest::newRow("Shift+F10 on Back") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << 0;
        QTest::newRow("Menu key on Front") << int(Qt::Key_Menu) << int(Qt::NoModifier) << 1;
    }
    void keyboardOpensThePreviewMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, page);
        Form1->TabbedNotebook1->setCurrentIndex(page);
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // The focus is on a check box and not on a card, so the key has to find the card from the
        // page on show.
        Form1->CheckBox1->setFocus();

        QTest::keyClick(Form1->CheckBox1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // This line is reached with the menu still open, so opening it must not hold up the key
        // press until the menu is closed.
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions(), Form1->TabbedNotebook1->widget(page)->actions());
        PreviewImage *card = page == 0 ? Form1->Image1 : Form1->Image4;
        // A popup's geometry is in screen coordinates, so the card's rectangle is brought into
        // them first. Only the menu's top left corner has to lie on the card; the rest may reach
        // past its edge.
        const QRect onScreen(card->mapToGlobal(QPoint(0, 0)), card->size());
        QVERIFY(onScreen.contains(menu->geometry().topLeft()));
        menu->close();
    }

    // Each control of the editor is named after its label, which is linked to it.
    void editorControlsAreNamed()
    {
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        const QList<Accessible> tree = accessibleTree(Form2);
        const QList<QPair<QString, QWidget *>> named = {{"Tracks on the CD", Form2->ListBox1},
                                                        {"Type in track", Form2->Edit1},
                                                        {"Artist", Form2->Edit3},
                                                        {"Title", Form2->Edit2},
                                                        {"Continue", Form2->Button1},
                                                        {"Insert", Form2->Button3}};
        for (const auto &[name, control] : named) {
            const Accessible *node = findNamed(tree, name);
            QVERIFY2(node, qPrintable(name));
            // The name alone is not enough, as a label could carry the same text. Since findNamed
            // takes the first match, this also fails if another node with that name comes earlier
            // in the tree.
            QCOMPARE(node->object, control);
        }
        // The buddy is the link through which Qt names a field after its label, and it also sends
        // the label's Alt key to the field.
        QCOMPARE(Form2->Label5->buddy(), Form2->Edit3);
        QCOMPARE(Form2->Label6->buddy(), Form2->Edit2);
        QCOMPARE(Form2->Label1->buddy(), Form2->Edit1);
        QCOMPARE(Form2->Label4->buddy(), Form2->ListBox1);
        // Nothing the keyboard reaches is left without a name.
        for (const Accessible &node : tree) {
            auto *widget = qobject_cast<QWidget *>(node.object);
            // The test is for the Tab bit, which the strong and wheel policies include as well.
            // Controls that take the focus only by a click, and nodes without a widget, are passed
            // over.
            if (widget && widget->focusPolicy() & Qt::TabFocus)
                QVERIFY2(!node.name.isEmpty(), qPrintable(widget->objectName()));
        }
    }

    // The cards are named, and say what they show once drawn.
    void previewsSayWhatTheyShow()
    {
        QList<Accessible> tree = accessibleTree(Form1);
        // The front card is left out here and looked up further down, after its page has been
        // chosen.
        for (const QString name : {"Back card", "Left spine", "Right spine"}) {
            const Accessible *node = findNamed(tree, name);
            QVERIFY2(node, qPrintable(name));
            QCOMPARE(node->description, "Blank");
        }
        for (const Accessible &node : tree) {
            auto *widget = qobject_cast<QWidget *>(node.object);
            if (widget && widget->focusPolicy() & Qt::TabFocus)
                QVERIFY2(!node.name.isEmpty(), qPrintable(widget->objectName()));
        }

        enterTracks({"Intro", "Outro"}, "Kettle Choir");
        Form1->TabbedNotebook1->setCurrentIndex(1);
        // The description may come some time after the tracks are entered and the page is turned,
        // so it is waited for. No title was given, so the field's first text stands in its place.
        QTRY_COMPARE(Form1->Image4->accessibleDescription(),
                     "Kettle Choir: \n<Type in title here>");
        // The first list still holds the old texts, so the tree is walked again. Pointers found in
        // the old list are no longer valid after this.
        tree = accessibleTree(Form1);
        const Accessible *back = findNamed(tree, "Back card");
        const Accessible *front = findNamed(tree, "Front card");
        const Accessible *spine = findNamed(tree, "Left spine");
        QVERIFY(back && front && spine);
        QCOMPARE(back->description, "1. Intro\n2. Outro");
        QCOMPARE(front->description, "Kettle Choir: \n<Type in title here>");
        // The same artist and title as on the front card, but on one line, without the line break.
        QCOMPARE(spine->description, "Kettle Choir: <Type in title here>");
    }

    // A click into a field that still holds its first text selects it all, so typing replaces
    // it; a field the user has typed in takes the click as usual.
    void clickIntoFirstTextSelectsIt_data()
    {
        // In the first two rows the typed name replaces everything. In the third nothing is
        // selected, the click leaves the cursor behind "Own", and the result is "OwnKettle Choir".
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("artist, first text") << "Edit3"
                                            << "<Type in name of the artist here>"
                                            << "Kettle Choir";
        QTest::newRow("title, first text") << "Edit2"
                                           << "<Type in title here>"
                                           << "Kettle Choir";
        QTest::newRow("artist, typed in") << "Edit3"
                                          << "Own"
                                          << "OwnKettle Choir";
    }
    void clickIntoFirstTextSelectsIt()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        auto *edit = Form2->findChild<QLineEdit *>(field);
        edit->setText(before);
        // The focus must start in another field, because a click into a field that already has it
        // selects nothing.
        Form2->Edit1->setFocus();
        QTRY_VERIFY(Form2->Edit1->hasFocus());

        // At the end of the text, where a click would leave the cursor in the first text.
        const QPoint end(edit->width() - 4, edit->height() / 2);
        QTest::mouseClick(edit, Qt::LeftButton, {}, end);
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, "Kettle Choir");
        QCOMPARE(edit->text(), after);
    }

    // Only the click that gives the focus selects; the next one places the cursor.
    void secondClickPlacesTheCursor()
    {
        Form2->show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->Edit1->setFocus();
        // Both clicks go to the same point near the left edge, so the only difference between them
        // is that the field has the focus at the second.
        QTest::mouseClick(Form2->Edit2, Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(Form2->Edit2->selectedText(), "<Type in title here>");
        QTest::mouseClick(Form2->Edit2, Qt::LeftButton, {}, QPoint(5, 10));
        QVERIFY(!Form2->Edit2->hasSelectedText());
    }

private:
    // Members are destroyed in reverse order, so m_reports goes before this one. That does no harm
    // because cleanup has already ended the run, which was given that list.
    std::unique_ptr<CaughtRun> m_run;
    QStringList m_reports;
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code is included below, after the full definition.
QUIREWELL_WINDOWS_TEST_MAIN(TestMenus)
#include "tst_windows_menus.moc"
