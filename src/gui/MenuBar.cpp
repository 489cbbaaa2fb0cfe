/*
 * Turns menu outlines into a menu bar and ties actions to the state of something else. A button's
 * state reaches its action through an event filter, an undo stack's through its signals. Both ties
 * also copy the enabled state once at the start, since after that they hear only of changes.
 */
#include "gui/MenuBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace {

// Copies the button's enabled state to the action whenever it changes.
class EnabledFollower : public QObject
{
public:
    EnabledFollower(QAction *action, QAbstractButton *button)
        : QObject(action), m_action(action), m_button(button)
    {
        button->installEventFilter(this);
        action->setEnabled(button->isEnabled());
    }

    // Returns false throughout, so the button still handles its own events. The event also comes
    // when a parent of the button is enabled or disabled.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::EnabledChange)
            m_action->setEnabled(m_button->isEnabled());
        return false;
    }

private:
    QAction *m_action;
    QAbstractButton *m_button;
};

} // namespace

QMenuBar *makeMenuBar(QWidget *window, const QList<MenuOutline> &menus)
{
    auto *bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    bar->setFont(QApplication::font("QMenuBar"));
    for (const MenuOutline &outline : menus) {
        QMenu *menu = bar->addMenu(outline.title);
        menu->setObjectName(outline.name);
        for (const MenuItem &item : outline.items) {
            if (item.action)
                menu->addAction(item.action);
            else if (item.submenu)
                menu->addMenu(item.submenu);
            else
                menu->addSeparator();
        }
    }
    return bar;
}

void followButton(QAction *action, QAbstractButton *button)
{
    // The action is the follower's QObject parent and deletes it, so no pointer is kept here.
    new EnabledFollower(action, button);
}

void followUndoStack(QAction *undo, QAction *redo, QUndoStack *stack)
{
    // The captions are kept as they are now; otherwise each step's name would be added to the one
    // before. "Undo" and the step "Paste" give "Undo Paste", and for an empty step trimmed()
    // removes the space.
    const QString undoText = undo->text();
    const QString redoText = redo->text();
    QObject::connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    QObject::connect(stack, &QUndoStack::undoTextChanged, undo, [=](const QString &step) {
        undo->setText((undoText + u' ' + step).trimmed());
    });
    QObject::connect(stack, &QUndoStack::redoTextChanged, redo, [=](const QString &step) {
        redo->setText((redoText + u' ' + step).trimmed());
    });
    undo->setEnabled(stack->canUndo());
    redo->setEnabled(stack->canRedo());
}
