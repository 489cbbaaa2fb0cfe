/*
 * Turns file paths into a cover in two stages. Reading comes first: the paths are sorted into
 * saved covers, pictures and import sources, and the results are held in a Gathered while no cover
 * is touched. Merging follows: the saved cover, or an empty one, takes the picture file's picture,
 * then the draft's tracks, texts and picture. In that last step what the cover already holds wins,
 * so the order of the merge decides which picture stays.
 */
#include "cover/Gathering.h"

#include "canvas/Picture.h"
#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "cover/TrackLines.h"
#include "import/CoverPictures.h"
#include "import/Importer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool isPictureFile(const QString &path)
{
    // Looks at the name alone, after its last dot: "front.old.JPG" gives "JPG" and matches
    // whatever the case.
    return PictureFormat::Suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

Gathered gatherSources(const QStringList &paths, const QByteArray &encoding, Unreadable unreadable)
{
    Gathered gathered;
    QStringList sources;
    for (const QString &path : paths) {
        try {
            if (isCoverFile(path)) {
                // The path is set after the read succeeds, so a cover that fails to read leaves
                // the earlier cover and its path together.
                gathered.cover = readCoverFile(path);
                gathered.coverPath = path;
            } else if (isPictureFile(path)) {
                gathered.picture = Picture::readFile(path);
            } else {
                sources << path;
            }
        } catch (const Error &error) {
            // A bare throw passes on the error with its own type, where throwing `error` would cut
            // it down to Error.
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
    // No value means that the field stays as it is. With "<Type in title here>" in the field an
    // imported "Live" is taken; with "Demo" there it is not.
    if (current.isEmpty() || current == initial)
        return imported;
    return std::nullopt;
}

std::optional<CoverPicture> importedPicture(const std::optional<CoverPicture> &current,
                                            const CoverDraft &draft, QString *leftOut)
{
    // Returns before `leftOut` is written, so the caller's string keeps what it held.
    if (current)
        return current;
    std::optional<CoverPicture> taken;
    QStringList passedOver;
    const auto named = [](const QString &origin) { return QDir::toNativeSeparators(origin); };
    offerFrontPictures(
        draft.pictureSources,
        [&](const FoundPicture &found) {
            try {
                // Thrown here to be caught just below, so that a picture the source could not
                // supply and one that does not decode are reported alike.
                if (!found.unreadable.isEmpty())
                    throw PictureError(found.origin, found.unreadable);
                // The decoded result is dropped; the call is there to throw before `taken` is set.
                Picture::decode(found.picture, found.origin);
                taken = found.picture;
                return true;
            } catch (const PictureError &error) {
                passedOver << (found.embedded
                                   ? QStringLiteral("the picture in \"%1\" was left out: %2")
                                   : QStringLiteral("the picture \"%1\" was left out: %2"))
                                  .arg(named(found.origin), error.reason());
                return false;
            }
        },
        [&](const QString &origin, const QString &reason) {
            passedOver << QStringLiteral("the pictures in \"%1\" were left out: %2")
                              .arg(named(origin), reason);
        });
    if (leftOut)
        *leftOut = passedOver.join(QStringLiteral("; "));
    return taken;
}

namespace {

// A draft of one disc, or of none, has no headings.
bool severalDiscs(const CoverDraft &draft)
{
    // Discs 0, 1, 1 count as one disc; 1, 0, 2 as several. With zeros alone the search ends at
    // cend(), which the test below must rule out before it reads *disc.
    const auto disc =
        std::find_if(draft.discs.cbegin(), draft.discs.cend(), [](int d) { return d != 0; });
    return disc != draft.discs.cend() &&
           std::any_of(disc, draft.discs.cend(), [&](int d) { return d != 0 && d != *disc; });
}

} // namespace

void appendDraft(Cover &cover, const CoverDraft &draft, QString *pictureLeftOut)
{
    // Each disc of a set under its heading, its tracks numbered from 1; a track without a disc
    // goes on with the one before it.
    const bool discs = severalDiscs(draft);
    // Starting from 0 gives the first track with a disc number a heading too. In an empty cover,
    // discs 1, 1, 2 make a heading, tracks 1 and 2, a second heading, and track 1.
    int disc = 0;
    int number = nextTrackNumber(cover);
    for (qsizetype i = 0; i < draft.tracks.size(); ++i) {
        // value() gives 0 past the end of the list, so a draft with fewer disc entries than tracks
        // is read without an index error.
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

Cover gatheredCover(const Gathered &gathered, QString *pictureLeftOut)
{
    Cover cover = gathered.cover.value_or(Cover{});
    // Set before the draft is appended: it replaces the saved cover's picture, and importedPicture
    // then finds one and leaves the sources' pictures alone.
    if (gathered.picture)
        cover.picture = gathered.picture;
    appendDraft(cover, gathered.draft, pictureLeftOut);
    return cover;
}

Cover gatherCover(const QStringList &paths, const QByteArray &encoding)
{
    return gatheredCover(gatherSources(paths, encoding));
}
