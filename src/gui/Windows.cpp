#include "gui/Windows.h"

#include "cover/Gathering.h"
#include "gui/Application.h"
#include "import/ImportNotice.h"

#include <QMimeData>
#include <QUrl>

namespace Windows {

namespace {

Links *linked = nullptr;

Links &windows()
{
    Q_ASSERT(linked);
    return *linked;
}

} // namespace

void link(Links *links)
{
    linked = links;
}

void editTracks()
{
    windows().editTracks();
}

void drawLeftAligned()
{
    windows().drawLeftAligned();
}

void drawEditorPreview()
{
    windows().drawEditorPreview();
}

QStringList trackLines()
{
    return windows().trackLines();
}

Cover editorCover()
{
    return windows().editorCover();
}

void setEditorContents(const Cover &cover)
{
    windows().setEditorContents(cover);
}

PreviewCards previewCards()
{
    return windows().previewCards();
}

void drawCentered()
{
    windows().drawCentered();
}

void enableToolbar()
{
    windows().enableToolbar();
}

void showAbout()
{
    windows().showAbout();
}

void coverEdited()
{
    if (linked)
        linked->coverEdited();
}

QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

void appendToEditor(const CoverDraft &draft)
{
    windows().appendDraft(draft);
    QString pictureLeftOut;
    const std::optional<CoverPicture> current = windows().frontPicture();
    if (const auto picture = importedPicture(current, draft, &pictureLeftOut); picture != current)
        windows().setFrontPicture(picture);
    const QString notice = leftOutNotice(draft, pictureLeftOut);
    if (!notice.isEmpty() && Application::instance())
        Application::instance()->reportNotice(notice);
}

namespace {

// Puts what the files gave into the editor and on the front card; false when they gave
// nothing to draw but a picture.
bool takeGathered(const QStringList &paths, const QByteArray &encoding)
{
    if (paths.isEmpty())
        return false;
    const Gathered gathered = gatherSources(paths, encoding);
    if (gathered.cover) {
        if (!windows().confirmReplace())
            return false;
        windows().setCover(*gathered.cover);
        windows().coverOpened(gathered.coverPath, *gathered.cover);
    }
    if (gathered.picture)
        windows().setFrontPicture(gathered.picture);
    if (gathered.onlyPicture())
        return false;
    appendToEditor(gathered.draft);
    return true;
}

} // namespace

void importIntoEditor(const QStringList &paths, const QByteArray &encoding)
{
    takeGathered(paths, encoding);
}

void importIntoEditor(const ImportSources &sources)
{
    importIntoEditor(sources.paths, sources.encoding);
}

void importAndDraw(const QStringList &paths, const QByteArray &encoding)
{
    if (!takeGathered(paths, encoding))
        return;
    drawLeftAligned();
    enableToolbar();
}

void importAndDraw(const ImportSources &sources)
{
    importAndDraw(sources.paths, sources.encoding);
}

} // namespace Windows
