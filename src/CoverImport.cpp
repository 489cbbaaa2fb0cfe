/*
 * Brings dropped or named paths into the editor. Paths are split into saved covers, which Form1
 * takes one by one, and sources, which are imported together as one draft that Form2 appends.
 * Covers go first in both entry points, so a failing import leaves them already loaded.
 */
#include "CoverImport.h"

#include "Application.h"
#include "CoverFile.h"
#include "Unit1.h"
#include "Unit2.h"
#include "import/Importer.h"

#include <QMimeData>
#include <QUrl>

QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // URLs that are not local files are passed over, so the result can be empty though the drag
    // had URLs.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

void appendToEditor(const CoverDraft &draft)
{
    Form2->appendDraft(draft);
    QStringList leftOut;
    if (draft.skipped == 1)
        leftOut << QStringLiteral("1 file could not be read and was skipped");
    else if (draft.skipped > 1)
        leftOut << QStringLiteral("%1 files could not be read and were skipped").arg(draft.skipped);
    if (draft.cut)
        leftOut << QStringLiteral("the source was longer than an import takes, so its end "
                                  "was left out");
    // The draft is appended by now; without an Application only the notice is lost.
    if (leftOut.isEmpty() || !Application::instance())
        return;
    // For example, 12 tracks and 2 skipped files read "Imported 12 tracks; 2 files could not be
    // read and were skipped".
    const QString imported = draft.tracks.size() == 1
                                 ? QStringLiteral("Imported 1 track")
                                 : QStringLiteral("Imported %1 tracks").arg(draft.tracks.size());
    Application::instance()->reportError(imported + QStringLiteral("; ") +
                                         leftOut.join(QStringLiteral("; ")));
}

namespace {

// Saved covers apart from the sources to import, each in the order given.
std::pair<QStringList, QStringList> splitCovers(const QStringList &paths)
{
    QStringList covers;
    QStringList sources;
    for (const QString &path : paths)
        (isCoverFile(path) ? covers : sources) << path;
    return {covers, sources};
}

} // namespace

void importIntoEditor(const QStringList &paths)
{
    // A saved cover replaces the editor's contents, so it goes first and the sources after it
    // are appended to it.
    const auto [covers, sources] = splitCovers(paths);
    for (const QString &cover : covers)
        Form1->loadCover(cover);
    if (!sources.isEmpty())
        appendToEditor(importPaths(sources));
}

void importAndDraw(const QStringList &paths)
{
    const auto [covers, sources] = splitCovers(paths);
    for (const QString &cover : covers)
        Form1->openCover(cover);
    // With covers alone, the drawing and the toolbar are left to openCover().
    if (sources.isEmpty())
        return;
    appendToEditor(importPaths(sources));
    Form2->Button1Click();
    Form1->enableToolbar();
}
