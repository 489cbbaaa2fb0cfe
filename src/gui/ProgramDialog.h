#pragma once

#include <QDialog>

// What the editor and the about box share as windows: the platform's default border (sizeable,
// with system menu, minimize and maximize boxes), an end only by their own buttons or the close
// box, and a place kept from one showing to the next.
class ProgramDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProgramDialog(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
