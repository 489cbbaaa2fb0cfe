#pragma once

#include "gui/ProgramDialog.h"

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

// The about box. Its address label opens the program's home page; the pointer it sets over
// that label is program-wide and stays until the pointer next moves over the box's surface,
// or the box hides.
class TForm3 : public ProgramDialog
{
    Q_OBJECT

public:
    // Host and path of the home page: the address label's text.
    static const QString Address;

    using UrlOpener = std::function<void(const QUrl &url)>;

    explicit TForm3(QWidget *parent = nullptr);

    // Hands the home page to the desktop; swapped out where nothing may be opened.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    void Button1Click();
    void Label6Click();
    void Label6MouseMove();
    void FormMouseMove();

    QLabel *Label1;
    QLabel *Label5;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label6; // the address
    QPushButton *Button1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    UrlOpener m_openUrl;
    bool m_addressPressed = false;
};

extern TForm3 *Form3;
