#include "gui/Windows.h"

#include "cover/Gathering.h"
#include "gui/Application.h"
#include "gui/Unit1.h"
#include "gui/Unit2.h"
#include "gui/Unit3.h"

#include <QMimeData>
#include <QUrl>

namespace Windows {

void editTracks()
{
    Form2->exec();
}

void drawLeftAligned()
{
    Form2->Button1Click();
}

void drawEditorPreview()
{
    Form2->drawPreview();
}

QStringList trackLines()
{
    return Form2->trackLines();
}

Cover editorCover()
{
    return Form2->cover();
}

void setEditorContents(const Cover &cover)
{
    Form2->setContents(cover);
}

PreviewCards previewCards()
{
    return Form1->previewCards();
}

void drawCentered()
{
    DrawCentered();
}

void enableToolbar()
{
    Form1->enableToolbar();
}

void showAbout()
{
    Form3->exec();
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
    Form2->appendDraft(draft);
    QStringList leftOut;
    if (draft.skipped == 1)
        leftOut << QStringLiteral("1 file could not be read and was skipped");
    else if (draft.skipped > 1)
        leftOut << QStringLiteral("%1 files could not be read and were skipped").arg(draft.skipped);
    if (draft.cut)
        leftOut << QStringLiteral("the source was longer than an import takes, so its end "
                                  "was left out");
    if (leftOut.isEmpty() || !Application::instance())
        return;
    const QString imported = draft.tracks.size() == 1
                                 ? QStringLiteral("Imported 1 track")
                                 : QStringLiteral("Imported %1 tracks").arg(draft.tracks.size());
    Application::instance()->reportError(imported + QStringLiteral("; ") +
                                         leftOut.join(QStringLiteral("; ")));
}

namespace {

// Puts what the files gave into the editor; false when they gave nothing.
bool takeGathered(const QStringList &paths)
{
    if (paths.isEmpty())
        return false;
    const Gathered gathered = gatherSources(paths);
    if (gathered.cover)
        Form1->setCover(*gathered.cover);
    appendToEditor(gathered.draft);
    return true;
}

} // namespace

void importIntoEditor(const QStringList &paths)
{
    takeGathered(paths);
}

void importAndDraw(const QStringList &paths)
{
    if (!takeGathered(paths))
        return;
    Form2->Button1Click();
    Form1->enableToolbar();
}

} // namespace Windows
