/*
 * Looks for a front picture in the sources of an import, handing one candidate after another to
 * the caller's callback until it accepts one. Candidates come from pictures embedded in audio
 * files, read through TagLib, and from picture files with well-known names in a folder. The kind
 * of source decides which of the two is tried first. All candidates of one search pass through a
 * single Offer, which remembers what was refused, so the order of the sources decides which
 * picture wins.
 */
#include "import/CoverPictures.h"

#include "base/FileNames.h"
#include "import/AudioFiles.h"
#include "import/ImportLimits.h"
#include "import/TextDecoding.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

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

using Take = std::function<bool(const FoundPicture &)>;
using PassedOver = std::function<void(const QString &, const QString &)>;

// Stands for the picture when refusals are compared, so that the refused pictures themselves need
// not be kept.
QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Offers each picture once: the same cover embedded in every track, refused once, is not
// tried, or named, again; nor are the same pictures passed over.
class Offer
{
public:
    Offer(const Take &take, const PassedOver &passedOver) : m_take(take), m_passedOver(passedOver)
    {
    }

    // Digests the pictures' digests in order, so the same pictures in the same order count as one
    // set. When twelve tracks all carry the same back cover and booklet page, the first track is
    // reported and the other eleven find the digest and return.
    void passOver(const QString &origin, const std::vector<EmbeddedPicture> &pictures,
                  const QString &reason)
    {
        QCryptographicHash all(QCryptographicHash::Sha1);
        for (const EmbeddedPicture &embedded : pictures)
            all.addData(digestOf(embedded.picture.bytes));
        const QByteArray digest = all.result();
        if (std::find(m_refused.begin(), m_refused.end(), digest) != m_refused.end())
            return;
        m_refused.push_back(digest);
        if (m_passedOver)
            m_passedOver(origin, reason);
    }

    bool operator()(const FoundPicture &found)
    {
        // Stays empty for a picture without bytes, such as a file that could not be opened. All of
        // those would share one digest, and after the first the others would never reach the
        // callback with their own path and error.
        QByteArray digest;
        if (!found.picture.bytes.isEmpty()) {
            digest = digestOf(found.picture.bytes);
            if (std::find(m_refused.begin(), m_refused.end(), digest) != m_refused.end())
                return false;
        }
        if (m_take(found))
            return true;
        if (!digest.isEmpty())
            m_refused.push_back(digest);
        return false;
    }

private:
    // References, not copies: both callbacks must outlive the Offer.
    const Take &m_take;
    const PassedOver &m_passedOver;
    std::vector<QByteArray> m_refused;
};

// Copies the bytes, so the result stays valid after the TagLib file it came from is closed, as
// picturesIn needs.
CoverPicture pictureOf(const char *data, qsizetype size)
{
    // One byte past the cap tells the decoder that it is too large.
    const QByteArray bytes(data, std::min(size, MaxPictureBytes + 1));
    return {bytes, PictureFormat::of(bytes)};
}

CoverPicture pictureOf(const TagLib::ByteVector &data)
{
    return pictureOf(data.data(), qsizetype(data.size()));
}

void addPictures(std::vector<EmbeddedPicture> &out,
                 const TagLib::List<TagLib::FLAC::Picture *> &list)
{
    for (const TagLib::FLAC::Picture *picture : list)
        out.push_back({pictureOf(picture->data()),
                       picture->type() == TagLib::FLAC::Picture::FrontCover,
                       picture->type() == TagLib::FLAC::Picture::Other});
}

void addPictures(std::vector<EmbeddedPicture> &out, TagLib::ID3v2::Tag *tag)
{
    // An MPEG file without an ID3v2 tag gives null here.
    if (!tag)
        return;
    for (const TagLib::ID3v2::Frame *frame : tag->frameList("APIC")) {
        // A frame that TagLib does not hold as an attached picture has no picture to take and is
        // skipped.
        if (const auto *apic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame *>(frame))
            out.push_back({pictureOf(apic->picture()),
                           apic->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover,
                           apic->type() == TagLib::ID3v2::AttachedPictureFrame::Other});
    }
}

std::vector<EmbeddedPicture> picturesIn(const QString &path)
{
    // Audio properties are not needed and would make TagLib read much more of each file.
    TagLib::FileRef file(fileNameBytes(path).constData(), false);
    if (file.isNull())
        return {};
    return embeddedPictures(*file.file());
}

// What stands in for the front cover a file lacks, or could not give: its one other picture,
// else its first unnamed one; none among several named other kinds (a back cover, a booklet
// page and the band), which are not the cover whichever comes first.
const EmbeddedPicture *standIn(const std::vector<EmbeddedPicture> &others)
{
    // A lone picture is taken whatever its kind, even a back cover. With a back cover, a booklet
    // page and an unnamed picture the unnamed one is chosen; with only the first two the result is
    // null. The pointer leads into `others`, which must outlive it.
    if (others.size() == 1)
        return &others.front();
    const auto unnamed = std::find_if(others.begin(), others.end(),
                                      [](const EmbeddedPicture &e) { return e.unnamed; });
    return unnamed != others.end() ? &*unnamed : nullptr;
}

// Every file's front covers first, then each file's stand-in, each in the order of the files;
// a file is read a second time only when none of the front covers could be used.
bool offerEmbedded(const QStringList &audioFiles, Offer &offer)
{
    // Keeps paths and not pictures, so that a long list of files does not hold all its pictures in
    // memory at once.
    QStringList withOthers;
    for (const QString &path : audioFiles) {
        bool others = false;
        for (const EmbeddedPicture &embedded : picturesIn(path)) {
            if (!embedded.front)
                others = true;
            else if (offer({embedded.picture, path, true, {}}))
                return true;
        }
        if (others)
            withOthers << path;
    }
    for (const QString &path : withOthers) {
        std::vector<EmbeddedPicture> others = picturesIn(path);
        // Front covers were already offered in the first round. Removing them lets standIn count
        // only the rest: a file with a refused front cover and one back cover now offers the back
        // cover.
        others.erase(std::remove_if(others.begin(), others.end(),
                                    [](const EmbeddedPicture &e) { return e.front; }),
                     others.end());
        if (const EmbeddedPicture *picture = standIn(others)) {
            if (offer({picture->picture, path, true, {}}))
                return true;
        } else if (!others.empty()) {
            offer.passOver(path, others,
                           QStringLiteral("none is the front cover or of kind \"Other\""));
        }
    }
    return false;
}

bool offerFilesIn(const QString &folder, Offer &offer)
{
    // The order is the preference: an earlier name wins whatever its suffix, and the suffix
    // decides between files of the same name.
    static const QStringList names = {QStringLiteral("cover"), QStringLiteral("folder"),
                                      QStringLiteral("front"), QStringLiteral("album")};
    std::vector<std::pair<qsizetype, QString>> ranked;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files)) {
        const qsizetype name = names.indexOf(entry.completeBaseName().toLower());
        const qsizetype suffix = PictureFormat::Suffixes.indexOf(entry.suffix().toLower());
        // With three suffixes, for example, "cover" files rank 0 to 2, "folder" files 3 to 5 and
        // "front" files 6 to 8.
        if (name >= 0 && suffix >= 0)
            ranked.emplace_back(name * PictureFormat::Suffixes.size() + suffix, entry.filePath());
    }
    // Equal ranks, as of "Cover" and "cover" with the same suffix, fall back to the path, so the
    // choice does not depend on the listing.
    std::sort(ranked.begin(), ranked.end());
    for (const auto &[rank, path] : ranked) {
        FoundPicture found{{}, path, false, {}};
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.read(MaxPictureBytes + 1);
            found.picture = {bytes, PictureFormat::of(bytes)};
        }
        // A file that failed is still offered, with the reason, so that the callback can learn of
        // it; its refusal lets the search go on.
        if (file.error() != QFileDevice::NoError)
            found.unreadable = file.errorString();
        if (offer(found))
            return true;
    }
    return false;
}

// The FILE names of a cue sheet, as written; libcue is not needed to find them.
QStringList cueSheetFiles(const QString &text)
{
    // The first group takes a quoted name, which may hold spaces, the second a bare one up to the
    // next space. The line FILE "CD 1\01.wav" WAVE gives CD 1/01.wav once the backslash is turned.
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

// The audio files a cue sheet names that are there.
QStringList cueSheetAudio(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList audio;
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const QString &name : cueSheetFiles(decodeText(file.read(ImportLimits::MaxTextBytes)))) {
        // Names are relative to the sheet's folder; an absolute name is kept as it is.
        const QString named = folder.filePath(name);
        if (isAudioFileName(named) && QFileInfo(named).isFile())
            audio << named;
    }
    return audio;
}

// A folder's audio files, by name as people order them, hidden ones aside.
QStringList audioFilesIn(const QString &folder)
{
    QStringList audio;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files)) {
        if (isAudioFileName(entry.fileName()))
            audio << entry.filePath();
        // Limits how many files are opened for their pictures; files of other kinds do not count
        // towards it.
        if (audio.size() == ImportLimits::MaxTracks)
            break;
    }
    std::sort(audio.begin(), audio.end(), naturalLess);
    return audio;
}

} // namespace

// The container's class decides where the pictures are kept; a file of a class not tested here
// gives an empty list.
std::vector<EmbeddedPicture> embeddedPictures(TagLib::File &file)
{
    std::vector<EmbeddedPicture> pictures;
    if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(&file)) {
        addPictures(pictures, flac->pictureList());
    } else if (auto *ogg = dynamic_cast<TagLib::Ogg::File *>(&file)) {
        // Vorbis, Opus, Speex and FLAC in Ogg all keep their tags in a Xiph comment.
        if (auto *comment = dynamic_cast<TagLib::Ogg::XiphComment *>(ogg->tag()))
            addPictures(pictures, comment->pictureList());
    } else if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(&file)) {
        addPictures(pictures, mpeg->ID3v2Tag());
    } else if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(&file)) {
        addPictures(pictures, wav->ID3v2Tag());
    } else if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(&file)) {
        addPictures(pictures, aiff->tag());
    } else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(&file)) {
        if (TagLib::MP4::Tag *tag = mp4->tag(); tag && tag->contains("covr")) {
            // MP4 cover art carries no kind, so the first picture counts as the front cover and
            // later ones as unnamed. Both flags are worked out before the picture is added: the
            // first gets true and false, the second false and true.
            for (const TagLib::MP4::CoverArt &art : tag->item("covr").toCoverArtList())
                pictures.push_back({pictureOf(art.data()), pictures.empty(), !pictures.empty()});
        }
    }
    return pictures;
}

bool offerFrontPictures(const QStringList &sources, const Take &take, const PassedOver &passedOver)
{
    // One for the whole search, so a picture refused in one source is not offered again from
    // another.
    Offer offer(take, passedOver);
    std::error_code error;
    QStringList audio;
    // Audio files given singly are gathered first, to be searched as one group. The error code
    // keeps a path that cannot be looked at from throwing; it is just left out.
    for (const QString &path : sources)
        if (std::filesystem::is_regular_file(fileNameBytes(path).toStdString(), error) &&
            isAudioFileName(path))
            audio << path;
    for (const QString &path : sources) {
        const QFileInfo source(path);
        if (source.isDir()) {
            // A folder's embedded pictures come before its picture files; for a cue sheet below it
            // is the other way round.
            if (offerEmbedded(audioFilesIn(path), offer) || offerFilesIn(path, offer))
                return true;
        } else if (source.suffix().compare(u"cue", Qt::CaseInsensitive) == 0) {
            if (offerFilesIn(source.absolutePath(), offer) ||
                offerEmbedded(cueSheetAudio(path), offer))
                return true;
        } else if (!audio.isEmpty() && path == audio.front()) {
            // The whole group is searched at the place of its first file. For a.flac, a folder and
            // b.flac, both files are searched first, then the picture files beside a.flac, then
            // the folder; at b.flac nothing is left to do.
            if (offerEmbedded(audio, offer) ||
                offerFilesIn(QFileInfo(audio.front()).absolutePath(), offer))
                return true;
        }
    }
    return false;
}
