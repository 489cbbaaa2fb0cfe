#include "import/CoverPictures.h"

#include "import/AudioFiles.h"
#include "import/ImportLimits.h"
#include "import/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <taglib/aifffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <vector>

namespace {

// What a file carries, before one is chosen.
struct Candidate
{
    QByteArray bytes;
    bool front = false;
};

std::optional<CoverPicture> usable(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > MaxPictureBytes)
        return std::nullopt;
    const QByteArray format = PictureFormat::of(bytes);
    if (format.isEmpty())
        return std::nullopt;
    return CoverPicture{bytes, format};
}

QByteArray toBytes(const TagLib::ByteVector &data)
{
    return QByteArray(data.data(), qsizetype(data.size()));
}

std::optional<EmbeddedPicture> choose(const std::vector<Candidate> &candidates)
{
    std::optional<EmbeddedPicture> first;
    for (const Candidate &candidate : candidates) {
        const std::optional<CoverPicture> picture = usable(candidate.bytes);
        if (!picture)
            continue;
        if (candidate.front)
            return EmbeddedPicture{*picture, true};
        if (!first)
            first = EmbeddedPicture{*picture, false};
    }
    return first;
}

void addPictures(std::vector<Candidate> &out, const TagLib::List<TagLib::FLAC::Picture *> &list)
{
    for (const TagLib::FLAC::Picture *picture : list)
        out.push_back(
            {toBytes(picture->data()), picture->type() == TagLib::FLAC::Picture::FrontCover});
}

void addPictures(std::vector<Candidate> &out, TagLib::ID3v2::Tag *tag)
{
    if (!tag)
        return;
    for (const TagLib::ID3v2::Frame *frame : tag->frameList("APIC")) {
        if (const auto *apic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame *>(frame))
            out.push_back({toBytes(apic->picture()),
                           apic->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover});
    }
}

// The FILE names of a cue sheet, as written; libcue is not needed to find them.
QStringList cueSheetFiles(const QString &text)
{
    static const QRegularExpression file(QStringLiteral(R"re(^\s*FILE\s+(?:"([^"]*)"|(\S+)))re"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = file.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        // Sheets written on Windows name their files with backslashes.
        name.replace(u'\\', u'/');
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

std::optional<FoundPicture> besideCueSheet(const QString &path)
{
    const QFileInfo sheet(path);
    if (std::optional<FoundPicture> found = pictureFileIn(sheet.absolutePath()))
        return found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList audio;
    const QDir folder = sheet.absoluteDir();
    for (const QString &name : cueSheetFiles(decodeText(file.read(ImportLimits::MaxTextBytes)))) {
        const QString named = folder.filePath(name);
        if (isAudioFileName(named) && QFileInfo(named).isFile())
            audio << named;
    }
    return embeddedPictureIn(audio);
}

// A folder's audio files, by name as people order them, hidden ones aside.
QStringList audioFilesIn(const QString &folder)
{
    QStringList audio;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files)) {
        if (isAudioFileName(entry.fileName()))
            audio << entry.filePath();
        if (audio.size() == ImportLimits::MaxTracks)
            break;
    }
    std::sort(audio.begin(), audio.end(), naturalLess);
    return audio;
}

std::optional<FoundPicture> inFolder(const QString &folder)
{
    if (std::optional<FoundPicture> found = embeddedPictureIn(audioFilesIn(folder)))
        return found;
    return pictureFileIn(folder);
}

std::optional<FoundPicture> inAudioFiles(const QStringList &files)
{
    if (std::optional<FoundPicture> found = embeddedPictureIn(files))
        return found;
    return pictureFileIn(QFileInfo(files.front()).absolutePath());
}

} // namespace

std::optional<EmbeddedPicture> embeddedPicture(TagLib::File &file)
{
    std::vector<Candidate> candidates;
    if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(&file)) {
        addPictures(candidates, flac->pictureList());
    } else if (auto *ogg = dynamic_cast<TagLib::Ogg::File *>(&file)) {
        // Vorbis, Opus, Speex and FLAC in Ogg all keep their tags in a Xiph comment.
        if (auto *comment = dynamic_cast<TagLib::Ogg::XiphComment *>(ogg->tag()))
            addPictures(candidates, comment->pictureList());
    } else if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(&file)) {
        addPictures(candidates, mpeg->ID3v2Tag());
    } else if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(&file)) {
        addPictures(candidates, wav->ID3v2Tag());
    } else if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(&file)) {
        addPictures(candidates, aiff->tag());
    } else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(&file)) {
        if (TagLib::MP4::Tag *tag = mp4->tag(); tag && tag->contains("covr")) {
            for (const TagLib::MP4::CoverArt &art : tag->item("covr").toCoverArtList())
                candidates.push_back({toBytes(art.data()), true});
        }
    }
    return choose(candidates);
}

std::optional<FoundPicture> embeddedPictureIn(const QStringList &audioFiles)
{
    std::optional<FoundPicture> first;
    for (const QString &path : audioFiles) {
        // Audio properties are not needed and would make TagLib read much more of each file.
        TagLib::FileRef file(QFile::encodeName(path).constData(), false);
        if (file.isNull())
            continue;
        const std::optional<EmbeddedPicture> found = embeddedPicture(*file.file());
        if (!found)
            continue;
        if (found->front)
            return FoundPicture{found->picture, path};
        if (!first)
            first = FoundPicture{found->picture, path};
    }
    return first;
}

std::optional<FoundPicture> pictureFileIn(const QString &folder)
{
    static const QStringList names = {QStringLiteral("cover"), QStringLiteral("folder"),
                                      QStringLiteral("front"), QStringLiteral("album")};
    std::vector<std::pair<qsizetype, QString>> ranked;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files)) {
        const qsizetype name = names.indexOf(entry.completeBaseName().toLower());
        const qsizetype suffix = PictureFormat::Suffixes.indexOf(entry.suffix().toLower());
        if (name >= 0 && suffix >= 0)
            ranked.emplace_back(name * PictureFormat::Suffixes.size() + suffix, entry.filePath());
    }
    std::sort(ranked.begin(), ranked.end());
    for (const auto &[rank, path] : ranked) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (std::optional<CoverPicture> picture = usable(file.read(MaxPictureBytes + 1)))
            return FoundPicture{*picture, path};
    }
    return std::nullopt;
}

void attachFrontPicture(CoverDraft &draft, const QStringList &paths)
{
    QStringList audio;
    for (const QString &path : paths)
        if (QFileInfo(path).isFile() && isAudioFileName(path))
            audio << path;
    for (const QString &path : paths) {
        const QFileInfo source(path);
        std::optional<FoundPicture> found;
        if (source.isDir())
            found = inFolder(path);
        else if (source.suffix().compare(u"cue", Qt::CaseInsensitive) == 0)
            found = besideCueSheet(path);
        else if (!audio.isEmpty() && path == audio.front())
            found = inAudioFiles(audio);
        if (found) {
            draft.picture = found->picture;
            draft.pictureOrigin = found->origin;
            return;
        }
    }
}
