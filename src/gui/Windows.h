#pragma once

#include "cover/Cover.h"
#include "gui/ImportSources.h"
#include "layout/CoverPreview.h"

#include <QStringList>

class QMimeData;
struct CoverDraft;

// Every call from one window to another goes through here, so that no window needs another's
// header: the main window, the track editor and the about box each know only this, and the
// windows are linked in where they are made (ProgramWindows).
namespace Windows {

// What one window asks of another.
class Links
{
public:
    virtual ~Links() = default;

    // The track editor.
    virtual void editTracks() = 0;        // shows it modally, as "Edit Tracks" does
    virtual void drawLeftAligned() = 0;   // its "Continue" routine, run from the main window
    virtual void drawEditorPreview() = 0; // the preview in the alignment Print will use
    virtual QStringList trackLines() = 0;
    // Its lines, artist and title, with the face and the alignment chosen in the main window.
    virtual Cover editorCover() = 0;
    // Its lines verbatim, and its fields.
    virtual void setEditorContents(const Cover &cover) = 0;
    // Each track of the draft as a numbered append; the artist and title where it has them.
    virtual void appendDraft(const CoverDraft &draft) = 0;

    // The main window.
    virtual PreviewCards previewCards() = 0;
    virtual void drawCentered() = 0;
    virtual void enableToolbar() = 0;
    // Everything the sheet is made from, put in place, with the toolbar enabled.
    virtual void setCover(const Cover &cover) = 0;
    virtual std::optional<CoverPicture> frontPicture() = 0;
    // Puts the picture on the front card, or takes it off, and shows it at once.
    virtual void setFrontPicture(const std::optional<CoverPicture> &picture) = 0;
    // The cover now in place was opened from this file, which holds `opened`.
    virtual void coverOpened(const QString &path, const Cover &opened) = 0;
    // While the cover has unsaved changes, asks whether to save them. True when it may be
    // replaced.
    virtual bool confirmReplace() = 0;
    // Something the cover is made from may have changed in the editor.
    virtual void coverEdited() = 0;

    // The about box, modally.
    virtual void showAbout() = 0;
};

// The windows that answer from now on; null while there are none.
void link(Links *links);

void editTracks();
void drawLeftAligned();
void drawEditorPreview();
QStringList trackLines();
Cover editorCover();
void setEditorContents(const Cover &cover);
PreviewCards previewCards();
void drawCentered();
void enableToolbar();
void showAbout();
// Nothing while no windows are linked.
void coverEdited();

// Files and folders from a drop or the command line. Every file is read before anything
// changes; one that cannot be read is reported and changes nothing. A saved cover replaces
// the editor's contents, once unsaved changes were saved or given up, a JPEG or PNG the front
// picture, and the other sources are appended after it.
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
// Appends a draft to the editor, takes its picture where the front card has none, and says
// what it left out.
void appendToEditor(const CoverDraft &draft);

} // namespace Windows
