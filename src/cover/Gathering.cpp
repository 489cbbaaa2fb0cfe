#include "cover/Gathering.h"

#include "canvas/Picture.h"
#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "cover/TrackLines.h"
#include "import/Importer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool isPictureFile(const QString &path)
{
    return PictureFormat::Suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

Gathered gatherSources(const QStringList &paths, const QByteArray &encoding)
{
    Gathered gathered;
    QStringList sources;
    for (const QString &path : paths) {
        if (isCoverFile(path)) {
            gathered.cover = readCoverFile(path);
            gathered.coverPath = path;
        } else if (isPictureFile(path)) {
            gathered.picture = Picture::readFile(path);
        } else {
            sources << path;
        }
    }
    if (!sources.isEmpty())
        gathered.draft = importPaths(sources, encoding);
    return gathered;
}

std::optional<QString> importedText(const QString &current, const std::optional<QString> &imported,
                                    const QString &initial)
{
    if (current.isEmpty() || current == initial)
        return imported;
    return std::nullopt;
}

std::optional<CoverPicture> importedPicture(const std::optional<CoverPicture> &current,
                                            const CoverDraft &draft, QString *leftOut)
{
    if (current || !draft.picture)
        return current;
    try {
        Picture::decode(*draft.picture, draft.pictureOrigin);
        return draft.picture;
    } catch (const PictureError &error) {
        if (leftOut)
            *leftOut = QStringLiteral("the picture \"%1\" was left out: %2")
                           .arg(QDir::toNativeSeparators(draft.pictureOrigin), error.reason());
        return std::nullopt;
    }
}

namespace {

// A draft of one disc, or of none, has no headings.
bool severalDiscs(const CoverDraft &draft)
{
    const auto disc = std::find_if(draft.discs.cbegin(), draft.discs.cend(),
                                   [](int d) { return d != 0; });
    return disc != draft.discs.cend() &&
           std::any_of(disc, draft.discs.cend(), [&](int d) { return d != 0 && d != *disc; });
}

} // namespace

void appendDraft(Cover &cover, const CoverDraft &draft, QString *pictureLeftOut)
{
    // Each disc of a set under its heading, its tracks numbered from 1; a track without a disc
    // goes on with the one before it.
    const bool discs = severalDiscs(draft);
    int disc = 0;
    int number = nextTrackNumber(cover);
    for (qsizetype i = 0; i < draft.tracks.size(); ++i) {
        const int trackDisc = draft.discs.value(i);
        if (discs && trackDisc != 0 && trackDisc != disc) {
            disc = trackDisc;
            insertHeading(cover, cover.lines.size(),
                          discHeading(disc, draft.discSubtitles.value(disc)));
            number = 1;
        }
        appendLine(cover, numberedLine(number++, draft.tracks[i]),
                   LineInfo{draft.lengths.value(i), false});
    }
    cover.artist = importedText(cover.artist, draft.artist, InitialArtist).value_or(cover.artist);
    cover.title = importedText(cover.title, draft.title, InitialTitle).value_or(cover.title);
    cover.picture = importedPicture(cover.picture, draft, pictureLeftOut);
}

Cover gatherCover(const QStringList &paths, const QByteArray &encoding)
{
    const Gathered gathered = gatherSources(paths, encoding);
    Cover cover = gathered.cover.value_or(Cover{});
    if (gathered.picture)
        cover.picture = gathered.picture;
    appendDraft(cover, gathered.draft);
    return cover;
}
