#pragma once

#include "cover/Cover.h"
#include "gui/ImportSources.h"

#include <QStringList>
#include <functional>

class CoverModel;
class QMimeData;
struct CoverDraft;

// Every call from one window to another goes through here, so that no window needs another's
// header: the main window, the track editor and the about box each know only this, and the
// windows are linked in where they are made (ProgramWindows). What they show is the cover's
// owner, which every window is given.
namespace Windows {

// What one window asks of another.
class Links
{
public:
    virtual ~Links() = default;

    // The track editor.
    virtual void editTracks() = 0;      // shows it modally, as "Edit Tracks" does
    virtual void drawLeftAligned() = 0; // its "Continue" routine, run from the main window
    virtual void clearEntry() = 0;      // empties the field a track is typed into

    // The main window.
    virtual void drawPreview() = 0; // the preview in the alignment Print will use
    // The same once the preview shows the cover (the editor has come back once).
    virtual void drawPreviewIfShown() = 0;
    virtual void enableToolbar() = 0;
    // A cover file's cover put in place with a history of its own, the toolbar enabled.
    virtual void setCover(const Cover &cover) = 0;
    // The cover now in place was opened from this file, which holds `opened`.
    virtual void coverOpened(const QString &path, const Cover &opened) = 0;
    // While the cover has unsaved changes, asks whether to save them. True when it may be
    // replaced.
    virtual bool confirmReplace() = 0;

    // The about box, modally.
    virtual void showAbout() = 0;
};

// The windows that answer from now on, and the cover they show; null while there are none.
void link(Links *links, CoverModel *model);

// The cover's owner; only while windows are linked.
CoverModel &model();

void editTracks();
void drawLeftAligned();
void clearEntry();
void drawPreview();
void drawPreviewIfShown();
void enableToolbar();
void showAbout();

// Files and folders from a drop or the command line. Every file is read before anything
// changes; one that cannot be read is reported and changes nothing. A saved cover replaces
// the cover, once unsaved changes were saved or given up, a JPEG or PNG the front picture, and
// the other sources are appended after it.
QStringList droppedPaths(const QMimeData *data);
// Into the editor, which draws when it closes. Text is read in the encoding given, else in the
// one it shows.
void importIntoEditor(const QStringList &paths, const QByteArray &encoding = {});
void importIntoEditor(const ImportSources &sources);
// Into the editor, then the preview is drawn as "Continue" draws it and the toolbar is
// enabled as the editor's return enables it; pictures alone change the front card and nothing
// else.
void importAndDraw(const QStringList &paths, const QByteArray &encoding = {});
void importAndDraw(const ImportSources &sources);
// Appends a draft to the cover as one step, takes its picture where the cover has none, and
// says what it left out.
void appendToEditor(const CoverDraft &draft);
// The files and folders of the command line: unlike a drop, each file counts on its own, and
// those that cannot be read are named in one notice, with `optionsUnreadable` (what the options
// named and could not be read) and what the import left out; an error report where no file could
// be read. `options` then changes the cover as one step, and the preview is drawn where the
// files gave tracks or a cover.
void startWith(const QStringList &paths, const QByteArray &encoding,
               const std::function<void(Cover &)> &options = {},
               const QStringList &optionsUnreadable = {});

} // namespace Windows
