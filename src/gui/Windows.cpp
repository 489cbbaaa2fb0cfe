/*
 * Passes requests between windows on to the linked Links object, and turns dropped or command-line
 * paths into changes to the cover. An import first has gatherSources read the files, then
 * takeGathered puts the result into the cover through the model, and a notice tells what was left
 * out. The only state is the pair of pointers set by link(), which must be set before a call
 * reaches a window or the cover. Drawing comes last, and only when the import gave something to
 * draw.
 */
#include "gui/Windows.h"

#include "base/FileNames.h"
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

void clearEntry()
{
    windows().clearEntry();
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

// URLs that are not local files are dropped, so a link dragged from a browser gives an empty list,
// which the imports take as nothing to do. A URL with host "server" and path "/share/a.flac" keeps
// its host and becomes "//server/share/a.flac".
QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // The URL's path holds the name's bytes percent-encoded, UTF-8 or not.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            paths << (url.host().isEmpty() ? fileNameFromBytes(QByteArray::fromPercentEncoding(
                                                 url.path(QUrl::FullyEncoded).toLatin1()))
                                           : url.toLocalFile());
    return paths;
}

namespace {

void tellNotice(const QString &notice)
{
    if (!notice.isEmpty() && Application::instance())
        Application::instance()->reportNotice(notice);
}

// Appends the draft as one step; returns what it left out, as a sentence.
QString appendAndSay(const CoverDraft &draft)
{
    // Filled while the edit runs, so the notice can only be made after it.
    QString pictureLeftOut;
    model().edit(QStringLiteral("Add Tracks"),
                 [&](Cover &cover) { appendDraft(cover, draft, &pictureLeftOut); });
    return leftOutNotice(draft, pictureLeftOut);
}

// Puts what the files gave into the cover; false when they gave nothing to draw but a
// picture. What the import left out goes to `leftOut`.
bool takeGathered(const Gathered &gathered, QString &leftOut)
{
    // Asked before anything changes: a refusal leaves the cover, its picture and its tracks as
    // they were.
    if (gathered.cover) {
        if (!windows().confirmReplace())
            return false;
        windows().setCover(*gathered.cover);
        windows().coverOpened(gathered.coverPath, *gathered.cover);
    }
    // Set after an opened cover is in place, which would otherwise replace it, and before the
    // draft is appended.
    if (gathered.picture)
        model().edit(QStringLiteral("Set Front Picture"),
                     [&](Cover &cover) { cover.picture = gathered.picture; });
    if (gathered.onlyPicture())
        return false;
    leftOut = appendAndSay(gathered.draft);
    return true;
}

bool takeGathered(const QStringList &paths, const QByteArray &encoding)
{
    if (paths.isEmpty())
        return false;
    QString leftOut;
    const bool taken = takeGathered(gatherSources(paths, encoding), leftOut);
    tellNotice(leftOut);
    return taken;
}

} // namespace

void appendToEditor(const CoverDraft &draft)
{
    tellNotice(appendAndSay(draft));
}

void startWith(const QStringList &paths, const QByteArray &encoding,
               const std::function<void(Cover &)> &options, const QStringList &optionsUnreadable)
{
    const Gathered gathered = gatherSources(paths, encoding, Unreadable::PassOver);
    QString leftOut;
    // With no readable file takeGathered is not called, so nothing is asked and no empty step is
    // added.
    const bool draw = gathered.anyRead() && takeGathered(gathered, leftOut);
    // After the files, so that the options win over what they set, and before drawing, so that the
    // preview shows them.
    if (options)
        model().edit(QStringLiteral("Command-Line Options"), options);
    if (draw) {
        drawLeftAligned();
        enableToolbar();
    }

    // One notice for everything that was left out; an error where nothing could be read.
    QStringList said;
    for (const QString &message : gathered.unreadable + optionsUnreadable)
        said << errorReportText(message);
    if (!leftOut.isEmpty())
        said << leftOut;
    Application *application = Application::instance();
    if (said.isEmpty() || !application)
        return;
    if (gathered.anyRead())
        application->reportNotice(said.join(u'\n'));
    else
        application->reportError(said.join(u'\n'));
}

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
    // False for no paths, a refused replacement or pictures alone; none of these redraws the
    // tracks.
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
