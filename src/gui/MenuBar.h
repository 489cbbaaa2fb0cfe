#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;
class QWidget;

// One entry of a menu: an action, a submenu, or, with neither, a separator.
struct MenuItem
{
    QAction *action = nullptr;
    QMenu *submenu = nullptr;
};

struct MenuOutline
{
    QString title; // with its mnemonic
    QString name;  // the menu's object name
    QList<MenuItem> items;
};

// A menu bar at the top of the window. It stays in the window even where the desktop has a
// global menu bar, since the window's controls are laid out below it; it takes the desktop's
// menu font rather than the window's.
QMenuBar *makeMenuBar(QWidget *window, const QList<MenuOutline> &menus);

// The action stands for the button: enabled exactly while the button is, from now on.
void followButton(QAction *action, QAbstractButton *button);

// Undo and Redo entries that follow the stack: enabled while it can, named by the step.
void followUndoStack(QAction *undo, QAction *redo, QUndoStack *stack);
