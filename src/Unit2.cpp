/*
 * Builds the track editing dialog and carries its texts to the preview cards. The list box holds
 * the track lines: Enter in the entry field or a press of Button3 appends a numbered line, or
 * rewrites the selected one, and Button1Click reads the list and the two title fields back, draws
 * them and closes. TrackCount is shared between replaceContents, which sets it, and Button3Click,
 * which numbers from it. The dialog has to be shown before it is activated, because showEvent arms
 * the flag that changeEvent uses to place the focus.
 */
#include "Unit2.h"

#include "Application.h"
#include "CoverPreview.h"
#include "Forms.h"
#include "Unit1.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

QString Artist;
QString Title;
// The number given to the line appended last, so the next one gets this plus one. Rewriting a
// selected line leaves it alone.
int TrackCount = 0;
int TrackBlockHeight = 0;
int WidestWidth = 0;

TForm2 *Form2 = nullptr;

namespace {

// Pixels at 96 dpi; positions are in the parent's client area.
constexpr QSize ClientSize(527, 426);
constexpr int FontHeight = 11;
constexpr int LabelFontHeight = 16;
constexpr int ListLineHeight = 13; // pixels per line of the track list

constexpr QRect ContinueRect(218, 368, 75, 25);
constexpr QRect TrackGroupRect(16, 8, 225, 337);
constexpr QRect TitleGroupRect(272, 8, 225, 337);

// Relative to the group box, not the dialog: the list at x 16 in a group at x 16 starts 32 pixels
// from the dialog's left edge.
constexpr QRect TracksLabelRect(49, 24, 127, 20);
constexpr QRect ListRect(16, 56, 177, 153);
constexpr QRect EntryLabelRect(66, 216, 93, 20);
constexpr QRect EntryRect(16, 248, 177, 21);
constexpr QRect InsertRect(75, 288, 75, 25);

constexpr QRect ArtistLabelRect(92, 24, 41, 20);
constexpr QRect ArtistRect(24, 56, 177, 21);
constexpr QRect TitleLabelRect(96, 216, 33, 20);
constexpr QRect TitleRect(24, 248, 177, 21);

// Returns the control as its own type, so a widget can be created, placed and stored in its member
// in one expression.
template <typename Control> Control *place(Control *control, const char *name, const QRect &rect)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    return control;
}

// The labels were sized to their texts in the face the layout was measured with; a wider
// face keeps them centred where they were.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &rect)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Forms::font(Forms::SansSerif, LabelFontHeight));
    label->setAlignment(Qt::AlignCenter);
    // A label of width 41 whose text needs 50 grows by 9: 4 pixels to the left and 5 to the right.
    // Taking the right part as grow minus the left part keeps the odd pixel. A text that fits
    // gives 0, so a label never shrinks below its rectangle.
    const int grow = std::max(0, label->sizeHint().width() - rect.width());
    return place(label, name, rect.adjusted(-grow / 2, 0, grow - grow / 2, 0));
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, const QRect &rect)
{
    auto *button = new QPushButton(caption, parent);
    // Enter belongs to the track entry field, never to a default button.
    button->setAutoDefault(false);
    return place(button, name, rect);
}

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Forms::AppTitle + QStringLiteral(" - Edit Tracks"));
    setWindowIcon(Forms::windowIcon());
    setFont(Forms::font(Forms::SansSerif, FontHeight));
    // Closing this dialog must not count as closing the last window, which would end the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(ClientSize);

    Button1 = addButton(this, "Button1", QStringLiteral("Continue"), ContinueRect);
    // Stays disabled until there is a line to draw: Button3Click enables it, and so does
    // replaceContents when it is given lines.
    Button1->setEnabled(false);
    connectHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    createTrackGroup();
    createTitleGroup();

    // Has to come after both groups are built, since it uses the controls they create.
    Forms::chainTabOrder({Button1, Button3, Edit1, ListBox1, Edit3, Edit2});
}

void TForm2::createTrackGroup()
{
    GroupBox1 = place(new QGroupBox(this), "GroupBox1", TrackGroupRect);
    Label4 = addLabel(GroupBox1, "Label4", QStringLiteral("Tracks on the CD:"), TracksLabelRect);

    ListBox1 = place(new QListWidget(GroupBox1), "ListBox1", ListRect);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Holds because the lines are added with the same height hint; a line of another height would
    // be laid out wrongly.
    ListBox1->setUniformItemSizes(true);
    // A click copies the line even when it was selected already.
    connectHandler(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm2::ListBox1Click);
    connectHandler(ListBox1, &QListWidget::itemClicked, this, &TForm2::ListBox1Click);

    Label1 = addLabel(GroupBox1, "Label1", QStringLiteral("Type in track:"), EntryLabelRect);
    Edit1 = place(new QLineEdit(GroupBox1), "Edit1", EntryRect);
    // Key presses for the field pass through eventFilter first, which is how Enter inserts a
    // track.
    Edit1->installEventFilter(this);

    Button3 = addButton(GroupBox1, "Button3", QStringLiteral("Insert"), InsertRect);
    connectHandler(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
}

void TForm2::createTitleGroup()
{
    GroupBox2 = place(new QGroupBox(this), "GroupBox2", TitleGroupRect);
    Label5 = addLabel(GroupBox2, "Label5", QStringLiteral("Artist:"), ArtistLabelRect);
    Edit3 = place(new QLineEdit(QStringLiteral("<Type in name of the artist here>"), GroupBox2),
                  "Edit3", ArtistRect);
    Label6 = addLabel(GroupBox2, "Label6", QStringLiteral("Title:"), TitleLabelRect);
    Edit2 =
        place(new QLineEdit(QStringLiteral("<Type in title here>"), GroupBox2), "Edit2", TitleRect);
    // Show the texts from their start.
    Edit3->setCursorPosition(0);
    Edit2->setCursorPosition(0);
}

// Reads the texts from the list itself, numbers included, so edited lines come out as they now
// stand.
QStringList TForm2::trackLines() const
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines << ListBox1->item(i)->text();
    return lines;
}

void TForm2::replaceContents(const QStringList &lines, const QString &artist,
                             const QString &title)
{
    ListBox1->clear();
    for (const QString &text : lines) {
        // Made without a parent; addItem hands the item to the list, which deletes it in clear().
        auto *line = new QListWidgetItem(text);
        line->setSizeHint(QSize(0, ListLineHeight));
        ListBox1->addItem(line);
    }
    // Numbering goes on from the number of lines loaded, whatever they begin with: after five
    // lines the next append writes "6. ".
    TrackCount = int(lines.size());
    Edit3->setText(artist);
    Edit2->setText(title);
    if (!lines.isEmpty())
        Button1->setEnabled(true);
}

void TForm2::FormActivate()
{
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

// With no selection, appends the entry text under the next number and empties the field. With a
// selection, the entry text replaces the whole line; its old number survives only because
// ListBox1Click copied it into the field along with the text.
void TForm2::Button3Click()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty()) {
        ++TrackCount;
        auto *line =
            new QListWidgetItem(QString::number(TrackCount) + QStringLiteral(". ") + Edit1->text());
        line->setSizeHint(QSize(0, ListLineHeight));
        ListBox1->addItem(line);
        Edit1->clear();
    } else {
        selected.first()->setText(Edit1->text());
    }
    // Without this the next insert would overwrite the same line instead of appending. Clearing
    // makes ListBox1Click run once more, which finds nothing selected and leaves the entry field
    // alone.
    ListBox1->clearSelection();
    ListBox1->setCurrentItem(nullptr);
    Button1->setEnabled(true);
}

// Returns true when the key was used, which eventFilter passes on so that neither the field nor
// the dialog sees the Enter.
bool TForm2::Edit1KeyDown(QKeyEvent *event)
{
    // Enter on either keyboard, whatever modifiers are held.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    Button3Click();
    return true;
}

void TForm2::ListBox1Click()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (!selected.isEmpty())
        Edit1->setText(selected.first()->text());
}

// Takes the texts from the controls at this moment, artist from Edit3 and title from Edit2. Form1
// must exist by now.
void TForm2::Button1Click()
{
    drawLeftAligned(Form1->previewCards(), trackLines(), Edit3->text(), Edit2->text());
    close();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    // The cast is valid because the event type was tested first; events for other objects and of
    // other types go to the base class.
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent *event)
{
    // Being shown and becoming the active window are separate events, so the flag carries the
    // request over to changeEvent, which clears it once used.
    m_activationPending = true;
    QDialog::showEvent(event);
}

void TForm2::changeEvent(QEvent *event)
{
    // Only the activation that comes with opening moves the focus; coming back from another
    // program leaves it where the user had it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activationPending) {
        m_activationPending = false;
        FormActivate();
    }
    QDialog::changeEvent(event);
}
