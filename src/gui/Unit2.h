#pragma once

#include "cover/Cover.h"
#include "cover/CoverModel.h"
#include "cover/CoverState.h"
#include "gui/ProgramDialog.h"

#include <QStringList>
#include <functional>

struct CoverDraft;
class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QUndoStack;

// The track editor: the track list, the artist and the title of the cover its owner holds, shown
// and edited. Closing it only hides it, so what it shows stays for the next opening.
class TForm2 : public ProgramDialog
{
    Q_OBJECT

public:
    explicit TForm2(CoverModel &model, QWidget *parent = nullptr);
    ~TForm2() override;

    // The track lines, position 0 first.
    QStringList trackLines() const;
    // What the sheet is made from, as it stands.
    const Cover &cover() const;

    void FormActivate();
    void Button3Click(); // "Insert", and Enter in the track entry field
    // True when it took the key.
    bool Edit1KeyDown(QKeyEvent *event);
    void ListBox1Click();
    void Button1Click(); // "Continue"
    // Draws the preview from the cover as it stands, in the alignment Print will use.
    void drawPreview();

    // An import: each track of the draft as a numbered append, the artist and title where it
    // has them and the fields hold their first texts, its picture where the cover has none.
    void appendDraft(const CoverDraft &draft);
    // True when it took the paste: text of several lines, one numbered append each.
    bool Edit1Paste();
    // The list's context menu.
    void AddTracksClick();
    void RemoveTrackClick();
    void MoveUpClick();
    void MoveDownClick();
    void ClearListClick(); // the entry field too
    // Empties the field a track is typed into.
    void clearEntry();
    // Lengths and discs: Ctrl+L, Ctrl+Shift+L and Ctrl+Shift+H in the list, or its menu.
    void SetLengthClick();
    void RemoveLengthClick();
    void InsertHeadingClick();

    QPushButton *Button1;
    QGroupBox *GroupBox1;
    QLabel *Label4;
    QListWidget *ListBox1;
    QLabel *Label1;
    QLineEdit *Edit1; // track entry
    QPushButton *Button3;
    QGroupBox *GroupBox2;
    QLabel *Label5;
    QLineEdit *Edit3; // artist
    QLabel *Label6;
    QLineEdit *Edit2; // title

    // The cover's undo: every change is a step there; the fields keep their own undo while
    // they are typed in.
    QUndoStack *UndoStack;

    QAction *UndoListAction;
    QAction *RedoListAction;
    QAction *AddTracksAction;
    QAction *RemoveTrackAction;
    QAction *MoveUpAction;
    QAction *MoveDownAction;
    QAction *ClearListAction;
    QAction *SetLengthAction;
    QAction *RemoveLengthAction;
    QAction *InsertHeadingAction;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createTrackGroup();
    void createTitleGroup();
    void createListMenu();
    // Shows what changed of the cover: the lines in the list, nothing selected afterwards, and
    // the texts in their fields.
    void showCover(CoverModel::Parts parts);
    // One change of the list as one step of undo, made with the functions of TrackLines.h so
    // that what each line carries moves with it; nothing selected afterwards.
    void editLines(const QString &text, const std::function<void(Cover &)> &change);
    int selectedRow() const;
    void takeStep(void (CoverModel::*step)());

    void moveSelected(int step);
    // The line at `row` selected again after a step, as the user left it.
    void keepSelected(int row);
    void updateListActions();
    bool fileDropEvent(QEvent *event);

    CoverModel &m_model;

    bool m_activationPending = false;
    bool m_continuing = false;
};

extern TForm2 *Form2;
