/*
 * Builds the main window and runs its commands. Handlers change the cover through the model's
 * edit, with a name for the undo step; the model's changed signal then reaches showCover, which
 * brings the check marks, the front picture and a visible disc up to date. The cards' texts are
 * not redrawn by that signal, so a handler that affects them also calls one of the drawing
 * methods. Printing, PDF output and the print preview come together in printSheet and printDisc,
 * apart from the Print button, which keeps a printer of its own.
 */
#include "gui/Unit1.h"

#include "canvas/Picture.h"
#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "cover/TrackLines.h"
#include "gui/Application.h"
#include "gui/CaseChoice.h"
#include "gui/CoverDocument.h"
#include "gui/DiscLabelDialog.h"
#include "gui/FileDialogs.h"
#include "gui/Forms.h"
#include "gui/ImportDialog.h"
#include "gui/MenuBar.h"
#include "gui/Notebook.h"
#include "gui/PictureButton.h"
#include "gui/PreviewImage.h"
#include "gui/PrinterAdjustmentDialog.h"
#include "gui/UndrawableNotice.h"
#include "gui/UserSettings.h"
#include "gui/Windows.h"
#include "layout/CardSizes.h"
#include "layout/CoverSheet.h"
#include "layout/DiscDrawing.h"
#include "layout/DiscSheet.h"
#include "layout/TrackBlock.h"
#include "page/PdfPrinter.h"
#include "printer/ChosenPrinter.h"
#include "printer/SystemPrinter.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QUndoStack>

// ProgramWindows sets this once the constructor has returned and clears it after the destructor,
// so it is null while the window is being built and must not be used from there.
TForm1 *Form1 = nullptr;

namespace {

// Pixels at 96 dpi; positions are in the parent's client area, below the menu bar for the
// window's own controls. The window grows by the menu bar's height.
constexpr QSize ClientSize(602, 508);
constexpr QSize OuterSize(610, 535); // with the frame: what is centred on the screen
constexpr int FontHeight = 11;

constexpr QRect ToolbarRect(0, 0, 602, 57);
// Buttons are 81 pixels wide, so a pitch of 88 leaves a gap of 7 between neighbours.
constexpr int ButtonPitch = 88;
constexpr QSize ButtonSize(81, 57);
// The seventh button starts at 6 * 88 = 528. At the full 81 pixels it would run to 609, well past
// the panel's width of 602, so the last one is made narrower.
constexpr int AboutWidth = 75;

constexpr QRect NotebookRect(0, 56, 602, 452);
// With these margins a page of the 602 by 452 notebook is 602 - 4 - 4 = 594 pixels wide and 452 -
// 25 - 4 = 423 high. The previews' positions are counted from the page's corner, not from the
// window's.
constexpr QMargins PageMargins(4, 25, 4, 4);
constexpr int PreviewTop = 18;
// The spines overlap the back card by one column each, so their frames fall on one another.
constexpr int LeftSpineLeft = 79;
constexpr int BackLeft = 100;
constexpr int RightSpineLeft = 499;
constexpr int FrontLeft = 112;

// In the window's pixels, before the menu bar's height is added. The notebook reaches from 56 to
// 508, so a top of 480 puts the box over its lower part, below the tabs and most of the page.
constexpr QRect CheckBoxRect(146, 480, 310, 17);

// The disc's page, after the cards': the disc in the middle of its width, and what is not
// printed around the ring and in its hole in grey.
constexpr int DiscPage = 2;
constexpr QPoint DiscPreviewAt(107, 4);
const QColor NotPrinted(192, 192, 192);

// An action of the window: its menu text ("&" marks the mnemonic) and shortcut.
struct MenuEntry
{
    // A pointer to the member that makeAction fills, so that one loop over a table can set every
    // action field. A field missing from the tables would stay unset when the menus are put
    // together.
    QAction *TForm1::*field;
    const char *name;
    const char *text;
    const char *shortcut; // portable text; Qt's standard keys need the application object
    void (TForm1::*trigger)();
    bool startsGroup = false; // a separator goes before it
};

struct ToolbarButton
{
    PictureButton *TForm1::*field;
    const char *name;
    const char *caption; // no accelerator
    const char *picture; // resource name; the disabled picture adds "_disabled"
    void (TForm1::*click)();
    const char *toolTip;
};

// Left to right, 88 pixels apart.
const ToolbarButton Toolbar[] = {
    {&TForm1::button3, "button3", "Edit Tracks", "edit", &TForm1::Button3Click,
     "Type the tracks, the artist and the title"},
    {&TForm1::Button1, "Button1", "Font", "font", &TForm1::Button1Click,
     "Choose the typeface of the cover"},
    {&TForm1::BitBtn2, "BitBtn2", "Left", "left", &TForm1::BitBtn2Click,
     "Align the track lines to the left"},
    {&TForm1::BitBtn1, "BitBtn1", "Center", "center", &TForm1::BitBtn1Click,
     "Centre the track lines"},
    {&TForm1::button4, "button4", "Print", "print", &TForm1::Button4Click,
     "Print the cover on the default printer"},
    {&TForm1::BitBtn3, "BitBtn3", "Close", "close", &TForm1::BitBtn3Click,
     "Close Quirewell, asking first to save any changes"},
    {&TForm1::BitBtn4, "BitBtn4", "About", "about", &TForm1::BitBtn4Click,
     "Version, rights and licence of Quirewell"},
};

// The menu entries that stand for the toolbar's buttons, in the same order: each runs its
// button's handler and is enabled exactly while the button is.
const MenuEntry ToolbarEntries[] = {
    {&TForm1::EditTracksAction, "EditTracksAction", "&Edit Tracks\u2026", "",
     &TForm1::Button3Click},
    {&TForm1::FontAction, "FontAction", "&Font\u2026", "", &TForm1::Button1Click},
    {&TForm1::LeftAction, "LeftAction", "&Left Aligned", "", &TForm1::BitBtn2Click},
    {&TForm1::CenterAction, "CenterAction", "&Centered", "", &TForm1::BitBtn1Click},
    {&TForm1::PrintAction, "PrintAction", "&Print", "", &TForm1::Button4Click},
    {&TForm1::CloseAction, "CloseAction", "&Close", "Ctrl+Q", &TForm1::BitBtn3Click},
    {&TForm1::AboutAction, "AboutAction", "&About", "", &TForm1::BitBtn4Click},
};
// createToolbar walks ToolbarEntries with a bare pointer while it loops over Toolbar, so a shorter
// table would be read past its end. This checks the lengths only; that the rows pair up is
// asserted there.
static_assert(std::size(ToolbarEntries) == std::size(Toolbar));

// The window's other actions; the menus and the preview's context menu below place them.
const MenuEntry Commands[] = {
    {&TForm1::NewCoverAction, "NewCoverAction", "&New", "Ctrl+N", &TForm1::NewCoverClick},
    {&TForm1::OpenCoverAction, "OpenCoverAction", "&Open Cover\u2026", "Ctrl+O",
     &TForm1::OpenCoverClick},
    {&TForm1::SaveCoverAction, "SaveCoverAction", "&Save Cover", "Ctrl+S", &TForm1::SaveCoverClick},
    {&TForm1::SaveCoverAsAction, "SaveCoverAsAction", "Save Cover &As\u2026", "Ctrl+Shift+S",
     &TForm1::SaveCoverAsClick},
    {&TForm1::AddTracksAction, "AddTracksAction", "Add Trac&ks from File\u2026", "",
     &TForm1::AddTracksClick},
    {&TForm1::SavePdfAction, "SavePdfAction", "Save as P&DF\u2026", "Ctrl+Shift+E",
     &TForm1::SavePdfClick},
    {&TForm1::PrintPreviewAction, "PrintPreviewAction", "Print Pre&view\u2026", "",
     &TForm1::PrintPreviewClick},
    {&TForm1::PrintToAction, "PrintToAction", "Print &To\u2026", "Ctrl+P", &TForm1::PrintToClick},
    {&TForm1::UndoAction, "UndoAction", "&Undo", "Ctrl+Z", &TForm1::UndoClick},
    {&TForm1::RedoAction, "RedoAction", "&Redo", "Ctrl+Shift+Z", &TForm1::RedoClick},
    {&TForm1::BackPageAction, "BackPageAction", "&Back", "", &TForm1::BackPageClick},
    {&TForm1::FrontPageAction, "FrontPageAction", "&Front", "", &TForm1::FrontPageClick},
    {&TForm1::PreviewMenuAction, "PreviewMenuAction", "Preview Menu", "Shift+F10",
     &TForm1::showPreviewMenu},
    {&TForm1::SetPictureAction, "SetPictureAction", "Set Front P&icture\u2026", "",
     &TForm1::SetPictureClick},
    {&TForm1::RemovePictureAction, "RemovePictureAction", "Re&move Front Picture", "",
     &TForm1::RemovePictureClick},
    {&TForm1::PrinterAdjustmentAction, "PrinterAdjustmentAction", "Printer Ad&justment\u2026", "",
     &TForm1::PrinterAdjustmentClick},
    {&TForm1::ShowLengthsAction, "ShowLengthsAction", "&Show Track Lengths", "",
     &TForm1::ShowLengthsClick},
    {&TForm1::PrintDiscLabelAction, "PrintDiscLabelAction", "Print Disc &Label\u2026", "",
     &TForm1::PrintDiscLabelClick},
    {&TForm1::DiscSettingsAction, "DiscSettingsAction", "Disc Lab&el Settings\u2026", "",
     &TForm1::DiscSettingsClick},
    {&TForm1::DiscPageAction, "DiscPageAction", "&Disc", "", &TForm1::DiscPageClick},
};

// On both pages of the notebook, over the previews; a null entry is a separator.
QAction *TForm1::*const PreviewMenu[] = {
    &TForm1::SavePdfAction,           &TForm1::PrintToAction,       &TForm1::PrintPreviewAction,
    &TForm1::SaveCoverAction,         &TForm1::OpenCoverAction,     nullptr,
    &TForm1::SetPictureAction,        &TForm1::RemovePictureAction, nullptr,
    &TForm1::PrinterAdjustmentAction,
};

// Makes one action from its table row and stores it in the row's field. The window is its parent
// and deletes it. Nothing is connected here, since the toolbar's entries and the other commands
// are connected in different places. An empty shortcut text gives an empty key sequence, which
// means no shortcut.
QAction *makeAction(TForm1 *window, const MenuEntry &entry)
{
    auto *action = new QAction(QString::fromUtf8(entry.text), window);
    action->setObjectName(QLatin1String(entry.name));
    action->setShortcut(
        QKeySequence(QString::fromLatin1(entry.shortcut), QKeySequence::PortableText));
    // The window holds the shortcuts, whatever has the focus.
    window->addAction(action);
    window->*entry.field = action;
    return action;
}

// The lines the back card shows, as a screen reader reads them.
QString describeLines(const QStringList &lines)
{
    // Keeps the description short for a long list: 130 lines give the first 100 and then "and 30
    // more", while exactly 100 lines are given whole with nothing added.
    constexpr int Shown = 100;
    if (lines.isEmpty())
        return QStringLiteral("No tracks");
    QString text = lines.mid(0, Shown).join(u'\n');
    if (lines.size() > Shown)
        text += QStringLiteral("\nand %1 more").arg(lines.size() - Shown);
    return text;
}

// The page becomes the preview's parent and owns it. Only the left edge differs between cards, and
// the size needs no setting here because PreviewImage fixes its own.
PreviewImage *addPreview(QWidget *page, const char *name, int left, QSize size)
{
    auto *image = new PreviewImage(size.width(), size.height(), page);
    image->setObjectName(QLatin1String(name));
    image->move(left, PreviewTop);
    return image;
}

} // namespace

// The order of the steps counts. The menu bar needs the actions and CaseChoice1's menu, everything
// below the bar is shifted by its height, the preview menu is put on pages that the notebook must
// already have, and attachPreview takes the finished menu's actions.
TForm1::TForm1(CoverModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Forms::AppTitle);
    setWindowIcon(Forms::windowIcon());
    setFont(Forms::font(Forms::Arial, FontHeight));
    m_document = new CoverDocument(this, model, [this](const Cover &opened) { putCover(opened); });

    createActions();
    CaseChoice1 = new CaseChoice(model, this);
    createMenuBar();
    const int top = MenuBar1->height();
    resize(ClientSize + QSize(0, top));
    const QRect screenArea = screen()->availableGeometry();
    // Centres the outer size in the part of the screen that is free of panels. With 1920 by 1040
    // available and a menu bar of 22, x is (1920 - 610) / 2 = 655 and y is (1040 - 535 - 22) / 2 =
    // 241, rounded down, each added to the area's own corner.
    move(screenArea.x() + (screenArea.width() - OuterSize.width()) / 2,
         screenArea.y() + (screenArea.height() - OuterSize.height() - top) / 2);

    createToolbar(top);
    createNotebook(top);
    createPreviewMenu();
    CaseChoice1->attachPreview(TabbedNotebook1, m_previewPopup->actions());

    // On the window, over the notebook's lower part, so it shows on both pages.
    CheckBox1 = new QCheckBox(
        QStringLiteral("Click if the vertical text on the printout isn't placed right"), this);
    // Made after the notebook on purpose: among siblings the later one is stacked on top, so made
    // earlier the box would be hidden behind the pages.
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(CheckBoxRect.translated(0, top));
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool checked) {
        m_model.edit(QStringLiteral("Turn Spine Text"),
                     [&](Cover &cover) { cover.swapSpines = checked; });
    });
    // Connected once all the controls exist, because showCover reaches for the notebook, the check
    // box and the previews without checking them.
    connect(&m_model, &CoverModel::changed, this, &TForm1::showCover);

    // The tab order differs from the order on screen.
    Forms::chainTabOrder({Button1, BitBtn1, BitBtn2, button4, button3, BitBtn3, BitBtn4,
                          TabbedNotebook1, CheckBox1});

    setAcceptDrops(true);
    FormCreate();
    // From the first drawing after the blank cards on.
    for (PreviewImage *card : {Image1, Image2, Image3, Image4})
        connect(card, &PreviewImage::drawn, &m_describe, qOverload<>(&QTimer::start));
}

void TForm1::createActions()
{
    for (const MenuEntry &entry : Commands)
        connectHandler(makeAction(this, entry), &QAction::triggered, this, entry.trigger);
    // setShortcuts replaces what makeAction set from the table, so Shift+F10 has to be named again
    // beside the Menu key.
    PreviewMenuAction->setShortcuts({QKeySequence(QStringLiteral("Shift+F10")), Qt::Key_Menu});
    followUndoStack(UndoAction, RedoAction, m_model.undoStack());

    // An action group is exclusive unless told otherwise, so checking one page's entry unchecks
    // the other two. The notebook's handler relies on this and only ever checks.
    auto *pages = new QActionGroup(this);
    for (QAction *page : {BackPageAction, FrontPageAction, DiscPageAction}) {
        page->setCheckable(true);
        pages->addAction(page);
    }
    BackPageAction->setChecked(true);
    ShowLengthsAction->setCheckable(true);
    updateLengthsAction();

    // Made here, filled whenever it opens, so it shows what other runs added too.
    RecentMenu = new QMenu(QStringLiteral("Open &Recent"), this);
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(RecentMenu, &QMenu::aboutToShow, this,
            [this] { m_document->fillRecentMenu(RecentMenu); });
}

void TForm1::createMenuBar()
{
    // Before the menus, which hold them; the toolbar connects them to its buttons.
    for (const MenuEntry &entry : ToolbarEntries)
        makeAction(this, entry);
    const MenuItem separator;
    MenuBar1 = makeMenuBar(
        this,
        {{QStringLiteral("&File"),
          QStringLiteral("FileMenu"),
          {{NewCoverAction},
           {OpenCoverAction},
           {nullptr, RecentMenu},
           separator,
           {SaveCoverAction},
           {SaveCoverAsAction},
           separator,
           {AddTracksAction},
           {SetPictureAction},
           {RemovePictureAction},
           separator,
           {SavePdfAction},
           {PrintPreviewAction},
           {PrintToAction},
           {PrintAction},
           {PrintDiscLabelAction},
           {DiscSettingsAction},
           {PrinterAdjustmentAction},
           separator,
           {CloseAction}}},
         {QStringLiteral("&Edit"),
          QStringLiteral("EditMenu"),
          {{EditTracksAction}, separator, {UndoAction}, {RedoAction}, separator, {FontAction}}},
         {QStringLiteral("&View"),
          QStringLiteral("ViewMenu"),
          {{LeftAction},
           {CenterAction},
           separator,
           {BackPageAction},
           {FrontPageAction},
           separator,
           {ShowLengthsAction},
           separator,
           {nullptr, CaseChoice1->menu()},
           {CaseChoice1->cropMarksAction()}}},
         {QStringLiteral("&Help"), QStringLiteral("HelpMenu"), {{AboutAction}}}});
    MenuBar1->setObjectName(QStringLiteral("MenuBar1"));
    MenuBar1->setGeometry(0, 0, ClientSize.width(), MenuBar1->sizeHint().height());
    // The alignment in force is the one checked, whichever way it was chosen or undone.
    auto *alignments = new QActionGroup(this);
    for (QAction *alignment : {LeftAction, CenterAction}) {
        alignment->setCheckable(true);
        alignments->addAction(alignment);
    }
    showAlignment();
    // Found by the object name given in the outline above, so the two must stay alike. The recent
    // files are filled in as File opens, before the Open Recent entry is on screen, and again when
    // the submenu itself opens.
    FileMenu = MenuBar1->findChild<QMenu *>(QStringLiteral("FileMenu"));
    connect(FileMenu, &QMenu::aboutToShow, this,
            [this] { m_document->fillRecentMenu(RecentMenu); });
}

// The menu bar is placed by hand and not by a layout, so its width has to follow the window's
// here. The toolbar and the notebook keep their fixed places.
void TForm1::resizeEvent(QResizeEvent *event)
{
    MenuBar1->resize(width(), MenuBar1->height());
    QWidget::resizeEvent(event);
}

void TForm1::createToolbar(int top)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(ToolbarRect.translated(0, top));

    int left = 0;
    const MenuEntry *menuEntry = ToolbarEntries;
    for (const ToolbarButton &entry : Toolbar) {
        const QString picture = QStringLiteral(":/%1.xpm").arg(QLatin1String(entry.picture));
        const QString disabled =
            QStringLiteral(":/%1_disabled.xpm").arg(QLatin1String(entry.picture));
        auto *button =
            new PictureButton(QString::fromLatin1(entry.caption), picture, disabled, Panel1);
        button->setObjectName(QLatin1String(entry.name));
        button->setGeometry(QRect(QPoint(left, 0), ButtonSize));
        button->setToolTip(QString::fromLatin1(entry.toolTip));
        connectHandler(button, &QPushButton::clicked, this, entry.click);
        // Catches rows of the two tables that have got out of step, which would tie a menu entry
        // to the wrong button. It is checked in debug builds only.
        Q_ASSERT(menuEntry->trigger == entry.click);
        // Takes the action of the current row and then moves on to the next one, so this must run
        // exactly once for each button.
        QAction *action = this->*(menuEntry++)->field;
        // The action runs the handler itself instead of clicking the button. followButton then
        // keeps the entry disabled while the button is, so the menu offers nothing that the
        // toolbar refuses.
        connectHandler(action, &QAction::triggered, this, entry.click);
        followButton(action, button);
        this->*entry.field = button;
        left += ButtonPitch;
    }
    BitBtn4->resize(AboutWidth, ButtonSize.height());

    // Usable once the editor has come back for the first time.
    for (QWidget *button : {Button1, BitBtn2, BitBtn1, button4})
        button->setEnabled(false);
}

void TForm1::createNotebook(int top)
{
    TabbedNotebook1 = new Notebook(PageMargins, this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setFont(Forms::font(Forms::SansSerif, FontHeight));
    TabbedNotebook1->setGeometry(NotebookRect.translated(0, top));

    auto *back = new QWidget;
    auto *front = new QWidget;
    TabbedNotebook1->addTab(back, QStringLiteral("Back"));
    TabbedNotebook1->addTab(front, QStringLiteral("Front"));

    // Later siblings are painted over earlier ones. Where the cards share a column, the back card
    // therefore lies over the left spine, and the right spine over the back card.
    Image2 = addPreview(back, "Image2", LeftSpineLeft, CardSize::Spine);
    Image1 = addPreview(back, "Image1", BackLeft, CardSize::Back);
    Image3 = addPreview(back, "Image3", RightSpineLeft, CardSize::Spine);
    Image4 = addPreview(front, "Image4", FrontLeft, CardSize::Front);
    auto *disc = new QWidget;
    // Added third, so its index is 2, the value of DiscPage. The page actions and the handler
    // below go by these positions, so a tab put in before it would shift them.
    TabbedNotebook1->addTab(disc, QStringLiteral("Disc"));
    Image5 = new PreviewImage(Disc::PreviewSize.width(), Disc::PreviewSize.height(), disc);
    Image5->setObjectName(QStringLiteral("Image5"));
    Disc::usePreviewUnits(Image5->canvas());
    Image5->move(DiscPreviewAt);
    Image5->setAccessibleName(QStringLiteral("Disc label"));

    // Connected after the three tabs are in, since adding the first one already makes it current
    // and would run this handler. createActions has checked Back for that first page.
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this](int page) {
        // A case's own page, after the disc's, checks none of these.
        if (page <= DiscPage)
            (page == 0   ? BackPageAction
             : page == 1 ? FrontPageAction
                         : DiscPageAction)
                ->setChecked(true);
        // showCover skips the disc while another page is shown, so its picture may be out of date
        // by now and is drawn afresh on each visit.
        if (page == DiscPage)
            drawDisc();
    });
    // What the cards show, told to screen readers once a drawing is done.
    TabbedNotebook1->setAccessibleName(QStringLiteral("Cover preview"));
    Image1->setAccessibleName(QStringLiteral("Back card"));
    Image2->setAccessibleName(QStringLiteral("Left spine"));
    Image3->setAccessibleName(QStringLiteral("Right spine"));
    Image4->setAccessibleName(QStringLiteral("Front card"));
    for (PreviewImage *card : {Image1, Image2, Image3, Image4})
        card->setAccessibleDescription(QStringLiteral("Blank"));
    // A drawing can send several drawn signals, and each comes when the change begins, too early
    // to describe the result. Each one restarts this timer, and with an interval of 0 it fires
    // once, when control is back in the event loop and the drawing is over.
    m_describe.setSingleShot(true);
    m_describe.setInterval(0);
    connect(&m_describe, &QTimer::timeout, this, &TForm1::describePreviews);
}

void TForm1::createPreviewMenu()
{
    m_previewPopup = new QMenu(this);
    m_previewPopup->setObjectName(QStringLiteral("PreviewPopup"));
    for (QAction *TForm1::*field : PreviewMenu) {
        if (field)
            m_previewPopup->addAction(this->*field);
        else
            m_previewPopup->addSeparator();
    }
    // Covers the pages there are at this point: back, front and disc. With this policy Qt builds a
    // page's context menu from the page's own actions, so the same actions, separators included,
    // are added to each.
    for (int i = 0; i < TabbedNotebook1->count(); ++i) {
        QWidget *page = TabbedNotebook1->widget(i);
        page->setContextMenuPolicy(Qt::ActionsContextMenu);
        page->addActions(m_previewPopup->actions());
    }
    updatePictureActions();
}

void TForm1::updatePictureActions()
{
    // Follows the cover and not the last click, so undoing or redoing a picture change enables the
    // entry correctly as well.
    RemovePictureAction->setEnabled(cover().picture.has_value());
}

void TForm1::updateLengthsAction()
{
    // Nothing to show or hide until a track has a length.
    const QSignalBlocker quiet(ShowLengthsAction);
    ShowLengthsAction->setChecked(cover().showLengths);
    ShowLengthsAction->setEnabled(hasLengths(cover()));
}

// setChecked does not emit triggered, so following the cover after an undo does not run the
// alignment handlers and add a new step.
void TForm1::showAlignment()
{
    (cover().centered ? CenterAction : LeftAction)->setChecked(true);
}

// `parts` is a set of flags for what changed, and each block answers only its own. Undoing a
// change of title while the disc is shown, for example, redraws the disc here, but the cards wait
// for takeStep to draw them.
void TForm1::showCover(CoverModel::Parts parts)
{
    if (parts & (CoverModel::Lines | CoverModel::ShownLengths))
        updateLengthsAction();
    if (parts & CoverModel::Alignment)
        showAlignment();
    if (parts & CoverModel::Spines) {
        // toggled is emitted for a change made by code too. Unblocked, undoing a spine change
        // would call the check box's handler, which would enter the same change as a new edit.
        const QSignalBlocker quiet(CheckBox1);
        CheckBox1->setChecked(cover().swapSpines);
    }
    // Drawn only while it shows: a run that never looks at the disc draws as it always has.
    const CoverModel::Parts onDisc = CoverModel::Lines | CoverModel::Artist | CoverModel::Title |
                                     CoverModel::Face | CoverModel::Picture | CoverModel::Disc;
    if (TabbedNotebook1->currentIndex() == DiscPage && (parts & onDisc))
        drawDisc();
    if (parts & CoverModel::Picture) {
        updatePictureActions();
        // Only the front card shows the picture, so the other three are left alone. It is drawn
        // from shownCover and so keeps the texts now in the preview, even if the cover's own have
        // changed since.
        keepPreviewMeasures(drawFront(Image4->canvas(), shownCover()));
        m_describe.start();
    }
}

void TForm1::showPreviewMenu()
{
    // Where a right click on the card would open it.
    PreviewImage *card = TabbedNotebook1->currentIndex() == 0 ? Image1 : Image4;
    // Only page 0 opens the menu over the back card. From any other page, the disc's included, the
    // place comes from the front card's centre.
    m_previewPopup->popup(card->mapToGlobal(card->rect().center()));
}

// Run by m_describe after a drawing. Both spines carry the same text, the back card reads out the
// cover's first TrackCount lines, and a front picture is announced in place of the artist and
// title.
void TForm1::describePreviews()
{
    const QString spines = spineText(Artist, Title);
    Image1->setAccessibleDescription(describeLines(cover().lines.mid(0, TrackCount)));
    Image2->setAccessibleDescription(spines);
    Image3->setAccessibleDescription(spines);
    Image4->setAccessibleDescription(cover().picture ? QStringLiteral("A picture")
                                                     : artistLine(Artist) + u'\n' + Title);
}

PreviewCards TForm1::previewCards()
{
    return {Image1->canvas(), Image2->canvas(), Image3->canvas(), Image4->canvas()};
}

// Gives the drawing functions a cover that matches the preview: a copy whose lines are laid out by
// position for TrackCount, with Artist and Title in place of the cover's own texts. The model's
// cover is not touched.
Cover TForm1::shownCover() const
{
    Cover shown = cover();
    shown.lines = tracksByPosition(shown.lines, TrackCount);
    shown.artist = Artist;
    shown.title = Title;
    return shown;
}

void TForm1::drawPreview()
{
    // Needed for a centred cover as well: this pass draws all four cards and takes over the
    // cover's texts, while the centred pass goes over the back and front cards only. Without it
    // the spines would stay as they were.
    drawLeftAligned();
    // The preview shows the alignment that Print will use.
    if (Centered)
        drawCentered();
}

void TForm1::drawPreviewIfShown()
{
    // The Font button's state doubles as the sign that there is something to show. It is off until
    // the editor has closed once or a cover has been set, and until then the cards stay blank.
    if (Button1->isEnabled())
        drawPreview();
}

void TForm1::drawLeftAligned()
{
    // Must come before shownCover, which reads Artist and Title; the other way round the cards
    // would show the texts of the drawing before.
    keepPreviewTexts(cover().artist, cover().title);
    keepPreviewMeasures(::drawLeftAligned(previewCards(), shownCover()));
    tellUndrawable(cover());
}

void TForm1::drawCentered()
{
    // The leading :: picks the layout function instead of this method. Artist and Title are used
    // as they stand, so a caller that needs the cover's latest texts goes through drawPreview,
    // which refreshes them first.
    keepPreviewMeasures(::drawCentered(Image1->canvas(), Image4->canvas(), shownCover()));
    tellUndrawable(cover());
}

void TForm1::FormCreate()
{
    // Each preview starts as a white card in a one-pixel black frame.
    for (PreviewImage *preview : {Image1, Image2, Image3, Image4}) {
        Image &image = preview->canvas();
        image.pen().width = 1;
        image.rectangle(0, 0, image.width(), image.height());
    }
}

void TForm1::Button3Click()
{
    // Ends in the editor's exec(), which returns only when the editor closes, so the buttons are
    // not enabled while it is still open.
    Windows::editTracks();
    // However the editor was closed, from now on there is something to draw and print.
    enableToolbar();
}

void TForm1::enableToolbar()
{
    for (QWidget *button : {Button1, button4, BitBtn1, BitBtn2})
        button->setEnabled(true);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    // Refuses a drag that holds no usable paths, so the pointer shows as much before the drop.
    // dropEvent works the paths out again from its own data.
    if (!Windows::droppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QStringList paths = Windows::droppedPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    Windows::importAndDraw(paths);
}

void TForm1::Button1Click()
{
    if (FontDialog1.execute(this)) {
        // Only the family goes into the cover; a size or style picked in the dialog is not taken
        // over. When the dialog is cancelled there is no edit, and so no undo step.
        const QString face = FontDialog1.font().family();
        m_model.edit(QStringLiteral("Change Font"), [&](Cover &cover) { cover.fontName = face; });
    }
    // Redraws also when cancelled, in the alignment last chosen.
    if (Centered)
        DrawCentered();
    else
        Windows::drawLeftAligned();
}

void TForm1::BitBtn2Click()
{
    m_model.edit(QStringLiteral("Align Left"), [](Cover &cover) { cover.centered = false; });
    // Not this window's own drawLeftAligned: the request goes through ProgramWindows to the
    // editor's Button1Click. The edit comes first, so the cover is already left-aligned when the
    // drawing starts.
    Windows::drawLeftAligned();
}

void TForm1::BitBtn1Click()
{
    m_model.edit(QStringLiteral("Center"), [](Cover &cover) { cover.centered = true; });
    DrawCentered();
}

void TForm1::Button4Click()
{
    // Made at the first print and kept for the later ones, so a run that never prints does not set
    // up a printer.
    if (!m_printer)
        m_printer = makeSystemPrinter();
    keepPrintedTexts(cover().artist, cover().title);
    // Prints the cover sheet whichever page of the notebook is shown, unlike the PDF and the
    // preview, which print the disc label from the disc's page.
    printCoverSheet(*m_printer, cover());
    tellSmallTexts(m_printer->canvas());
}

void TForm1::BitBtn3Click()
{
    close();
}

void TForm1::BitBtn4Click()
{
    Windows::showAbout();
}

void TForm1::SavePdfClick()
{
    const QString path = askSavePath(this, QStringLiteral("Save as PDF"), PdfFilter,
                                     QStringLiteral("pdf"), RememberedFolders::Kind::Pdf);
    if (!path.isEmpty())
        savePdf(path);
}

void TForm1::PrintToClick()
{
    QPrinter printer(QPrinter::HighResolution);
    useDefaultPaper(printer); // what the user picks in the dialog wins
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

void TForm1::PrintPreviewClick()
{
    QPrinter printer(QPrinter::HighResolution);
    useDefaultPaper(printer);
    // The dialog works on the printer by pointer, so the printer is declared first and outlives
    // it.
    QPrintPreviewDialog dialog(&printer, this);
    // The preview asks for the page again whenever its printer's settings change.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        const Cover &sheet = cover();
        if (Application *application = Application::instance())
            application->runHandler(
                [&] { printShown(*makePrinterOn(*target, spineText(sheet.artist, sheet.title))); });
    });
    dialog.exec();
}

void TForm1::SaveCoverClick()
{
    m_document->save();
}

void TForm1::SaveCoverAsClick()
{
    m_document->saveAs();
}

void TForm1::OpenCoverClick()
{
    m_document->openChosen();
}

void TForm1::NewCoverClick()
{
    if (!m_document->startNew())
        return;
    // Reached only when startNew agreed. On a refusal the method has returned above, and neither
    // the editor's entry nor the preview is touched.
    Windows::clearEntry();
    drawPreviewIfShown();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // However the window is closed; a failed save keeps it open, as Cancel does.
    bool mayEnd = false;
    // mayEnd starts as false and changes only when the document has answered. If an error cuts the
    // handler short, the assignment is never reached and the window stays open.
    if (Application *application = Application::instance())
        application->runHandler([&] { mayEnd = m_document->mayEnd(); });
    else
        mayEnd = m_document->mayEnd();
    if (!mayEnd) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::AddTracksClick()
{
    // Despite its name this holds the chosen text encoding along with the paths, and both go on to
    // the import. An empty list of paths means the dialog was cancelled.
    const ImportSources paths = chooseImportSources(this);
    if (!paths.isEmpty())
        Windows::importAndDraw(paths);
}

void TForm1::UndoClick()
{
    takeStep(&CoverModel::undo);
}

void TForm1::RedoClick()
{
    takeStep(&CoverModel::redo);
}

void TForm1::takeStep(void (CoverModel::*step)())
{
    (m_model.*step)();
    // The preview shows the cover as the step left it, as on the editor's return.
    drawPreviewIfShown();
}

void TForm1::BackPageClick()
{
    TabbedNotebook1->setCurrentIndex(0);
}

void TForm1::FrontPageClick()
{
    TabbedNotebook1->setCurrentIndex(1);
}

void TForm1::DiscPageClick()
{
    TabbedNotebook1->setCurrentIndex(DiscPage);
}

void TForm1::PrintDiscLabelClick()
{
    QPrinter printer(QPrinter::HighResolution);
    useDefaultPaper(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printDiscLabelOn(printer);
}

void TForm1::DiscSettingsClick()
{
    DiscLabelDialog dialog(discLabel(), this);
    if (dialog.exec() == QDialog::Accepted)
        setDiscLabel(dialog.label());
}

// A cover without disc settings of its own uses the last ones set. Callers therefore get a label
// either way and need not ask whether the cover has one.
DiscLabel TForm1::discLabel() const
{
    return cover().disc.value_or(LastDiscLabel::get());
}

void TForm1::setDiscLabel(const DiscLabel &label)
{
    // Kept in two places: here as the default for covers without settings, and below in the cover
    // itself as an undoable step. That edit's change signal redraws the disc if it is showing.
    LastDiscLabel::set(label);
    m_model.edit(QStringLiteral("Disc Label Settings"), [&](Cover &cover) { cover.disc = label; });
}

void TForm1::drawDisc()
{
    Image &disc = Image5->canvas();
    // Grey goes over the whole bitmap first, which also wipes the previous drawing; the label is
    // then painted on top.
    disc.fill(NotPrinted);
    const DiscLabel label = discLabel();
    const DiscPiece piece = Disc::previewPiece(label);
    // The cards' face: the chosen one, else "arial".
    disc.font().setName(cardsFace(cover().fontName));
    // The texts are fitted before anything is drawn, on the same canvas, so the face has to be set
    // above. This takes the model's cover directly and not shownCover, so the disc shows a change
    // without waiting for the cards.
    drawDiscLabel(disc, piece, cover(), fitDiscLabel(disc, piece, cover(), label.tracks));
}

void TForm1::printDiscLabelOn(QPrinter &printer)
{
    printDisc(*makePrinterOn(printer, spineText(cover().artist, cover().title)));
}

// The choice goes by the page in front: the disc label from the disc's page, the cover sheet from
// any other, a case's own page included. savePdf and the print preview use this, so both give what
// the user is looking at.
void TForm1::printShown(Printer &printer)
{
    if (TabbedNotebook1->currentIndex() == DiscPage)
        printDisc(printer);
    else
        printSheet(printer);
}

void TForm1::printSheet(Printer &printer)
{
    // A copy, so what is printed stays the same from start to end even if the model's cover
    // changes meanwhile.
    const Cover sheet = cover();
    printCoverSheet(printer, sheet);
    tellSmallTexts(printer.canvas());
}

void TForm1::printDisc(Printer &printer)
{
    const Cover sheet = cover();
    printDiscLabel(printer, sheet, discLabel());
    tellSmallTexts(printer.canvas());
}

bool TForm1::confirmReplace()
{
    return m_document->maySubstitute();
}

void TForm1::offerRecovery()
{
    m_document->offerRecovery();
}

void TForm1::SetPictureClick()
{
    const QString path = askOpenPath(this, QStringLiteral("Set Front Picture"), PictureFilter,
                                     RememberedFolders::Kind::Pictures);
    // The file is read before the model is touched, so an error thrown while reading leaves the
    // cover and its undo steps as they were.
    if (!path.isEmpty())
        setFrontPicture(Picture::readFile(path));
}

void TForm1::RemovePictureClick()
{
    setFrontPicture(std::nullopt);
}

void TForm1::PrinterAdjustmentClick()
{
    PrinterAdjustmentDialog dialog(this, discLabel());
    dialog.exec();
}

void TForm1::ShowLengthsClick()
{
    // Qt flips a checkable action before it emits triggered, so this is already the state the user
    // asked for and not the one before the click.
    const bool shown = ShowLengthsAction->isChecked();
    m_model.edit(shown ? QStringLiteral("Show Track Lengths")
                       : QStringLiteral("Hide Track Lengths"),
                 [&](Cover &cover) { cover.showLengths = shown; });
    drawPreviewIfShown();
}

// Replaces the cover and enables the toolbar, but leaves the cards as they are; a caller that
// wants them redrawn does so itself, as putCover does.
void TForm1::setCover(const Cover &cover)
{
    m_model.restart(cover);
    enableToolbar();
}

void TForm1::putCover(const Cover &cover)
{
    setCover(cover);
    // In the saved alignment, as the editor's closing draws it.
    drawPreview();
}

// Sets or, with no value, removes the picture as one undoable step. There is no drawing call
// because the Picture flag makes showCover redraw the front card and update the Remove entry.
void TForm1::setFrontPicture(const std::optional<CoverPicture> &picture)
{
    m_model.edit(picture ? QStringLiteral("Set Front Picture")
                         : QStringLiteral("Remove Front Picture"),
                 [&](Cover &cover) { cover.picture = picture; });
}

void TForm1::savePdf(const QString &path)
{
    const Cover sheet = cover();
    // Other paper than the printer's is worth knowing, not worth stopping for.
    const auto told = [](const QString &notice) {
        if (Application *application = Application::instance())
            application->tellNotice(notice);
    };
    printShown(*makePdfPrinter(path, spineText(sheet.artist, sheet.title), told));
}

void TForm1::printOn(QPrinter &printer)
{
    // The pointer returned by makePrinterOn is a temporary that lasts to the end of this
    // statement, so the printer it refers to is there until printSheet has finished.
    printSheet(*makePrinterOn(printer, spineText(cover().artist, cover().title)));
}

void TForm1::saveCover(const QString &path)
{
    m_document->saveTo(path);
}

void TForm1::openCover(const QString &path)
{
    m_document->open(path);
}

// Lets code without access to the window ask for the centred drawing. Form1 is used unchecked, so
// this may be called only while ProgramWindows holds the main window.
void DrawCentered()
{
    Form1->drawCentered();
}
