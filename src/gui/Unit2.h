#pragma once

#include "cover/Cover.h"
#include "cover/CoverState.h"
#include "gui/ProgramDialog.h"

#include <QStringList>

struct CoverDraft;
class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QUndoStack;

// The track editor: the track list, the artist and the title. Closing it only hides it, so
// everything in it stays for the next opening; its list is the one place the track lines live.
class TForm2 : public ProgramDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // The track lines, position 0 first.
    QStringList trackLines() const;
    // The lines and fields, with the face and alignment chosen in the main window.
    Cover cover() const;
    // Puts the cover's lines in place of the list, verbatim, and its texts in the fields: the
    // lines count as the tracks appended so far.
    void setContents(const Cover &cover);

    void FormActivate();
    void Button3Click(); // "Insert", and Enter in the track entry field
    // True when it took the key.
    bool Edit1KeyDown(QKeyEvent *event);
    void ListBox1Click();
    void Button1Click(); // "Continue"
    // Draws the preview from the editor's contents in the alignment Print will use: the
    // left-aligned routine, then the centred one when the main window chose it.
    void drawPreview();

    // Each track of the draft as a numbered append; the artist and title where it has them.
    void appendDraft(const CoverDraft &draft);
    // True when it took the paste: text of several lines, one numbered append each.
    bool Edit1Paste();
    // The list's context menu.
    void AddTracksClick();
    void RemoveTrackClick();
    void MoveUpClick();
    void MoveDownClick();
    void ClearListClick();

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

    // Every change of the list is a step here; the fields keep their own undo.
    QUndoStack *UndoStack;

    QAction *UndoListAction;
    QAction *RedoListAction;
    QAction *AddTracksAction;
    QAction *RemoveTrackAction;
    QAction *MoveUpAction;
    QAction *MoveDownAction;
    QAction *ClearListAction;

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
    void appendNumbered(const QString &text);
    // The list has changed from `before` to what it holds now: one step to undo.
    void recordListChange(const QString &text, const QStringList &before);
    // Puts these lines in the list, as undo and redo do: nothing selected afterwards.
    void putLines(const QStringList &lines);

    void moveSelected(int step);
    void renumberLines();
    void updateListActions();
    void countTracks();
    bool fileDropEvent(QEvent *event);

    bool m_activationPending = false;
    bool m_continuing = false;
};

extern TForm2 *Form2;
