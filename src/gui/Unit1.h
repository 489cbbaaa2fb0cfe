#pragma once

#include "canvas/Printer.h"
#include "cover/Cover.h"
#include "cover/CoverState.h"
#include "gui/FontDialog.h"
#include "layout/CoverPreview.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QPrinter;
class QTabWidget;
class PictureButton;
class PreviewImage;

// The main window: the toolbar, the notebook with the four card previews, and the check box
// that printing reads.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The previews as the drawing code takes them.
    PreviewCards previewCards();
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

    // The preview's context menu, with its shortcuts.
    void SavePdfClick();           // "Save as PDF…"
    void PrintToClick();           // "Print To…"
    void PrintPreviewClick();      // "Print Preview…"
    void SaveCoverClick();         // "Save Cover…"
    void OpenCoverClick();         // "Open Cover…"
    void SetPictureClick();        // "Set Front Picture…"
    void RemovePictureClick();     // "Remove Front Picture"
    void PrinterAdjustmentClick(); // "Printer Adjustment…"

    // Everything the sheet is made from: the editor's lines and fields, the face, the
    // alignment, the check box and the front picture, as they stand.
    Cover cover() const;
    // Puts a cover in place of all that, and enables the toolbar as the editor's return does.
    void setCover(const Cover &cover);

    // The front card's picture, which this window holds as it holds the check box.
    const std::optional<CoverPicture> &frontPicture() const { return m_frontPicture; }
    // The same as the drawing code takes it: null for none.
    const CoverPicture *shownPicture() const { return m_frontPicture ? &*m_frontPicture : nullptr; }
    // Puts the picture on the front card, or takes it off, and redraws that card alone.
    void setFrontPicture(const std::optional<CoverPicture> &picture);

    // The sheet, as Print makes it, into a PDF file or onto a printer set up by Qt's dialogs.
    void savePdf(const QString &path);
    void printOn(QPrinter &printer);
    // A cover file: everything the sheet is made from. Opening replaces the editor's
    // contents and redraws the preview in the saved alignment; a file that cannot be read
    // changes nothing.
    void saveCover(const QString &path);
    void openCover(const QString &path);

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
    QCheckBox *CheckBox1;
    FontDialog FontDialog1;
    QAction *SavePdfAction;
    QAction *PrintToAction;
    QAction *PrintPreviewAction;
    QAction *SaveCoverAction;
    QAction *OpenCoverAction;
    QAction *SetPictureAction;
    QAction *RemovePictureAction;
    QAction *PrinterAdjustmentAction;

protected:
    // Files and folders dropped on the window are imported and drawn.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createToolbar();
    void createNotebook();
    void createPreviewMenu();
    void updatePictureActions();

    std::unique_ptr<Printer> m_printer;
    std::optional<CoverPicture> m_frontPicture;
};

extern TForm1 *Form1;

// Redraws the back card with centred track lines, and the front card.
void DrawCentered();
