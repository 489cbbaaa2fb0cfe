#include "gui/Windows.h"

#include "cover/CoverModel.h"
#include "cover/Gathering.h"
#include "gui/Application.h"
#include "import/ImportNotice.h"

#include <QMimeData>
#include <QUrl>

namespace Windows {

namespace {

Links *linked = nullptr;
CoverModel *linkedModel = nullptr;

Links &windows()
{
    Q_ASSERT(linked);
    return *linked;
}

} // namespace

void link(Links *links, CoverModel *model)
{
    linked = links;
    linkedModel = model;
}

CoverModel &model()
{
    Q_ASSERT(linkedModel);
    return *linkedModel;
}

void editTracks()
{
    windows().editTracks();
}

void drawLeftAligned()
{
    windows().drawLeftAligned();
}

void drawPreview()
{
    windows().drawPreview();
}

void drawPreviewIfShown()
{
    windows().drawPreviewIfShown();
}

void enableToolbar()
{
    windows().enableToolbar();
}

void showAbout()
{
    windows().showAbout();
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
    QString pictureLeftOut;
    model().edit(QStringLiteral("Add Tracks"),
                 [&](Cover &cover) { appendDraft(cover, draft, &pictureLeftOut); });
    const QString notice = leftOutNotice(draft, pictureLeftOut);
    if (!notice.isEmpty() && Application::instance())
        Application::instance()->reportNotice(notice);
}

namespace {

// Puts what the files gave into the cover; false when they gave nothing to draw but a
// picture.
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
        model().edit(QStringLiteral("Set Front Picture"),
                     [&](Cover &cover) { cover.picture = gathered.picture; });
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
