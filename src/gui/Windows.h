#pragma once

#include "cover/Cover.h"
#include "layout/CoverPreview.h"

#include <QStringList>

class QMimeData;
struct CoverDraft;

// Every call from one window to another goes through here, so that no window needs another's
// header: the main window, the track editor and the about box each know only this.
namespace Windows {

// The track editor.
void editTracks();        // shows it modally, as "Edit Tracks" does
void drawLeftAligned();   // its "Continue" routine, run from the main window
void drawEditorPreview(); // the preview in the alignment Print will use
QStringList trackLines();
// Its lines, artist and title, with the face and the alignment chosen in the main window.
Cover editorCover();
// Its lines verbatim, and its fields.
void setEditorContents(const Cover &cover);

// The main window.
PreviewCards previewCards();
void drawCentered();
void enableToolbar();

// The about box, modally.
void showAbout();

// Files and folders from a drop or the command line. Every file is read before anything
// changes; one that cannot be read is reported and changes nothing. A saved cover replaces
// the editor's contents, and the other sources are appended after it.
QStringList droppedPaths(const QMimeData *data);
// Into the editor, which draws when it closes.
void importIntoEditor(const QStringList &paths);
// Into the editor, then the preview is drawn as "Continue" draws it and the toolbar is
// enabled as the editor's return enables it.
void importAndDraw(const QStringList &paths);
// Appends a draft to the editor and says what it left out.
void appendToEditor(const CoverDraft &draft);

} // namespace Windows
