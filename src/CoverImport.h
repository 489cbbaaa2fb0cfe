#pragma once

#include <QStringList>

class QMimeData;
struct CoverDraft;

// The local files and folders a drag carries; empty when it carries none.
QStringList droppedPaths(const QMimeData *data);

// Appends what the files and folders hold to the editor. A source that cannot be read
// changes nothing and is reported; one read in part is imported and what was left out is said.
void importIntoEditor(const QStringList &paths);

// Appends a draft to the editor and says what it left out.
void appendToEditor(const CoverDraft &draft);

// As importIntoEditor, then draws the preview as "Continue" does and enables the toolbar as
// the editor's return does: what a drop on the main window and the command line do.
void importAndDraw(const QStringList &paths);
