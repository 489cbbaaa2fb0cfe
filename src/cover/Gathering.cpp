#include "cover/Gathering.h"

#include "canvas/Picture.h"
#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "import/CoverPictures.h"
#include "import/Importer.h"

#include <QDir>
#include <QFileInfo>

bool isPictureFile(const QString &path)
{
    return PictureFormat::Suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

Gathered gatherSources(const QStringList &paths, const QByteArray &encoding, Unreadable unreadable)
{
    Gathered gathered;
    QStringList sources;
    for (const QString &path : paths) {
        try {
            if (isCoverFile(path)) {
                gathered.cover = readCoverFile(path);
                gathered.coverPath = path;
            } else if (isPictureFile(path)) {
                gathered.picture = Picture::readFile(path);
            } else {
                sources << path;
            }
        } catch (const Error &error) {
            if (unreadable == Unreadable::Throw)
                throw;
            gathered.unreadable << error.message();
        }
    }
    if (sources.isEmpty())
        return gathered;
    if (unreadable == Unreadable::Throw)
        gathered.draft = importPaths(sources, encoding);
    else
        gathered.draft = importEach(sources, encoding, gathered.unreadable);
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
    if (current)
        return current;
    std::optional<CoverPicture> taken;
    QStringList passedOver;
    offerFrontPictures(draft.pictureSources, [&](const FoundPicture &found) {
        try {
            if (!found.unreadable.isEmpty())
                throw PictureError(found.origin, found.unreadable);
            Picture::decode(found.picture, found.origin);
            taken = found.picture;
            return true;
        } catch (const PictureError &error) {
            passedOver << (found.embedded ? QStringLiteral("the picture in \"%1\" was left out: %2")
                                          : QStringLiteral("the picture \"%1\" was left out: %2"))
                              .arg(QDir::toNativeSeparators(found.origin), error.reason());
            return false;
        }
    });
    if (leftOut)
        *leftOut = passedOver.join(QStringLiteral("; "));
    return taken;
}

void appendDraft(Cover &cover, const CoverDraft &draft, QString *pictureLeftOut)
{
    for (const QString &track : draft.tracks)
        cover.lines << numberedLine(int(cover.lines.size()) + 1, track);
    cover.artist = importedText(cover.artist, draft.artist, InitialArtist).value_or(cover.artist);
    cover.title = importedText(cover.title, draft.title, InitialTitle).value_or(cover.title);
    cover.picture = importedPicture(cover.picture, draft, pictureLeftOut);
}

Cover gatheredCover(const Gathered &gathered, QString *pictureLeftOut)
{
    Cover cover = gathered.cover.value_or(Cover{});
    if (gathered.picture)
        cover.picture = gathered.picture;
    appendDraft(cover, gathered.draft, pictureLeftOut);
    return cover;
}

Cover gatherCover(const QStringList &paths, const QByteArray &encoding)
{
    return gatheredCover(gatherSources(paths, encoding));
}
