#include "cover/Gathering.h"

#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "import/Importer.h"

Gathered gatherSources(const QStringList &paths)
{
    Gathered gathered;
    QStringList sources;
    for (const QString &path : paths) {
        if (isCoverFile(path)) {
            gathered.cover = readCoverFile(path);
            gathered.coverPath = path;
        } else
            sources << path;
    }
    if (!sources.isEmpty())
        gathered.draft = importPaths(sources);
    return gathered;
}

std::optional<QString> importedText(const QString &current, const std::optional<QString> &imported,
                                    const QString &initial)
{
    if (current.isEmpty() || current == initial)
        return imported;
    return std::nullopt;
}

void appendDraft(Cover &cover, const CoverDraft &draft)
{
    for (const QString &track : draft.tracks)
        cover.lines << numberedLine(int(cover.lines.size()) + 1, track);
    cover.artist = importedText(cover.artist, draft.artist, InitialArtist).value_or(cover.artist);
    cover.title = importedText(cover.title, draft.title, InitialTitle).value_or(cover.title);
}

Cover gatherCover(const QStringList &paths)
{
    const Gathered gathered = gatherSources(paths);
    Cover cover = gathered.cover.value_or(Cover{});
    appendDraft(cover, gathered.draft);
    return cover;
}
