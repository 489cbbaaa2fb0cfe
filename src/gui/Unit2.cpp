#include "gui/Unit2.h"

#include "cover/CoverTexts.h"
#include "cover/TrackLines.h"
#include "gui/Application.h"
#include "gui/FieldHint.h"
#include "gui/Forms.h"
#include "gui/ImportDialog.h"
#include "gui/LengthDialog.h"
#include "gui/ListCommands.h"
#include "gui/MenuBar.h"
#include "gui/TrackLineDelegate.h"
#include "gui/Windows.h"
#include "import/CoverDraft.h"
#include "import/TextList.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <memory>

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

constexpr QRect TracksLabelRect(49, 24, 127, 20);
constexpr QRect ListRect(16, 56, 177, 153);
constexpr QRect EntryLabelRect(66, 216, 93, 20);
constexpr QRect EntryRect(16, 248, 177, 21);
constexpr QRect InsertRect(75, 288, 75, 25);

constexpr QRect ArtistLabelRect(92, 24, 41, 20);
constexpr QRect ArtistRect(24, 56, 177, 21);
constexpr QRect TitleLabelRect(96, 216, 33, 20);
constexpr QRect TitleRect(24, 248, 177, 21);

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
    const int grow = std::max(0, label->sizeHint().width() - rect.width());
    return place(label, name, rect.adjusted(-grow / 2, 0, grow - grow / 2, 0));
}

// One line of the track list, at the list's line height.
QListWidgetItem *trackItem(const QString &text)
{
    auto *line = new QListWidgetItem(text);
    line->setSizeHint(QSize(0, ListLineHeight));
    return line;
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, const QRect &rect)
{
    auto *button = new QPushButton(caption, parent);
    // Enter belongs to the track entry field, never to a default button.
    button->setAutoDefault(false);
    return place(button, name, rect);
}

} // namespace

TForm2::TForm2(CoverModel &model, QWidget *parent) : ProgramDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Forms::AppTitle + QStringLiteral(" - Edit Tracks"));
    setWindowIcon(Forms::windowIcon());
    setFont(Forms::font(Forms::SansSerif, FontHeight));
    resize(ClientSize);

    Button1 = addButton(this, "Button1", QStringLiteral("Continue"), ContinueRect);
    Button1->setEnabled(false);
    connectHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    createTrackGroup();
    createTitleGroup();

    Forms::chainTabOrder({Button1, Button3, Edit1, ListBox1, Edit3, Edit2});
    // The fields take texts of any length; Qt would cut them at 32,767 characters.
    for (QLineEdit *field : {Edit1, Edit3, Edit2})
        field->setMaxLength(std::numeric_limits<int>::max());

    // The labels name their controls for screen readers; none has a mnemonic, so their texts
    // stay as they are.
    const std::pair<QLabel *, QWidget *> named[] = {
        {Label4, ListBox1}, {Label1, Edit1}, {Label5, Edit3}, {Label6, Edit2}};
    for (auto [label, control] : named) {
        label->setBuddy(control);
        control->setAccessibleName(label->text().chopped(1));
    }
    Button1->setToolTip(QStringLiteral("Draw the cover from these tracks and close the editor"));
    Button3->setToolTip(
        QStringLiteral("Add the typed track, or put it in place of the selected line"));

    UndoStack = model.undoStack();
    createListMenu();
    connect(&model, &CoverModel::changed, this, &TForm2::showCover);
    showCover(CoverModel::Lines | CoverModel::Artist | CoverModel::Title);
    // Files dropped anywhere on the dialog, also on its text fields, are imported.
    setAcceptDrops(true);
    for (QWidget *field : {Edit2, Edit3})
        field->installEventFilter(this);
}

void TForm2::createTrackGroup()
{
    GroupBox1 = place(new QGroupBox(this), "GroupBox1", TrackGroupRect);
    Label4 = addLabel(GroupBox1, "Label4", QStringLiteral("Tracks on the CD:"), TracksLabelRect);

    ListBox1 = place(new QListWidget(GroupBox1), "ListBox1", ListRect);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new TrackLineDelegate(ListBox1));
    // A click copies the line even when it was selected already.
    connectHandler(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm2::ListBox1Click);
    connectHandler(ListBox1, &QListWidget::itemClicked, this, &TForm2::ListBox1Click);

    Label1 = addLabel(GroupBox1, "Label1", QStringLiteral("Type in track:"), EntryLabelRect);
    Edit1 = place(new QLineEdit(GroupBox1), "Edit1", EntryRect);
    Edit1->installEventFilter(this);

    Button3 = addButton(GroupBox1, "Button3", QStringLiteral("Insert"), InsertRect);
    connectHandler(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
}

namespace {

QAction *addListAction(QListWidget *list, const QString &text, const QKeySequence &keys = {})
{
    auto *action = new QAction(text, list);
    action->setShortcut(keys);
    // Delete and Alt+arrows belong to the list only: in the fields they edit text.
    action->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(action);
    return action;
}

} // namespace

void TForm2::createListMenu()
{
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Ctrl+Z belongs to the list here; in the fields it undoes typing.
    UndoListAction =
        addListAction(ListBox1, QStringLiteral("Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    connect(UndoListAction, &QAction::triggered, this, [this] { takeStep(&CoverModel::undo); });
    RedoListAction = addListAction(ListBox1, QStringLiteral("Redo"),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    connect(RedoListAction, &QAction::triggered, this, [this] { takeStep(&CoverModel::redo); });
    followUndoStack(UndoListAction, RedoListAction, UndoStack);
    auto *undoSeparator = new QAction(ListBox1);
    undoSeparator->setSeparator(true);
    ListBox1->addAction(undoSeparator);

    AddTracksAction = addListAction(ListBox1, QStringLiteral("Add Tracks from File\u2026"));
    connectHandler(AddTracksAction, &QAction::triggered, this, &TForm2::AddTracksClick);
    auto *separator = new QAction(ListBox1);
    separator->setSeparator(true);
    ListBox1->addAction(separator);
    RemoveTrackAction = addListAction(ListBox1, QStringLiteral("Remove Track"), Qt::Key_Delete);
    connectHandler(RemoveTrackAction, &QAction::triggered, this, &TForm2::RemoveTrackClick);
    MoveUpAction = addListAction(ListBox1, QStringLiteral("Move Up"), Qt::ALT | Qt::Key_Up);
    connectHandler(MoveUpAction, &QAction::triggered, this, &TForm2::MoveUpClick);
    MoveDownAction = addListAction(ListBox1, QStringLiteral("Move Down"), Qt::ALT | Qt::Key_Down);
    connectHandler(MoveDownAction, &QAction::triggered, this, &TForm2::MoveDownClick);
    ClearListAction = addListAction(ListBox1, QStringLiteral("Clear List"));
    connectHandler(ClearListAction, &QAction::triggered, this, &TForm2::ClearListClick);
    auto *lengthSeparator = new QAction(ListBox1);
    lengthSeparator->setSeparator(true);
    ListBox1->addAction(lengthSeparator);
    SetLengthAction = addListAction(ListBox1, QStringLiteral("Set Length\u2026"),
                                    QKeySequence(QStringLiteral("Ctrl+L")));
    connectHandler(SetLengthAction, &QAction::triggered, this, &TForm2::SetLengthClick);
    RemoveLengthAction = addListAction(ListBox1, QStringLiteral("Remove Length"),
                                       QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    connectHandler(RemoveLengthAction, &QAction::triggered, this, &TForm2::RemoveLengthClick);
    InsertHeadingAction = addListAction(ListBox1, QStringLiteral("Insert Disc Heading"),
                                        QKeySequence(QStringLiteral("Ctrl+Shift+H")));
    connectHandler(InsertHeadingAction, &QAction::triggered, this, &TForm2::InsertHeadingClick);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm2::updateListActions);
    updateListActions();

    // The fields are the cover's artist and title as they are typed; leaving one makes what
    // was typed a step of undo.
    const std::pair<QLineEdit *, QString Cover::*> fields[] = {{Edit3, &Cover::artist},
                                                               {Edit2, &Cover::title}};
    for (auto [edit, field] : fields) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { m_model.type(field, text); });
        connect(edit, &QLineEdit::editingFinished, &m_model, &CoverModel::commitTyping);
    }
}

void TForm2::showCover(CoverModel::Parts parts)
{
    const Cover &cover = m_model.cover();
    if (parts & CoverModel::Lines) {
        ChangedLines changed;
        {
            // The list's own changes must not copy a line into the entry field.
            const QSignalBlocker quiet(ListBox1);
            changed = setListLines(ListBox1, cover.lines, trackItem);
            for (int i = 0; i < ListBox1->count(); ++i)
                showLineInfo(ListBox1->item(i), cover, i);
            ListBox1->clearSelection();
            ListBox1->setCurrentItem(nullptr);
        }
        // Shows the lines that changed, from the first, as many as fit: the last of them brought
        // into view first, then the first.
        if (const int count = ListBox1->count(); changed.first >= 0 && count > 0) {
            const int first = std::min(changed.first, count - 1);
            const int last = std::min(std::max(changed.end - 1, first), count - 1);
            ListBox1->scrollToItem(ListBox1->item(last));
            ListBox1->scrollToItem(ListBox1->item(first));
        }
        // Once there are lines to draw, "Continue" draws them, as after the first insert.
        if (!cover.lines.isEmpty())
            Button1->setEnabled(true);
        updateListActions();
    }
    // Texts put in from elsewhere are shown from their start, as the fields' first texts are.
    const std::pair<QLineEdit *, const QString *> fields[] = {{Edit3, &cover.artist},
                                                              {Edit2, &cover.title}};
    for (auto [edit, text] : fields) {
        if (edit->text() != *text) {
            edit->setText(*text);
            edit->setCursorPosition(0);
        }
    }
}

void TForm2::editLines(const QString &text, const std::function<void(Cover &)> &change)
{
    m_model.edit(text, change);
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clearSelection();
    ListBox1->setCurrentItem(nullptr);
    updateListActions();
}

int TForm2::selectedRow() const
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void TForm2::takeStep(void (CoverModel::*step)())
{
    if (Application *application = Application::instance())
        application->runHandler([&] { (m_model.*step)(); });
    else
        (m_model.*step)();
    // Once the preview shows the cover, it shows what the step changed at once.
    Windows::drawPreviewIfShown();
}

TForm2::~TForm2()
{
    // The list and its model still signal while the children go, when only the QWidget part
    // of this editor is left to answer.
    ListBox1->model()->disconnect(this);
    ListBox1->disconnect(this);
    m_model.disconnect(this);
    for (QLineEdit *field : {Edit3, Edit2}) {
        field->disconnect(this);
        field->disconnect(&m_model);
    }
}

void TForm2::createTitleGroup()
{
    GroupBox2 = place(new QGroupBox(this), "GroupBox2", TitleGroupRect);
    Label5 = addLabel(GroupBox2, "Label5", QStringLiteral("Artist:"), ArtistLabelRect);
    Edit3 = place(new QLineEdit(InitialArtist, GroupBox2), "Edit3", ArtistRect);
    Label6 = addLabel(GroupBox2, "Label6", QStringLiteral("Title:"), TitleLabelRect);
    Edit2 = place(new QLineEdit(InitialTitle, GroupBox2), "Edit2", TitleRect);
    // Show the texts from their start.
    Edit3->setCursorPosition(0);
    Edit2->setCursorPosition(0);
    selectFirstTextOnClick(Edit3, InitialArtist);
    selectFirstTextOnClick(Edit2, InitialTitle);
}

QStringList TForm2::trackLines() const
{
    return m_model.cover().lines;
}

const Cover &TForm2::cover() const
{
    return m_model.cover();
}

void TForm2::FormActivate()
{
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm2::Button3Click()
{
    const int row = selectedRow();
    const QString text = Edit1->text();
    if (row < 0) {
        editLines(QStringLiteral("Add Track"), [&](Cover &cover) {
            appendLine(cover, numberedLine(nextTrackNumber(cover), text));
        });
        Edit1->clear();
    } else {
        // The line keeps its length, and a heading stays one: this renames it.
        editLines(QStringLiteral("Replace Track"), [&](Cover &cover) { cover.lines[row] = text; });
    }
    Button1->setEnabled(true);
}

bool TForm2::Edit1KeyDown(QKeyEvent *event)
{
    // Enter on either keyboard, whatever modifiers are held.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    Button3Click();
    return true;
}

void TForm2::appendDraft(const CoverDraft &draft)
{
    // Appends whatever is selected, and leaves the entry field alone: what the user was
    // typing there is not lost.
    Windows::appendToEditor(draft);
}

bool TForm2::Edit1Paste()
{
    const CoverDraft draft = parseTextList(QGuiApplication::clipboard()->text());
    if (draft.tracks.size() < 2)
        return false;
    Windows::appendToEditor(draft);
    return true;
}

void TForm2::AddTracksClick()
{
    const ImportSources paths = chooseImportSources(this);
    if (!paths.isEmpty())
        Windows::importIntoEditor(paths);
}

void TForm2::RemoveTrackClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    editLines(QStringLiteral("Remove Track"), [&](Cover &cover) {
        removeLine(cover, row);
        renumberLines(cover);
    });
}

void TForm2::MoveUpClick()
{
    moveSelected(-1);
}

void TForm2::MoveDownClick()
{
    moveSelected(+1);
}

void TForm2::moveSelected(int step)
{
    const int from = selectedRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= ListBox1->count())
        return;
    const bool entryHoldsLine = Edit1->text() == ListBox1->item(from)->text();
    editLines(step < 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Down"),
              [&](Cover &cover) {
                  moveLine(cover, from, to);
                  renumberLines(cover);
              });
    // The moved line stays selected.
    keepSelected(to);
    // The entry field follows the moved line's new number, unless the user has edited it.
    if (entryHoldsLine)
        Edit1->setText(ListBox1->item(to)->text());
}

void TForm2::ClearListClick()
{
    editLines(QStringLiteral("Clear List"), [](Cover &cover) { clearLines(cover); });
    // Else Enter would add back the line last selected.
    clearEntry();
}

void TForm2::clearEntry()
{
    Edit1->clear();
}

void TForm2::SetLengthClick()
{
    const int row = selectedRow();
    if (row < 0 || isHeading(cover(), row))
        return;
    LengthDialog dialog(lineInfo(cover(), row).lengthMs, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<int> length = dialog.length();
    editLines(length ? QStringLiteral("Set Length") : QStringLiteral("Remove Length"),
              [&](Cover &cover) { setLineLength(cover, row, length); });
    keepSelected(row);
}

void TForm2::RemoveLengthClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    editLines(QStringLiteral("Remove Length"),
              [&](Cover &cover) { setLineLength(cover, row, std::nullopt); });
    keepSelected(row);
}

void TForm2::keepSelected(int row)
{
    {
        // Selected again without copying it into the entry field, which holds its text already.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    updateListActions();
}

void TForm2::InsertHeadingClick()
{
    // Before the selected line, else after the last; named after the headings above it.
    const int row = selectedRow();
    editLines(QStringLiteral("Insert Disc Heading"), [&](Cover &cover) {
        const qsizetype at = row >= 0 ? row : cover.lines.size();
        int disc = 1;
        for (qsizetype i = 0; i < at; ++i)
            disc += isHeading(cover, i) ? 1 : 0;
        insertHeading(cover, at, discHeading(disc));
        renumberLines(cover);
    });
}

void TForm2::updateListActions()
{
    const int row = selectedRow();
    RemoveTrackAction->setEnabled(row >= 0);
    MoveUpAction->setEnabled(row > 0);
    MoveDownAction->setEnabled(row >= 0 && row < ListBox1->count() - 1);
    ClearListAction->setEnabled(ListBox1->count() > 0);
    SetLengthAction->setEnabled(row >= 0 && !isHeading(cover(), row));
    RemoveLengthAction->setEnabled(row >= 0 && lineInfo(cover(), row).lengthMs.has_value());
}

void TForm2::ListBox1Click()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (!selected.isEmpty())
        Edit1->setText(selected.first()->text());
}

void TForm2::Button1Click()
{
    m_model.commitTyping();
    drawPreview();
    const QScopedValueRollback continuing(m_continuing, true);
    close();
}

void TForm2::drawPreview()
{
    Windows::drawPreview();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // The close box shows what was edited too; "Continue" has drawn already.
    m_model.commitTyping();
    if (isVisible() && !m_continuing) {
        if (Application *application = Application::instance())
            application->runHandler([this] { drawPreview(); });
        else
            drawPreview();
    }
    ProgramDialog::closeEvent(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (fileDropEvent(event))
        return true;
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste) && Edit1Paste())
            return true;
        return Edit1KeyDown(key);
    }
    if (watched == Edit1 && event->type() == QEvent::ContextMenu) {
        // The field's own menu, with its Paste taking several lines as the keys do.
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        std::unique_ptr<QMenu> menu(Edit1->createStandardContextMenu());
        if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] {
                if (!Edit1Paste())
                    Edit1->paste();
            });
        }
        menu->exec(menuEvent->globalPos());
        return true;
    }
    return ProgramDialog::eventFilter(watched, event);
}

// A drag of local files or folders, wherever on the dialog it goes, is an import.
bool TForm2::fileDropEvent(QEvent *event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
        event->type() != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    const QStringList paths = Windows::droppedPaths(drop->mimeData());
    if (paths.isEmpty())
        return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        Windows::importIntoEditor(paths);
    return true;
}

void TForm2::dragEnterEvent(QDragEnterEvent *event)
{
    if (!fileDropEvent(event))
        ProgramDialog::dragEnterEvent(event);
}

void TForm2::dropEvent(QDropEvent *event)
{
    if (!fileDropEvent(event))
        ProgramDialog::dropEvent(event);
}

void TForm2::showEvent(QShowEvent *event)
{
    m_activationPending = true;
    ProgramDialog::showEvent(event);
}

void TForm2::changeEvent(QEvent *event)
{
    // Only the activation that comes with opening moves the focus; coming back from another
    // program leaves it where the user had it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activationPending) {
        m_activationPending = false;
        FormActivate();
    }
    ProgramDialog::changeEvent(event);
}
