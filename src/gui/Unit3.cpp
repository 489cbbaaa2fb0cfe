/*
 * Builds a fixed-size about box in code and makes one of its labels behave as a link. The
 * constructor places the controls and installs the box as event filter on Label6, so mouse events
 * for that label reach eventFilter before the label itself. There a move sets a program-wide hand
 * cursor, and a completed left click hands the address to m_openUrl. The hand is taken back when
 * the pointer moves over the bare box or when the box hides, so whatever sets the cursor relies on
 * both of those paths staying in place.
 */
#include "gui/Unit3.h"

#include "gui/Application.h"
#include "gui/Forms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

// The constructor does not set this; it stays null until it is assigned from outside the class.
TForm3 *Form3 = nullptr;

const QString TForm3::Address = QStringLiteral("www.example.org/quirewell");

namespace {

// Pixels at 96 dpi, in the client area; every control is centred on its width.
constexpr QSize ClientSize(388, 212);
constexpr int FontHeight = 11;
constexpr int NameFontHeight = 19;
constexpr int AddressFontHeight = 13;
// Placed by hand rather than by centre(): 156 pixels are left of it and 388 - 156 - 75 = 157 right
// of it, so a new client width has to be carried over here.
constexpr QRect CloseRect(156, 176, 75, 25);

// Top and height of each label, one line high.
struct Line
{
    int top;
    int height;
};
constexpr Line NameLine{16, 22};
constexpr Line VersionLine{72, 13};
constexpr Line RightsLine{88, 13};
constexpr Line YearLine{104, 13};
constexpr Line TermsLine{120, 13};
constexpr Line AddressLine{148, 16};

const QColor Teal(0x00, 0x80, 0x80);
const QColor Blue(0x00, 0x00, 0xFF);
// The address label's own background: a light grey, as an active window's border.
const QColor AddressBackground(0xD4, 0xD0, 0xC8);

QLabel *addLabel(QWidget *box, const char *name, const QString &text)
{
    auto *label = new QLabel(text, box);
    label->setObjectName(QLatin1String(name));
    // Mouse moves over a control are its own, not the box's.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

// Sized to its text and centred on the box's width.
void centre(QLabel *label, Line line)
{
    // The size hint depends on text and font, so both must be set before this runs. A hint of 100
    // gives a left edge of (388 - 100) / 2 = 144.
    const int width = label->sizeHint().width();
    label->setGeometry((ClientSize.width() - width) / 2, line.top, width, line.height);
}

// The program-wide pointer: one override cursor at most.
void setScreenCursor(Qt::CursorShape shape)
{
    // Qt keeps override cursors on a stack, and this runs for every move over the address.
    // Changing the top entry keeps the stack from growing by one per move.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
}

void restoreScreenCursor()
{
    // Pops until the stack is empty, so no override cursor is left afterwards, whoever set it.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void openInBrowser(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

} // namespace

TForm3::TForm3(QWidget *parent) : ProgramDialog(parent), m_openUrl(openInBrowser)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Forms::AppTitle + QStringLiteral(" - About"));
    setWindowIcon(Forms::windowIcon());
    setFont(Forms::font(Forms::SansSerif, FontHeight));
    // Without tracking, moves arrive only while a button is held, and the hand would stay after
    // the pointer left the label for the box.
    setMouseTracking(true);
    resize(ClientSize);

    Label1 = addLabel(this, "Label1", QStringLiteral("Quirewell"));
    Label1->setFont(Forms::font(Forms::Arial, NameFontHeight));
    QPalette namePalette = Label1->palette();
    namePalette.setColor(QPalette::WindowText, Teal);
    Label1->setPalette(namePalette);
    centre(Label1, NameLine);

    Label5 = addLabel(this, "Label5", QStringLiteral("Version 1.0"));
    centre(Label5, VersionLine);
    Label2 = addLabel(this, "Label2", QStringLiteral("Copyright (c) the Quirewell developers"));
    centre(Label2, RightsLine);
    Label3 = addLabel(this, "Label3", QStringLiteral("2026"));
    centre(Label3, YearLine);
    Label4 = addLabel(this, "Label4",
                      QStringLiteral("This program is free software under the MIT License."));
    centre(Label4, TermsLine);

    Label6 = addLabel(this, "Label6", Address);
    Label6->setFont(Forms::font(Forms::SansSerif, AddressFontHeight));
    QPalette addressPalette = Label6->palette();
    addressPalette.setColor(QPalette::WindowText, Blue);
    addressPalette.setColor(QPalette::Window, AddressBackground);
    Label6->setPalette(addressPalette);
    // The Window colour set above shows only if the label fills its own background.
    Label6->setAutoFillBackground(true);
    // Tracking is set per widget; the box's own setting does not reach its children.
    Label6->setMouseTracking(true);
    Label6->installEventFilter(this);
    centre(Label6, AddressLine);

    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAttribute(Qt::WA_NoMousePropagation);
    Button1->setGeometry(CloseRect);
    connectHandler(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button1Click()
{
    close();
}

void TForm3::Label6Click()
{
    // Address has no scheme, and a QUrl without one is relative. The opener must not be an empty
    // function, since calling one throws std::bad_function_call.
    m_openUrl(QUrl(QStringLiteral("https://") + Address));
}

void TForm3::Label6MouseMove()
{
    setScreenCursor(Qt::PointingHandCursor);
}

void TForm3::FormMouseMove()
{
    restoreScreenCursor();
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // For the address label, true keeps an event from the label and false lets it through; other
    // objects go to the base class.
    if (watched != Label6)
        return ProgramDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseMove:
        Label6MouseMove();
        return true;
    case QEvent::MouseButtonPress:
        // Any press rewrites the flag, so a right press after a left one cancels the click. A
        // double click opens the page once: its second press arrives as MouseButtonDblClick, which
        // leaves the flag false for the second release.
        m_addressPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonRelease: {
        // A click: pressed and released on the label.
        const auto *release = static_cast<QMouseEvent *>(event);
        // The label holds the mouse while a button is down and gets the release even when the
        // pointer has left it, hence the test against its rectangle.
        const bool click = m_addressPressed && release->button() == Qt::LeftButton &&
                           Label6->rect().contains(release->position().toPoint());
        m_addressPressed = false;
        if (click)
            Label6Click();
        return true;
    }
    default:
        return false;
    }
}

void TForm3::mouseMoveEvent(QMouseEvent *event)
{
    // Only moves over the bare surface get here, because the labels and the button do not
    // propagate theirs.
    FormMouseMove();
    ProgramDialog::mouseMoveEvent(event);
}

void TForm3::hideEvent(QHideEvent *event)
{
    // A hand set just before the box closed would otherwise stay over every window.
    restoreScreenCursor();
    ProgramDialog::hideEvent(event);
}
