#include "gui/ProgramDialog.h"

#include <QKeyEvent>

ProgramDialog::ProgramDialog(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_QuitOnClose, false);
}

void ProgramDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape ends neither window.
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

void ProgramDialog::hideEvent(QHideEvent *event)
{
    // Qt centres a dialog on every showing unless the program placed it, so a move made
    // through the window manager would be lost. Placing it where it was hidden keeps it.
    if (!event->spontaneous())
        move(pos());
    QDialog::hideEvent(event);
}
