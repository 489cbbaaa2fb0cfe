#include "import/AudioFiles.h"

#include "base/FileNames.h"
#include "base/TrackTime.h"
#include "import/ImportError.h"
#include "import/ImportLimits.h"
#include "import/TextList.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>

namespace {

struct AudioTags
{
    QString path;
    QString fileName; // without the folder: a key of the order before the folder
    std::optional<int> disc;
    std::optional<int> number; // the track tag, else the number the file name starts with
    QString title;
    QString artist;
    QString albumArtist;
    QString album;
    std::optional<int> lengthMs;
    QString discSubtitle;
};

QString toQString(const TagLib::String &text)
{
    return QString::fromStdString(text.to8Bit(true)).trimmed();
}

QString firstValue(const TagLib::PropertyMap &properties, const char *key)
{
    const auto it = properties.find(key);
    if (it == properties.end() || it->second.isEmpty())
        return {};
    return toQString(it->second.front());
}

// "2/3" and "2" both give 2, "05 Song.wav" 5; text that does not start with a digit none.
std::optional<int> leadingNumber(const QString &text)
{
    qsizetype digits = 0;
    while (digits < text.size() && digits < 9 && text[digits].isDigit())
        ++digits;
    if (digits == 0)
        return std::nullopt;
    return text.left(digits).toInt();
}

// The length TagLib's audio properties give; none where it cannot tell.
std::optional<int> lengthOf(const TagLib::FileRef &file)
{
    const TagLib::AudioProperties *properties = file.audioProperties();
    const int ms = properties ? properties->lengthInMilliseconds() : 0;
    if (ms <= 0 || ms > TrackTime::MaxMs)
        return std::nullopt;
    return ms;
}

std::optional<AudioTags> readTags(const QString &path)
{
    TagLib::FileRef file(fileNameBytes(path).constData(), true);
    if (file.isNull() || !file.tag())
        return std::nullopt;
    const TagLib::Tag *tag = file.tag();
    const TagLib::PropertyMap properties = file.file()->properties();

    AudioTags tags;
    tags.path = path;
    tags.fileName = shownFileName(QFileInfo(path).fileName());
    tags.disc = discNumber(firstValue(properties, "DISCNUMBER"));
    if (tag->track() > 0)
        tags.number = int(std::min(tag->track(), 999999u));
    else
        tags.number = leadingNumber(tags.fileName);
    tags.title = toQString(tag->title());
    if (tags.title.isEmpty())
        tags.title = shownFileName(QFileInfo(path).completeBaseName());
    tags.artist = toQString(tag->artist());
    tags.albumArtist = firstValue(properties, "ALBUMARTIST");
    tags.album = toQString(tag->album());
    tags.lengthMs = lengthOf(file);
    tags.discSubtitle = firstValue(properties, "DISCSUBTITLE");
    return tags;
}

// The different values the files give, not counting those that give none.
QSet<QString> valuesOf(const std::vector<AudioTags> &files, QString AudioTags::*field)
{
    QSet<QString> values;
    for (const AudioTags &file : files)
        if (!(file.*field).isEmpty())
            values.insert(file.*field);
    return values;
}

// A file without a disc number is on the one disc of a set of one, so that an untagged file in
// a folder of disc 1 is not put before all of it; in a set of several it stays on none, where
// no other disc's heading stands over it.
void placeOnDiscs(std::vector<AudioTags> &files)
{
    QSet<int> discs;
    for (const AudioTags &file : files)
        if (file.disc)
            discs.insert(*file.disc);
    if (discs.size() != 1)
        return;
    for (AudioTags &file : files)
        file.disc = *discs.begin();
}

// Disc (none first), then number, then name, then folder; files with no number at all after
// those of their disc that have one. Every key is the file's own, so the order of the paths
// never shows.
void sortForCover(std::vector<AudioTags> &files)
{
    placeOnDiscs(files);
    const auto key = [](const AudioTags &file) {
        return std::tuple(file.disc.value_or(0), !file.number, file.number.value_or(0));
    };
    std::sort(files.begin(), files.end(), [&](const AudioTags &a, const AudioTags &b) {
        if (key(a) != key(b))
            return key(a) < key(b);
        if (a.fileName != b.fileName)
            return naturalLess(a.fileName, b.fileName);
        return naturalLess(a.path, b.path);
    });
}

} // namespace

std::optional<int> discNumber(const QString &text)
{
    static const QRegularExpression disc(QStringLiteral(R"(^\s*0*(\d{1,9})\s*(?:/\s*\d*\s*)?$)"));
    const QRegularExpressionMatch match = disc.match(text);
    const int n = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (n < 1 || n > ImportLimits::MaxDisc)
        return std::nullopt;
    return n;
}

bool isAudioFileName(const QString &path)
{
    static const TagLib::StringList extensions = TagLib::FileRef::defaultFileExtensions();
    const QString suffix = QFileInfo(path).suffix().toLower();
    return !suffix.isEmpty() && extensions.contains(TagLib::String(suffix.toStdString()));
}

QString audioFilePatterns()
{
    QStringList patterns;
    for (const TagLib::String &extension : TagLib::FileRef::defaultFileExtensions())
        patterns << QStringLiteral("*.") + QString::fromStdString(extension.to8Bit(true));
    return patterns.join(u' ');
}

bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype iEnd = i, jEnd = j;
            while (iEnd < a.size() && a[iEnd].isDigit())
                ++iEnd;
            while (jEnd < b.size() && b[jEnd].isDigit())
                ++jEnd;
            // Compared as numbers of any length: leading zeros off, then the longer is larger.
            QStringView x = QStringView(a).sliced(i, iEnd - i),
                        y = QStringView(b).sliced(j, jEnd - j);
            while (x.size() > 1 && x.front() == u'0')
                x = x.sliced(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.sliced(1);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (const int c = x.compare(y); c != 0)
                return c < 0;
            i = iEnd;
            j = jEnd;
            continue;
        }
        const int c = QString::compare(a.sliced(i, 1), b.sliced(j, 1), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}

CoverDraft readAudioFiles(const QStringList &paths)
{
    CoverDraft draft;
    std::vector<AudioTags> files;
    for (const QString &path : paths) {
        if (std::optional<AudioTags> tags = readTags(path)) {
            files.push_back(std::move(*tags));
        } else {
            ++draft.skipped;
            draft.skippedFiles << path;
        }
    }
    if (files.empty())
        return draft;

    sortForCover(files);
    for (const AudioTags &file : files) {
        if (draft.tracks.size() == ImportLimits::MaxTracks) {
            draft.cut = true;
            ++draft.tracksLeftOut;
            continue;
        }
        draft.tracks << cappedTitle(file.title, draft);
        draft.lengths << file.lengthMs;
        const int disc = file.disc.value_or(0);
        draft.discs << disc;
        if (disc > 0 && !file.discSubtitle.isEmpty() && !draft.discSubtitles.contains(disc))
            draft.discSubtitles.insert(disc, cappedTitle(file.discSubtitle, draft));
    }

    // The album artist the files that name one share, else the artist they share; files that
    // name different ones are Various Artists. Files without the tag do not count.
    const QSet<QString> albumArtists = valuesOf(files, &AudioTags::albumArtist);
    const QSet<QString> artists = valuesOf(files, &AudioTags::artist);
    if (albumArtists.size() == 1)
        draft.artist = cappedTitle(*albumArtists.begin(), draft);
    else if (artists.size() == 1)
        draft.artist = cappedTitle(*artists.begin(), draft);
    else if (albumArtists.size() > 1 || artists.size() > 1)
        draft.artist = QStringLiteral("Various Artists");
    if (const QSet<QString> albums = valuesOf(files, &AudioTags::album); albums.size() == 1)
        draft.title = cappedTitle(*albums.begin(), draft);
    return draft;
}

std::optional<qint64> audioFileLength(const QString &path)
{
    // A pipe or a device named by a sheet would block the read or never end it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(fileNameBytes(path).toStdString()),
                                          error))
        return std::nullopt;
    const TagLib::FileRef file(fileNameBytes(path).constData(), true);
    if (file.isNull())
        return std::nullopt;
    return lengthOf(file);
}

CoverDraft readAudioFolder(const QString &folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(fs::path(fileNameBytes(folder).toStdString()),
                                   fs::directory_options::skip_permission_denied, error);
    if (error)
        throw ImportError(folder, QString::fromLocal8Bit(error.message()));

    QStringList audio;
    QStringList unreadable;
    int pastCap = 0;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const QString path = fileNameFromBytes(entries->path().c_str());
        const QString name = QFileInfo(path).fileName();
        // Hidden files are other programs' (resource forks, thumbnails), never tracks.
        if (name.startsWith(u'.') || !isAudioFileName(name))
            continue;
        // Past the cap no tags are read at all, so a huge folder cannot stall the import; the
        // files are only counted by name, for the notice to say how many were left out.
        if (audio.size() == ImportLimits::MaxTracks) {
            ++pastCap;
            continue;
        }
        std::error_code statusError;
        const fs::file_status status = fs::status(entries->path(), statusError);
        if (statusError || !fs::is_regular_file(status)) {
            if (statusError || !fs::is_directory(status))
                unreadable << path; // a looping or dangling link, a device, a pipe
            continue;
        }
        audio << path;
    }
    if (error)
        throw ImportError(folder, QString::fromLocal8Bit(error.message()));

    CoverDraft draft = readAudioFiles(audio);
    draft.skipped += int(unreadable.size());
    draft.skippedFiles << unreadable;
    draft.tracksLeftOut += pastCap;
    draft.cut = draft.cut || pastCap > 0;
    return draft;
}
