#include "import/CueSheet.h"

#include "base/TrackTime.h"
#include "import/AudioFiles.h"
#include "import/TextList.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <libcue.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// Track modes libcue knows; it refuses a whole sheet over any other.
const QSet<QString> &libcueModes()
{
    static const QSet<QString> modes = {QStringLiteral("AUDIO"),      QStringLiteral("MODE1/2048"),
                                        QStringLiteral("MODE1/2352"), QStringLiteral("MODE2/2048"),
                                        QStringLiteral("MODE2/2332"), QStringLiteral("MODE2/2336"),
                                        QStringLiteral("MODE2/2342"), QStringLiteral("MODE2/2352")};
    return modes;
}

bool isKeywordCharacter(QChar c)
{
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_');
}

// The sheet as libcue reads it: each line ended by LF alone, its keyword in capitals, and a
// track mode libcue does not know ("MODEx/2xxx", "CDI/2352") taken as a data track, so that
// the audio tracks around it still read. Quoted values are left as they are.
QString forLibcue(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression trackMode(QStringLiteral(R"(^(\s*TRACK\s+\S+\s+)(\S+))"));
    static const QRegularExpression fileType(
        QStringLiteral(R"(^(\s*FILE\s+(?:"[^"]*"|\S+)\s+)([A-Za-z0-9]+)\s*$)"));
    QStringList lines = text.split(lineEnd);
    for (QString &line : lines) {
        qsizetype start = 0;
        while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
            ++start;
        qsizetype end = start;
        while (end < line.size() && isKeywordCharacter(line[end]))
            ++end;
        if (end == start)
            continue;
        const QString keyword = line.sliced(start, end - start).toUpper();
        line.replace(start, end - start, keyword);
        if (keyword == u"TRACK") {
            if (const QRegularExpressionMatch mode = trackMode.match(line); mode.hasMatch()) {
                QString name = mode.captured(2).toUpper();
                if (!libcueModes().contains(name))
                    name = QStringLiteral("MODE1/2352");
                line.replace(mode.capturedStart(2), mode.capturedLength(2), name);
            }
        } else if (keyword == u"FILE") {
            if (const QRegularExpressionMatch type = fileType.match(line); type.hasMatch())
                line.replace(type.capturedStart(2), type.capturedLength(2),
                             type.captured(2).toUpper());
        } else if (keyword == u"FLAGS") {
            line = line.toUpper();
        }
    }
    // libcue's lexer wants the last line ended.
    return lines.join(u'\n') + u'\n';
}

// libcue reports each syntax error on stderr, and its lexer echoes what it cannot match to
// stdout; the import reports a sheet it cannot read in one line of its own. For the length of
// a parse both streams go nowhere. glibc lets a program set them; the sanitizers write to the
// file descriptor itself, so their reports still show. The lexer keeps the stdout it first
// saw, so the stream that goes nowhere is never closed. libcue keeps its parser's state in
// globals, so one parse runs at a time.
Cd *parseQuietly(const QByteArray &sheet)
{
    static std::mutex mutex;
    static FILE *const nowhere = std::fopen("/dev/null", "w");
    const std::lock_guard lock(mutex);
    if (!nowhere)
        return cue_parse_string(sheet.constData());
    FILE *const out = stdout;
    FILE *const err = stderr;
    stdout = nowhere;
    stderr = nowhere;
    Cd *const cd = cue_parse_string(sheet.constData());
    stdout = out;
    stderr = err;
    return cd;
}

struct CdDeleter
{
    void operator()(Cd *cd) const { cd_delete(cd); }
};

std::optional<QString> cdText(Cdtext *text, Pti field)
{
    const char *value = text ? cdtext_get(field, text) : nullptr;
    if (!value || !*value)
        return std::nullopt;
    return QString::fromUtf8(value).trimmed();
}

// libcue numbers its tracks from 1 whatever the sheet says; the sheet's own numbers are the
// ones an untitled track is known by.
QList<int> sheetTrackNumbers(const QString &text)
{
    static const QRegularExpression track(QStringLiteral(R"(^\s*TRACK\s+(\d{1,3})\b)"),
                                          QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = track.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Each track's FILE, when every track has one and no two share it.
QStringList ownFileNames(Cd *cd, int count)
{
    QStringList names;
    QSet<QString> seen;
    for (int i = 1; i <= count; ++i) {
        const char *file = track_get_filename(cd_get_track(cd, i));
        const QString name = file ? QString::fromUtf8(file) : QString();
        if (name.isEmpty() || seen.contains(name))
            return {};
        seen.insert(name);
        names << name;
    }
    return names;
}

// Frames of 1/75 s, as sheets count them.
qint64 framesToMs(qint64 frames)
{
    return (frames * 2000 / 75 + 1) / 2;
}

// Where a track starts in its FILE: its INDEX 01; a track without one has no length.
std::optional<qint64> trackStart(Track *track)
{
    const long start = track ? track_get_index(track, 1) : -1;
    return start >= 0 ? std::optional<qint64>(start) : std::nullopt;
}

QString fileOf(Track *track)
{
    const char *file = track ? track_get_filename(track) : nullptr;
    return file ? QString::fromUtf8(file) : QString();
}

// Each track's length: to the next track's start in the same FILE, else to the end of its
// FILE where that file's length is known. A track that starts after its file ends goes to
// `tooShort`, by its place from 1.
QList<std::optional<int>> trackLengths(Cd *cd, int count, const AudioFileLength &fileLength,
                                       QList<CoverDraft::ShortAudio> &tooShort)
{
    QList<std::optional<int>> lengths;
    QHash<QString, std::optional<qint64>> fileLengths;
    for (int i = 1; i <= count; ++i) {
        Track *track = cd_get_track(cd, i);
        const std::optional<qint64> start = trackStart(track);
        const QString file = fileOf(track);
        Track *next = i < count ? cd_get_track(cd, i + 1) : nullptr;
        const bool endsFile = !next || fileOf(next) != file;
        std::optional<qint64> ms;
        if (start && !endsFile) {
            if (const std::optional<qint64> end = trackStart(next); end && *end >= *start)
                ms = framesToMs(*end - *start);
        } else if (start && !file.isEmpty() && fileLength) {
            if (!fileLengths.contains(file))
                fileLengths.insert(file, fileLength(file));
            if (const std::optional<qint64> end = fileLengths.value(file)) {
                if (*end >= framesToMs(*start))
                    ms = *end - framesToMs(*start);
                else
                    tooShort << CoverDraft::ShortAudio{{}, i, file, framesToMs(*start), *end};
            }
        }
        lengths << (ms && *ms <= TrackTime::MaxMs ? std::optional<int>(int(*ms)) : std::nullopt);
    }
    return lengths;
}

// "REM DISCNUMBER 2", as rippers write it for a disc of a set; 0 where it gives no disc number.
int sheetDiscNumber(const QString &sheet)
{
    static const QRegularExpression disc(QStringLiteral(R"(^\s*REM\s+DISCNUMBER\s+"?([^"\s]+))"),
                                         QRegularExpression::MultilineOption |
                                             QRegularExpression::CaseInsensitiveOption);
    return discNumber(disc.match(sheet).captured(1)).value_or(0);
}

QString withoutExtension(QString fileName)
{
    // Sheets written on Windows name their files with backslashes.
    fileName.replace(u'\\', u'/');
    return QFileInfo(fileName).completeBaseName();
}

} // namespace

std::optional<CoverDraft> parseCueSheet(const QString &text, const AudioFileLength &fileLength)
{
    const QString sheet = forLibcue(text);
    const std::unique_ptr<Cd, CdDeleter> cd(parseQuietly(sheet.toUtf8()));
    if (!cd)
        return std::nullopt;
    const int count = cd_get_ntrack(cd.get());
    if (count < 1)
        return std::nullopt;

    CoverDraft draft;
    Cdtext *disc = cd_get_cdtext(cd.get());
    draft.artist = cdText(disc, PTI_PERFORMER);
    draft.title = cdText(disc, PTI_TITLE);

    const QList<int> numbers = sheetTrackNumbers(sheet);
    const QStringList files = ownFileNames(cd.get(), count);
    for (int i = 1; i <= count; ++i) {
        Track *track = cd_get_track(cd.get(), i);
        std::optional<QString> title =
            track ? cdText(track_get_cdtext(track), PTI_TITLE) : std::nullopt;
        if (!title && !files.isEmpty())
            title = withoutExtension(files[i - 1]);
        if (!title || title->isEmpty()) {
            const int number = numbers.size() == count ? numbers[i - 1] : i;
            title = QStringLiteral("Track %1").arg(number);
        }
        draft.tracks << cappedTitle(*title, draft);
    }
    draft.lengths = trackLengths(cd.get(), count, fileLength, draft.shortAudio);
    for (CoverDraft::ShortAudio &track : draft.shortAudio)
        track.track = numbers.size() == count ? numbers[track.track - 1] : track.track;
    if (const int disc = sheetDiscNumber(sheet); disc > 0)
        draft.discs = QList<int>(count, disc);
    if (draft.artist)
        draft.artist = cappedTitle(*draft.artist, draft);
    if (draft.title)
        draft.title = cappedTitle(*draft.title, draft);
    return draft;
}
