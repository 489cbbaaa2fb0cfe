#include "import/Importer.h"

#include "base/FileNames.h"
#include "import/AudioFiles.h"
#include "import/CueSheet.h"
#include "import/ImportError.h"
#include "import/ImportLimits.h"
#include "import/TextDecoding.h"
#include "import/TextList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Kind { Folder, CueSheet, Audio, Text };

Kind kindOf(const QString &path)
{
    std::error_code error;
    const fs::file_status status = fs::status(fs::path(fileNameBytes(path).toStdString()), error);
    if (error)
        throw ImportError(path, QString::fromLocal8Bit(error.message()));
    if (fs::is_directory(status))
        return Kind::Folder;
    // A pipe or a device would block the read or never end it.
    if (!fs::is_regular_file(status))
        throw ImportError(path, QStringLiteral("it is not a regular file"));
    if (QFileInfo(path).suffix().compare(u"cue", Qt::CaseInsensitive) == 0)
        return Kind::CueSheet;
    return isAudioFileName(path) ? Kind::Audio : Kind::Text;
}

// The text of a list or a sheet, at most the text cap of it, ending at a whole line. Bytes
// that decode to control characters are a binary file's, whatever its name says.
QString readText(const QString &path, Kind kind, bool &cut, const QByteArray &encoding)
{
    QFile file;
    if (const QString reason = openToRead(file, path); !reason.isEmpty())
        throw ImportError(path, reason);
    // A binary file shows in its first bytes: the rest of it is not read.
    QByteArray bytes = file.read(4096);
    if (!hasBinaryBytes(bytes))
        bytes += file.read(ImportLimits::MaxTextBytes + 1 - bytes.size());
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        throw ImportError(path, file.errorString());
    if (bytes.size() > ImportLimits::MaxTextBytes) {
        cut = true;
        bytes.truncate(qMax<qsizetype>(0, bytes.lastIndexOf('\n', ImportLimits::MaxTextBytes - 1)));
    }
    const bool binary = hasBinaryBytes(bytes);
    QString text = binary ? QString() : decodeText(bytes, encoding);
    if (binary || !isPlainText(text))
        throw ImportError(
            path, kind == Kind::CueSheet
                      ? QStringLiteral("it is not a cue sheet: it holds bytes that are not text")
                      : QStringLiteral("it is not a text list, a cue sheet or an audio file"));
    return text;
}

// The audio files a sheet names are found from the sheet's own folder, as players find them;
// sheets written on Windows name them with backslashes.
std::optional<qint64> namedFileLength(const QString &sheet, QString name)
{
    name.replace(u'\\', u'/');
    return audioFileLength(QFileInfo(sheet).dir().filePath(name));
}

CoverDraft readCueSheet(const QString &path, const QByteArray &encoding)
{
    bool cut = false;
    std::optional<CoverDraft> draft =
        parseCueSheet(readText(path, Kind::CueSheet, cut, encoding),
                      [&](const QString &name) { return namedFileLength(path, name); });
    if (!draft)
        throw ImportError(path, QStringLiteral("it is not a cue sheet with tracks"));
    draft->textCut = cut;
    draft->cut = draft->cut || cut;
    for (CoverDraft::ShortAudio &track : draft->shortAudio)
        track.sheet = path;
    return *draft;
}

CoverDraft readTextList(const QString &path, const QByteArray &encoding)
{
    bool cut = false;
    CoverDraft draft = parseTextList(readText(path, Kind::Text, cut, encoding));
    if (draft.tracks.isEmpty())
        throw ImportError(path, QStringLiteral("it holds no track lines"));
    draft.textCut = cut;
    draft.cut = draft.cut || cut;
    return draft;
}

CoverDraft readFolder(const QString &path)
{
    CoverDraft draft = readAudioFolder(path);
    if (draft.tracks.isEmpty())
        throw ImportError(path, QStringLiteral("the folder holds no audio files that can be read"));
    return draft;
}

ImportError tagsUnreadable(const QString &path)
{
    return ImportError(path, QStringLiteral("its tags cannot be read"));
}

// A set of audio files, ordered by their tags as a folder's are. Where none can be read, the
// first is named, or, where each source counts on its own, each of them goes to `failures`.
CoverDraft readAudioGroup(const QStringList &paths, QStringList *failures)
{
    CoverDraft draft = readAudioFiles(paths);
    if (!draft.tracks.isEmpty())
        return draft;
    if (!failures)
        throw tagsUnreadable(paths.front());
    for (const QString &path : paths)
        *failures << tagsUnreadable(path).message();
    return {};
}

// What a part gives beside its tracks, after what the whole has beside its own.
template <typename T>
void addBeside(QList<T> &whole, qsizetype at, const QList<T> &part, qsizetype count)
{
    if (part.isEmpty())
        return;
    whole.resize(at);
    whole << part.mid(0, count);
}

// Several cue sheets or folders given together are the discs of a set, in the order given: a
// part keeps the disc numbers its tags or sheet give where no part before it took them, and
// else takes the next numbers after the highest so far. `taken` holds the numbers taken.
void numberAsDiscs(CoverDraft &part, QList<int> &taken)
{
    QList<int> own;
    for (const int disc : part.discs)
        if (disc != 0 && !own.contains(disc))
            own << disc;
    std::sort(own.begin(), own.end());
    const bool keep = !own.isEmpty() && std::none_of(own.cbegin(), own.cend(), [&](int disc) {
        return taken.contains(disc);
    });
    if (keep) {
        taken << own;
        return;
    }
    int next = taken.isEmpty() ? 0 : *std::max_element(taken.cbegin(), taken.cend());
    if (own.isEmpty()) {
        taken << ++next;
        part.discs = QList<int>(part.tracks.size(), next);
        return;
    }
    QMap<int, int> renumbered;
    QMap<int, QString> subtitles;
    for (const int disc : own) {
        renumbered.insert(disc, ++next);
        taken << next;
        if (part.discSubtitles.contains(disc))
            subtitles.insert(next, part.discSubtitles.value(disc));
    }
    for (int &disc : part.discs)
        disc = renumbered.value(disc);
    part.discSubtitles = subtitles;
}

void addTo(CoverDraft &whole, const CoverDraft &part)
{
    const qsizetype room = ImportLimits::MaxTracks - whole.tracks.size();
    const qsizetype before = whole.tracks.size();
    whole.tracks << part.tracks.mid(0, room);
    addBeside(whole.lengths, before, part.lengths, room);
    addBeside(whole.discs, before, part.discs, room);
    for (auto disc = part.discSubtitles.cbegin(); disc != part.discSubtitles.cend(); ++disc)
        if (!whole.discSubtitles.contains(disc.key()))
            whole.discSubtitles.insert(disc.key(), disc.value());
    if (part.tracks.size() > room) {
        whole.tracksLeftOut += int(part.tracks.size() - room);
        whole.cut = true;
    }
    if (!whole.artist)
        whole.artist = part.artist;
    if (!whole.title)
        whole.title = part.title;
    whole.skipped += part.skipped;
    whole.skippedFiles << part.skippedFiles;
    whole.tracksLeftOut += part.tracksLeftOut;
    whole.textCut = whole.textCut || part.textCut;
    whole.titlesShortened += part.titlesShortened;
    whole.shortAudio << part.shortAudio;
    whole.cut = whole.cut || part.cut;
}

// Reads the sources in the order given. Where `failures` is given, a source that cannot be read
// is passed over and its message kept there, in the order given; else the first one throws.
CoverDraft importSources(const QStringList &paths, const QByteArray &encoding,
                         QStringList *failures)
{
    struct Source
    {
        QString path;
        Kind kind = Kind::Text;
        QString failure; // why it cannot be read, where its kind already says so
    };
    const auto failed = [&](const ImportError &error) {
        if (!failures)
            throw error;
        return error.message();
    };

    // Audio files given together have no order of their own (a file manager hands them over in
    // any order), so they are one set, ordered by their tags where the first of them stands.
    std::vector<Source> sources;
    QStringList audio;
    for (const QString &path : paths) {
        try {
            const Kind kind = kindOf(path);
            if (kind == Kind::Audio && !audio.isEmpty()) {
                audio << path;
                continue;
            }
            if (kind == Kind::Audio)
                audio << path;
            sources.push_back({path, kind, {}});
        } catch (const ImportError &error) {
            sources.push_back({path, Kind::Text, failed(error)});
        }
    }

    const auto isDisc = [](const Source &source) {
        return source.failure.isEmpty() &&
               (source.kind == Kind::Folder || source.kind == Kind::CueSheet);
    };
    const bool discSet = std::count_if(sources.cbegin(), sources.cend(), isDisc) > 1;
    CoverDraft draft;
    QList<int> discsTaken;
    const auto addDisc = [&](CoverDraft part) {
        if (discSet)
            numberAsDiscs(part, discsTaken);
        addTo(draft, part);
    };
    QStringList read; // the sources that gave tracks, where pictures are looked for
    for (const Source &source : sources) {
        if (!source.failure.isEmpty()) {
            *failures << source.failure;
            continue;
        }
        try {
            switch (source.kind) {
            case Kind::Folder:
                addDisc(readFolder(source.path));
                break;
            case Kind::CueSheet:
                addDisc(readCueSheet(source.path, encoding));
                break;
            case Kind::Text:
                addTo(draft, readTextList(source.path, encoding));
                break;
            case Kind::Audio: {
                const CoverDraft group = readAudioGroup(audio, failures);
                if (!group.tracks.isEmpty()) {
                    addTo(draft, group);
                    read << audio;
                }
                continue;
            }
            }
            read << source.path;
        } catch (const ImportError &error) {
            // failed() throws again where there is no list, before the list is touched.
            const QString message = failed(error);
            *failures << message;
        }
    }
    draft.pictureSources = read;
    return draft;
}

} // namespace

CoverDraft importPaths(const QStringList &paths, const QByteArray &encoding)
{
    return importSources(paths, encoding, nullptr);
}

CoverDraft importEach(const QStringList &paths, const QByteArray &encoding, QStringList &failures)
{
    return importSources(paths, encoding, &failures);
}
