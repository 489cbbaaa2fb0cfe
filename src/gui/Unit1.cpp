#include "gui/Unit1.h"

#include "canvas/PdfPrinter.h"
#include "canvas/Picture.h"
#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "gui/Application.h"
#include "gui/Forms.h"
#include "gui/Notebook.h"
#include "gui/PictureButton.h"
#include "gui/PreviewImage.h"
#include "gui/PrinterAdjustmentDialog.h"
#include "gui/Windows.h"
#include "layout/CardSizes.h"
#include "layout/CoverSheet.h"
#include "printer/ChosenPrinter.h"
#include "printer/SystemPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

TForm1 *Form1 = nullptr;

namespace {

// Pixels at 96 dpi; positions are in the parent's client area.
constexpr QSize ClientSize(602, 508);
constexpr QSize OuterSize(610, 535); // with the frame: what is centred on the screen
constexpr int FontHeight = 11;

constexpr QRect ToolbarRect(0, 0, 602, 57);
constexpr int ButtonPitch = 88;
constexpr QSize ButtonSize(81, 57);
constexpr int AboutWidth = 75;

constexpr QRect NotebookRect(0, 56, 602, 452);
constexpr QMargins PageMargins(4, 25, 4, 4);
constexpr int PreviewTop = 18;
// The spines overlap the back card by one column each, so their frames fall on one another.
constexpr int LeftSpineLeft = 79;
constexpr int BackLeft = 100;
constexpr int RightSpineLeft = 499;
constexpr int FrontLeft = 112;

constexpr QRect CheckBoxRect(146, 480, 310, 17);

struct ToolbarButton
{
    PictureButton *TForm1::*field;
    const char *name;
    const char *caption;
    const char *picture; // resource name; the disabled picture adds "_disabled"
    void (TForm1::*click)();
};

// Left to right, 88 pixels apart.
const ToolbarButton Toolbar[] = {
    {&TForm1::button3, "button3", "Edit Tracks", "edit", &TForm1::Button3Click},
    {&TForm1::Button1, "Button1", "Font", "font", &TForm1::Button1Click},
    {&TForm1::BitBtn2, "BitBtn2", "Left", "left", &TForm1::BitBtn2Click},
    {&TForm1::BitBtn1, "BitBtn1", "Center", "center", &TForm1::BitBtn1Click},
    {&TForm1::button4, "button4", "Print", "print", &TForm1::Button4Click},
    {&TForm1::BitBtn3, "BitBtn3", "Close", "close", &TForm1::BitBtn3Click},
    {&TForm1::BitBtn4, "BitBtn4", "About", "about", &TForm1::BitBtn4Click},
};

struct MenuEntry
{
    QAction *TForm1::*field;
    const char *name;
    const char *text;
    const char *shortcut; // portable text; Qt's standard keys need the application object
    void (TForm1::*trigger)();
    bool startsGroup = false; // a separator goes before it
};

const MenuEntry PreviewMenu[] = {
    {&TForm1::SavePdfAction, "SavePdfAction", "Save as PDF\u2026", "Ctrl+Shift+E",
     &TForm1::SavePdfClick},
    {&TForm1::PrintToAction, "PrintToAction", "Print To\u2026", "Ctrl+P", &TForm1::PrintToClick},
    {&TForm1::PrintPreviewAction, "PrintPreviewAction", "Print Preview\u2026", "",
     &TForm1::PrintPreviewClick},
    {&TForm1::SaveCoverAction, "SaveCoverAction", "Save Cover\u2026", "Ctrl+S",
     &TForm1::SaveCoverClick},
    {&TForm1::OpenCoverAction, "OpenCoverAction", "Open Cover\u2026", "Ctrl+O",
     &TForm1::OpenCoverClick},
    {&TForm1::SetPictureAction, "SetPictureAction", "Set Front Picture\u2026", "",
     &TForm1::SetPictureClick, true},
    {&TForm1::RemovePictureAction, "RemovePictureAction", "Remove Front Picture", "",
     &TForm1::RemovePictureClick},
    {&TForm1::PrinterAdjustmentAction, "PrinterAdjustmentAction", "Printer Adjustment\u2026", "",
     &TForm1::PrinterAdjustmentClick, true},
};

const QString CoverFilter = QStringLiteral("Quirewell covers (*.quirewell)");
const QString PdfFilter = QStringLiteral("PDF files (*.pdf)");
const QString PictureFilter = QStringLiteral("Pictures (*.jpg *.jpeg *.png)");

// A name typed without a suffix gets the filter's, as the command line and drops go by it;
// the dialog asks before replacing the file so named.
QString askSavePath(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suffix)
{
    QFileDialog dialog(parent, caption, {}, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

PreviewImage *addPreview(QWidget *page, const char *name, int left, QSize size)
{
    auto *image = new PreviewImage(size.width(), size.height(), page);
    image->setObjectName(QLatin1String(name));
    image->move(left, PreviewTop);
    return image;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Forms::AppTitle);
    setWindowIcon(Forms::windowIcon());
    setFont(Forms::font(Forms::Arial, FontHeight));
    resize(ClientSize);
    const QRect screenArea = screen()->availableGeometry();
    move(screenArea.x() + (screenArea.width() - OuterSize.width()) / 2,
         screenArea.y() + (screenArea.height() - OuterSize.height()) / 2);

    createToolbar();
    createNotebook();
    createPreviewMenu();

    // On the window, over the notebook's lower part, so it shows on both pages.
    CheckBox1 = new QCheckBox(
        QStringLiteral("Click if the vertical text on the printout isn't placed right"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(CheckBoxRect);

    // The tab order differs from the order on screen.
    Forms::chainTabOrder({Button1, BitBtn1, BitBtn2, button4, button3, BitBtn3, BitBtn4,
                          TabbedNotebook1, CheckBox1});

    setAcceptDrops(true);
    FormCreate();
}

void TForm1::createToolbar()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(ToolbarRect);

    int left = 0;
    for (const ToolbarButton &entry : Toolbar) {
        const QString picture = QStringLiteral(":/%1.xpm").arg(QLatin1String(entry.picture));
        const QString disabled =
            QStringLiteral(":/%1_disabled.xpm").arg(QLatin1String(entry.picture));
        auto *button =
            new PictureButton(QString::fromLatin1(entry.caption), picture, disabled, Panel1);
        button->setObjectName(QLatin1String(entry.name));
        button->setGeometry(QRect(QPoint(left, 0), ButtonSize));
        connectHandler(button, &QPushButton::clicked, this, entry.click);
        this->*entry.field = button;
        left += ButtonPitch;
    }
    BitBtn4->resize(AboutWidth, ButtonSize.height());

    // Usable once the editor has come back for the first time.
    for (QWidget *button : {Button1, BitBtn2, BitBtn1, button4})
        button->setEnabled(false);
}

void TForm1::createNotebook()
{
    TabbedNotebook1 = new Notebook(PageMargins, this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setFont(Forms::font(Forms::SansSerif, FontHeight));
    TabbedNotebook1->setGeometry(NotebookRect);

    auto *back = new QWidget;
    auto *front = new QWidget;
    TabbedNotebook1->addTab(back, QStringLiteral("Back"));
    TabbedNotebook1->addTab(front, QStringLiteral("Front"));

    Image2 = addPreview(back, "Image2", LeftSpineLeft, CardSize::Spine);
    Image1 = addPreview(back, "Image1", BackLeft, CardSize::Back);
    Image3 = addPreview(back, "Image3", RightSpineLeft, CardSize::Spine);
    Image4 = addPreview(front, "Image4", FrontLeft, CardSize::Front);
}

void TForm1::createPreviewMenu()
{
    for (const MenuEntry &entry : PreviewMenu) {
        auto *action = new QAction(QString::fromUtf8(entry.text), this);
        action->setObjectName(QLatin1String(entry.name));
        action->setShortcut(
            QKeySequence(QString::fromLatin1(entry.shortcut), QKeySequence::PortableText));
        connectHandler(action, &QAction::triggered, this, entry.trigger);
        this->*entry.field = action;
    }
    // On both pages, over the previews; the window holds the shortcuts whatever has the focus.
    for (int i = 0; i < TabbedNotebook1->count(); ++i) {
        QWidget *page = TabbedNotebook1->widget(i);
        page->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const MenuEntry &entry : PreviewMenu) {
            if (entry.startsGroup) {
                auto *separator = new QAction(page);
                separator->setSeparator(true);
                page->addAction(separator);
            }
            page->addAction(this->*entry.field);
        }
    }
    for (const MenuEntry &entry : PreviewMenu)
        addAction(this->*entry.field);
    updatePictureActions();
}

void TForm1::updatePictureActions()
{
    RemovePictureAction->setEnabled(m_frontPicture.has_value());
}

PreviewCards TForm1::previewCards()
{
    return {Image1->canvas(), Image2->canvas(), Image3->canvas(), Image4->canvas(), shownPicture()};
}

void TForm1::FormCreate()
{
    // Each preview starts as a white card in a one-pixel black frame.
    for (PreviewImage *preview : {Image1, Image2, Image3, Image4}) {
        Image &image = preview->canvas();
        image.pen().width = 1;
        image.rectangle(0, 0, image.width(), image.height());
    }
    Centered = false;
}

void TForm1::Button3Click()
{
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
    if (FontDialog1.execute(this))
        FontName = FontDialog1.font().family();
    // Redraws also when cancelled, in the alignment last chosen.
    if (Centered)
        DrawCentered();
    else
        Windows::drawLeftAligned();
}

void TForm1::BitBtn2Click()
{
    Centered = false;
    Windows::drawLeftAligned();
}

void TForm1::BitBtn1Click()
{
    DrawCentered();
}

void TForm1::Button4Click()
{
    if (!m_printer)
        m_printer = makeSystemPrinter();
    printCoverSheet(*m_printer, cover());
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
    const QString path =
        askSavePath(this, QStringLiteral("Save as PDF"), PdfFilter, QStringLiteral("pdf"));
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
    QPrintPreviewDialog dialog(&printer, this);
    // The preview asks for the page again whenever its printer's settings change.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        if (Application *application = Application::instance())
            application->runHandler([&] { printOn(*target); });
    });
    dialog.exec();
}

void TForm1::SaveCoverClick()
{
    const QString path =
        askSavePath(this, QStringLiteral("Save Cover"), CoverFilter, QStringLiteral("quirewell"));
    if (!path.isEmpty())
        saveCover(path);
}

void TForm1::OpenCoverClick()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open Cover"), {}, CoverFilter);
    if (!path.isEmpty())
        openCover(path);
}

void TForm1::SetPictureClick()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Set Front Picture"), {}, PictureFilter);
    if (!path.isEmpty())
        setFrontPicture(Picture::readFile(path));
}

void TForm1::RemovePictureClick()
{
    setFrontPicture(std::nullopt);
}

void TForm1::PrinterAdjustmentClick()
{
    PrinterAdjustmentDialog dialog(this);
    dialog.exec();
}

Cover TForm1::cover() const
{
    Cover cover = Windows::editorCover();
    cover.swapSpines = CheckBox1->isChecked();
    cover.picture = m_frontPicture;
    return cover;
}

void TForm1::setCover(const Cover &cover)
{
    Windows::setEditorContents(cover);
    FontName = cover.fontName;
    Centered = cover.centered;
    CheckBox1->setChecked(cover.swapSpines);
    m_frontPicture = cover.picture;
    updatePictureActions();
    enableToolbar();
}

void TForm1::setFrontPicture(const std::optional<CoverPicture> &picture)
{
    m_frontPicture = picture;
    updatePictureActions();
    drawFront(Image4->canvas(), shownPicture());
}

void TForm1::savePdf(const QString &path)
{
    const Cover sheet = cover();
    printCoverSheet(*makePdfPrinter(path, spineText(sheet.artist, sheet.title)), sheet);
}

void TForm1::printOn(QPrinter &printer)
{
    const Cover sheet = cover();
    printCoverSheet(*makePrinterOn(printer, spineText(sheet.artist, sheet.title)), sheet);
}

void TForm1::saveCover(const QString &path)
{
    writeCoverFile(path, cover());
}

void TForm1::openCover(const QString &path)
{
    setCover(readCoverFile(path));
    // In the saved alignment, as the editor's closing draws it.
    Windows::drawEditorPreview();
}

void DrawCentered()
{
    drawCentered(Form1->Image1->canvas(), Form1->Image4->canvas(), Windows::trackLines(),
                 Form1->shownPicture());
}
