#pragma once

// The track editor driven as a user drives it, in steps a test can list as data.

#include "ProgramRun.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

inline void selectLine(int row)
{
    QListWidget *list = Form2->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

inline int selectedRow()
{
    const QList<QListWidgetItem *> selected = Form2->ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : Form2->ListBox1->row(selected.first());
}

// Steps of a session in the editor:
//   "type X"   replaces the entry field's text with X, typed;
//   "add X"    types X into the emptied entry field and presses Enter;
//   "replace N X": selects line N, puts X in the entry field and presses Enter;
//   "enter", "shift+enter", "keypad enter": the key in the entry field;
//   "insert"   clicks "Insert";
//   "select N" clicks line N of the list (0 first);
//   "delete", "alt+up", "alt+down": the key in the list;
//   "remove", "up", "down", "clear": the list's menu entry;
//   "undo", "redo": Ctrl+Z and Ctrl+Shift+Z in the list, focused by Tab.
inline void runSteps(const QStringList &steps)
{
    QListWidget *list = Form2->ListBox1;
    for (const QString &step : steps) {
        const QString argument = step.section(u' ', 1);
        if (step.startsWith(u"type ")) {
            Form2->Edit1->clear();
            QTest::keyClicks(Form2->Edit1, argument);
        } else if (step.startsWith(u"add ")) {
            Form2->Edit1->clear();
            QTest::keyClicks(Form2->Edit1, argument);
            QTest::keyClick(Form2->Edit1, Qt::Key_Return);
        } else if (step.startsWith(u"replace ")) {
            selectLine(step.section(u' ', 1, 1).toInt());
            Form2->Edit1->setText(step.section(u' ', 2));
            QTest::keyClick(Form2->Edit1, Qt::Key_Return);
        } else if (step == u"enter") {
            QTest::keyClick(Form2->Edit1, Qt::Key_Return);
        } else if (step == u"shift+enter") {
            QTest::keyClick(Form2->Edit1, Qt::Key_Return, Qt::ShiftModifier);
        } else if (step == u"keypad enter") {
            QTest::keyClick(Form2->Edit1, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier);
        } else if (step == u"insert") {
            QTest::mouseClick(Form2->Button3, Qt::LeftButton);
        } else if (step.startsWith(u"select ")) {
            selectLine(argument.toInt());
        } else if (step == u"delete") {
            QTest::keyClick(list, Qt::Key_Delete);
        } else if (step == u"alt+up") {
            QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        } else if (step == u"alt+down") {
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        } else if (step == u"remove") {
            Form2->RemoveTrackAction->trigger();
        } else if (step == u"up") {
            Form2->MoveUpAction->trigger();
        } else if (step == u"down") {
            Form2->MoveDownAction->trigger();
        } else if (step == u"clear") {
            Form2->ClearListAction->trigger();
        } else if (step == u"undo") {
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        } else if (step == u"redo") {
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
        }
    }
}

// The editor, opened from "Edit Tracks", with these tracks (and the title, where given) typed in
// and closed by "Continue".
inline void enterTracks(const QStringList &texts,
                        const QString &artist = QStringLiteral("Artist One"),
                        const std::optional<QString> &title = std::nullopt)
{
    whileModal([] { Form1->button3->click(); },
               [&](QWidget *) {
                   for (const QString &text : texts) {
                       Form2->Edit1->setText(text);
                       QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                   }
                   Form2->Edit3->setText(artist);
                   if (title)
                       Form2->Edit2->setText(*title);
                   Form2->Button1->click();
               });
}
