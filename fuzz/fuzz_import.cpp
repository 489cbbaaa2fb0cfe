// Feeds arbitrary bytes, as a file read from disk would bring them, through the text decoding
// (uchardet's detection included), the text-list reader and the cue-sheet reader with what it
// does to a sheet before libcue sees it. Nothing may crash, leak, hang or go past the caps,
// and what the caps left out must be counted.
//
// The same bytes go the ways a picture comes: as a picture file, and as an audio file of each
// kind that carries pictures. What a file carries is offered at most one byte past the cap, and
// the one decoder must take it or refuse it with its error.

#include "canvas/Picture.h"
#include "import/CoverPictures.h"
#include "import/CueSheet.h"
#include "import/ImportLimits.h"
#include "import/ImportNotice.h"
#include "import/TextDecoding.h"
#include "import/TextList.h"

#include <QByteArray>
#include <QCoreApplication>

#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkCaps(const CoverDraft &draft)
{
    if (draft.tracks.size() > ImportLimits::MaxTracks)
        std::abort();
    for (const QString &track : draft.tracks)
        if (track.size() > ImportLimits::MaxTitleLength)
            std::abort();
    if (draft.cut != (draft.tracksLeftOut > 0 || draft.textCut || draft.titlesShortened > 0))
        std::abort();
    if (leftOutNotice(draft).isEmpty() == draft.cut)
        std::abort();
}

void checkPicture(const CoverPicture &picture)
{
    try {
        const Picture decoded = Picture::decode(picture, QStringLiteral("fuzz"));
        const QSize size = decoded.size();
        if (size.isEmpty() || qint64(size.width()) * size.height() > MaxPicturePixels)
            std::abort();
        decoded.pixelsFor({359, 351});
    } catch (const PictureError &) {
    }
}

void checkEmbedded(TagLib::File &file)
{
    for (const EmbeddedPicture &found : embeddedPictures(file)) {
        if (found.picture.bytes.size() > MaxPictureBytes + 1 ||
            found.picture.format != PictureFormat::of(found.picture.bytes))
            std::abort();
        checkPicture(found.picture);
    }
}

// Each kind of audio file reads its own copy of the bytes, from the start.
template <typename File, typename... Arguments>
void readAs(const TagLib::ByteVector &bytes, Arguments... arguments)
{
    TagLib::ByteVectorStream stream(bytes);
    File file(&stream, arguments...);
    if (file.isValid())
        checkEmbedded(file);
}

void checkPictureWays(const QByteArray &bytes)
{
    checkPicture({bytes, PictureFormat::of(bytes)});
    const TagLib::ByteVector vector(bytes.constData(), unsigned(bytes.size()));
    auto *frames = TagLib::ID3v2::FrameFactory::instance();
    readAs<TagLib::FLAC::File>(vector, frames, false, TagLib::AudioProperties::Fast);
    readAs<TagLib::MPEG::File>(vector, frames, false, TagLib::AudioProperties::Fast);
    readAs<TagLib::Ogg::Vorbis::File>(vector, false, TagLib::AudioProperties::Fast);
    readAs<TagLib::Ogg::Opus::File>(vector, false, TagLib::AudioProperties::Fast);
    readAs<TagLib::MP4::File>(vector, false, TagLib::AudioProperties::Fast);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = decodeText(bytes);
    // The importer refuses what is not plain text; the readers still must not fail on it. Bytes
    // it refuses at once must be refused by the whole check too.
    if (hasBinaryBytes(bytes) && isPlainText(text))
        std::abort();
    checkCaps(parseTextList(text));
    if (const std::optional<CoverDraft> draft = parseCueSheet(text)) {
        checkCaps(*draft);
        if (draft->tracks.isEmpty())
            std::abort();
    }
    checkPictureWays(bytes);
    return 0;
}
