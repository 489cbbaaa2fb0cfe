/*
 * Turns the tallies an import leaves in its draft into one English sentence for the user. Each
 * kind of loss becomes a phrase of its own, gathered in a list; the phrases are then joined by
 * semicolons behind the number of tracks imported. Small helpers format the counts, the file names
 * and the cue sheet times. Nothing here changes the draft, and an empty list of phrases gives an
 * empty notice.
 */
#include "import/ImportNotice.h"

#include "base/FileNames.h"
#include "base/TrackTime.h"
#include "import/ImportLimits.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

// "2,000", as the notice is written in English.
QString number(qsizetype n)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(n);
}

// "1 file could not be read", "2 files could not be read".
QString count(qsizetype n, const char *one, const char *many)
{
    // Both wordings are read as Latin-1, so they must stay within it. Zero takes the plural, as in
    // "0 tracks".
    return number(n) + u' ' + QLatin1String(n == 1 ? one : many);
}

// The files by name, the first few of them: "“a.flac”, “b.flac” and 3 more".
QString named(const QStringList &files, qsizetype count)
{
    constexpr qsizetype Shown = 5;
    QStringList names;
    for (const QString &file : files.mid(0, Shown))
        names << QStringLiteral("\u201c%1\u201d").arg(shownFileName(QFileInfo(file).fileName()));
    QString text = names.join(QStringLiteral(", "));
    // Measured against the names listed, not against the cap, so the sum holds even if the
    // caller's count exceeds its list: 7 files give five names "and 2 more".
    if (count > names.size())
        text += QStringLiteral(" and %1 more").arg(number(count - names.size()));
    return text;
}

// "track 3 of “disc.cue” starts at 3:00, after “disc.wav” ends at 2:00, so it has no
// length", for the first few of them.
QStringList shortAudio(const QList<CoverDraft::ShortAudio> &tracks)
{
    constexpr qsizetype Shown = 5;
    QStringList said;
    // One arg() call with all five strings fills the places in a single pass, so a file name
    // holding "%1" is not filled in again.
    for (const CoverDraft::ShortAudio &track : tracks.mid(0, Shown))
        said << QStringLiteral("track %1 of \u201c%2\u201d starts at %3, after \u201c%4\u201d ends "
                               "at %5, so it has no length")
                    .arg(QString::number(track.track), QFileInfo(track.sheet).fileName(),
                         TrackTime::text(track.startMs), track.audio,
                         TrackTime::text(track.audioMs));
    if (tracks.size() > Shown)
        said << count(tracks.size() - Shown, "more track starts after its audio file ends",
                      "more tracks start after their audio files end");
    return said;
}

} // namespace

QString leftOutNotice(const CoverDraft &draft, const QString &alsoLeftOut)
{
    QStringList leftOut;
    if (draft.skipped > 0) {
        // The count stands alone when the draft names no files.
        QString skipped = count(draft.skipped, "file could not be read", "files could not be read");
        if (!draft.skippedFiles.isEmpty())
            skipped += QStringLiteral(": ") + named(draft.skippedFiles, draft.skipped);
        leftOut << skipped;
    }
    if (draft.tracksLeftOut > 0)
        leftOut << count(draft.tracksLeftOut, "line past the limit was left out",
                         "lines past the limit were left out");
    if (draft.textCut)
        leftOut << QStringLiteral("text past the limit of %1 MB was left out")
                       .arg(ImportLimits::MaxTextBytes / (1024 * 1024));
    if (draft.titlesShortened > 0)
        leftOut << count(draft.titlesShortened, "title was", "titles were") +
                       QStringLiteral(" shortened to %1 characters")
                           .arg(number(ImportLimits::MaxTitleLength));
    // Adds one entry per phrase, and none for an empty list, so the check for emptiness below
    // still holds.
    leftOut << shortAudio(draft.shortAudio);
    if (!alsoLeftOut.isEmpty())
        leftOut << alsoLeftOut;
    if (leftOut.isEmpty())
        return {};
    return QStringLiteral("Imported ") + count(draft.tracks.size(), "track", "tracks") +
           QStringLiteral("; ") + leftOut.join(QStringLiteral("; ")) + u'.';
}
