#pragma once

#include "cover/Cover.h"
#include "gui/Recovery.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class CoverModel;
class QMenu;
class QWidget;

// The cover as a document: the file it was opened from or last saved to, whether it has
// changed since, the window title that says both, the commands that save and open it, and the
// copy kept while it has unsaved changes. Whether it changed is a comparison of the cover's
// owner's cover with what the file holds, so a change undone counts as no change.
class CoverDocument : public QObject
{
    Q_OBJECT

public:
    // `window` carries the title and the dialogs; `model` holds the cover, and `put` puts
    // another in its place and draws it.
    CoverDocument(QWidget *window, CoverModel &model, std::function<void(const Cover &)> put);

    // Once the windows are there: what the run starts with counts as unchanged.
    void start();

    // The current file; empty while there is none.
    QString fileName() const { return m_path; }
    bool isModified() const;

    // Something the cover is made from may have changed: the title and the kept copy follow a
    // moment later, once whatever is changing has settled.
    void changed();
    // The cover as it stands has been opened from or saved to this file, which holds `saved`.
    void setFile(const QString &path, const Cover &saved);

    // "Save Cover": to the current file without asking, or as "Save Cover As…" while there is
    // none. Both say whether they saved.
    bool save();
    bool saveAs();
    void saveTo(const QString &path);
    // "Open Cover…": asks for the file, then opens it.
    void openChosen();
    // The file is read whole before anything is asked or changed: one that cannot be read
    // changes nothing.
    void open(const QString &path);
    // A recent cover; one that is gone is taken off the list, with one message.
    void openRecent(const QString &path);
    // Fills the menu with the recent covers as they stand, newest first.
    void fillRecentMenu(QMenu *menu);

    // While there are unsaved changes, asks "Save changes to the cover?". True when the cover
    // may be replaced.
    bool maySubstitute();
    // "New": once unsaved changes are saved or given up, the blank cover, with no file and a
    // history of its own. Says whether it started one.
    bool startNew();
    // Before the run ends (the close box, "Close", Ctrl+Q): asks as maySubstitute() does, and
    // Discard gives up the kept copy with the changes. True when the run may end.
    bool mayEnd();
    // A desktop that logs out: where it lets the program ask, as mayEnd(), and whether the
    // logout may go on; where it does not, the copy is brought up to date and kept for the next
    // start, and the run ends unasked.
    bool mayEndSession(bool mayAsk);

    // At start: a cover kept by a run that did not end normally is offered; restored, it is
    // the cover of the file it belonged to, if any, unsaved until it is saved, and it is kept
    // again at once. Its first save asks before it replaces a file changed on disk since.
    void offerRecovery();

    // The name the title gives the current file.
    QString shownName() const;
    // The kept copy, for the program's end and for tests.
    RecoveryCopy &copy() { return m_copy; }

private:
    enum class Answer { Save, Discard, Cancel };
    // The question before unsaved changes are lost; Save where there are none.
    Answer askToSave();
    void update();
    void keepCopy();
    void endOfRun();
    // Whether Save may write the current file: after a restore, a file changed on disk since
    // the cover was read from or written to it is replaced only when the user says so.
    enum class Overwrite { Replace, SaveAs, Cancel };
    Overwrite mayOverwrite();

    const Cover &cover() const;

    QWidget *m_window;
    CoverModel &m_model;
    std::function<void(const Cover &)> m_put;
    bool m_started = false;
    QString m_path;
    // What the file holds; none after a restore, so that anything there is unsaved.
    std::optional<Cover> m_saved;
    // The file as the cover was last read from or written to it, by this run or, after a
    // restore, by the run that kept the copy; and whether that is still to be checked.
    std::optional<FileOnDisk> m_onDisk;
    bool m_checkDisk = false;
    QTimer m_settle;
    QTimer m_copyDue;
    RecoveryCopy m_copy;
    // The cover as it stood when the run's end was settled without saving it: the end asks no
    // more while it stands so. Given up, its copy goes at the end; else it stays for the next
    // start.
    std::optional<Cover> m_endSettled;
    bool m_givenUp = false;
};
