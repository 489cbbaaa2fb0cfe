#pragma once

#include "cover/Cover.h"
#include "cover/CoverModel.h"
#include "cover/CoverState.h"
#include "gui/FontDialog.h"
#include "layout/CoverPreview.h"
#include "page/Printer.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class CaseChoice;
class CoverDocument;
class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QMenuBar;
class QPrinter;
class QTabWidget;
class QUndoStack;
class PictureButton;
class PreviewImage;

// The main window: the menu bar, the toolbar, the notebook with the four card previews, and the
// check box that printing reads, over the cover its owner holds.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(CoverModel &model, QWidget *parent = nullptr);

    CoverModel &model() { return m_model; }

    // The previews as the drawing code takes them.
    PreviewCards previewCards();
    // The preview from the cover as it stands: the left-aligned redraw, which takes the artist
    // and title, then the centred one where the cover is centred.
    void drawPreview();
    // The same, once the preview shows the cover: after the editor has come back once.
    void drawPreviewIfShown();
    // The left-aligned redraw of all four cards.
    void drawLeftAligned();
    // Redraws the back card with centred track lines, and the front card.
    void drawCentered();
    // The printer Print uses; without one, the system's is made at the first Print.
    void setPrinter(std::unique_ptr<Printer> printer) { m_printer = std::move(printer); }

    // Enables "Font", "Print", "Center" and "Left", as the editor's return does.
    void enableToolbar();

    void FormCreate();
    void Button3Click(); // "Edit Tracks"
    void Button1Click(); // "Font"
    void BitBtn2Click(); // "Left"
    void BitBtn1Click(); // "Center"
    void Button4Click(); // "Print"
    void BitBtn3Click(); // "Close"
    void BitBtn4Click(); // "About"

    // The menu bar's entries and the preview's context menu, with their shortcuts.
    void SavePdfClick();      // "Save as PDF…"
    void PrintToClick();      // "Print To…"
    void PrintPreviewClick(); // "Print Preview…"
    void SaveCoverClick();    // "Save Cover": to the current file, or as Save As when none
    void SaveCoverAsClick();  // "Save Cover As…"
    void OpenCoverClick();    // "Open Cover…"
    void NewCoverClick();     // "New": the blank cover, once unsaved changes are dealt with
    void AddTracksClick();    // "Add Tracks from File…"
    void UndoClick();         // the cover's undo
    void RedoClick();
    void BackPageClick();
    void FrontPageClick();
    void SetPictureClick();        // "Set Front Picture…"
    void RemovePictureClick();     // "Remove Front Picture"
    void PrinterAdjustmentClick(); // "Printer Adjustment…"
    void ShowLengthsClick();       // "Show Track Lengths", as it is checked
    void PrintDiscLabelClick();    // "Print Disc Label…"
    void DiscSettingsClick();      // "Disc Label Settings…"
    void DiscPageClick();
    void showPreviewMenu(); // Shift+F10 and the Menu key

    // Everything the sheet is made from, as it stands.
    const Cover &cover() const { return m_model.cover(); }
    // Puts a cover file's cover in place with a history of its own, and enables the toolbar as
    // the editor's return does.
    void setCover(const Cover &cover);

    // The front card's picture.
    const std::optional<CoverPicture> &frontPicture() const { return cover().picture; }
    // Puts the picture on the front card, or takes it off, as one step; the card shows it at
    // once.
    void setFrontPicture(const std::optional<CoverPicture> &picture);

    // The sheet, as Print makes it, onto a printer set up by Qt's dialogs. A PDF file and the
    // print preview take what the page shown shows: on the Disc page the disc's label, else
    // the sheet.
    void savePdf(const QString &path);
    void printOn(QPrinter &printer);
    // The disc's label: the cover's own settings, else the user's last; set as one step, and
    // kept as the user's last choice; drawn on the Disc page, and printed as Print makes it.
    DiscLabel discLabel() const;
    void setDiscLabel(const DiscLabel &label);
    void drawDisc();
    void printDiscLabelOn(QPrinter &printer);
    // What the page shown shows: the disc's label on the Disc page, else the case's sheet.
    void printShown(Printer &printer);
    // The case's sheet, or the disc's label, and the notice of its texts too small to read.
    void printSheet(Printer &printer);
    void printDisc(Printer &printer);
    // A cover file: everything the sheet is made from; it becomes the current file. Opening
    // asks first while there are unsaved changes, replaces the editor's contents and redraws
    // the preview in the saved alignment; a file that cannot be read changes nothing.
    void saveCover(const QString &path);
    void openCover(const QString &path);

    // The cover as a document: its file, its changes, its kept copy.
    CoverDocument &document() { return *m_document; }
    // While the cover has unsaved changes, asks whether to save them first. True when it may
    // be replaced.
    bool confirmReplace();
    // At start: offers a cover kept by a run that did not end normally.
    void offerRecovery();

    QMenuBar *MenuBar1;
    QMenu *FileMenu;
    QMenu *RecentMenu;

    QFrame *Panel1;
    PictureButton *button3;
    PictureButton *Button1;
    PictureButton *BitBtn2;
    PictureButton *BitBtn1;
    PictureButton *button4;
    PictureButton *BitBtn3;
    PictureButton *BitBtn4;
    QTabWidget *TabbedNotebook1;
    PreviewImage *Image1; // back card
    PreviewImage *Image2; // left spine
    PreviewImage *Image3; // right spine
    PreviewImage *Image4; // front card
    PreviewImage *Image5; // the disc
    QCheckBox *CheckBox1;
    FontDialog FontDialog1;
    QAction *SavePdfAction;
    QAction *PrintToAction;
    QAction *PrintPreviewAction;
    QAction *SaveCoverAction;
    QAction *SaveCoverAsAction;
    QAction *OpenCoverAction;
    QAction *NewCoverAction;
    QAction *SetPictureAction;
    QAction *RemovePictureAction;
    QAction *PrinterAdjustmentAction;
    QAction *AddTracksAction;
    QAction *UndoAction;
    QAction *RedoAction;
    QAction *BackPageAction;
    QAction *FrontPageAction;
    QAction *PreviewMenuAction;
    QAction *ShowLengthsAction;
    QAction *PrintDiscLabelAction;
    QAction *DiscSettingsAction;
    QAction *DiscPageAction;
    CaseChoice *CaseChoice1; // View → Case, View → Crop Marks and the case's own page
    // The menu entries that stand for the toolbar's buttons.
    QAction *EditTracksAction;
    QAction *FontAction;
    QAction *LeftAction;
    QAction *CenterAction;
    QAction *PrintAction;
    QAction *CloseAction;
    QAction *AboutAction;

protected:
    // Files and folders dropped on the window are imported and drawn.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Unsaved changes are asked about before the run ends; Cancel keeps it going.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createActions();
    void createMenuBar();
    void createToolbar(int top);
    void createNotebook(int top);
    void createPreviewMenu();
    void updatePictureActions();
    void updateLengthsAction();
    void showAlignment();
    void describePreviews();
    void putCover(const Cover &cover);
    // Shows what changed of the cover that this window shows at once.
    void showCover(CoverModel::Parts parts);
    // The cover as the centred redraw and the front card show it: its artist and title as the
    // last left-aligned redraw took them.
    Cover shownCover() const;
    void takeStep(void (CoverModel::*step)());

    CoverModel &m_model;
    std::unique_ptr<Printer> m_printer;
    CoverDocument *m_document;
    QMenu *m_previewPopup = nullptr;
    QTimer m_describe;
};

extern TForm1 *Form1;

// Redraws the back card with centred track lines, and the front card.
void DrawCentered();
