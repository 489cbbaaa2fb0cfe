// Feeds arbitrary bytes, as a file read from disk would bring them, through the text decoding,
// the text-list reader and libcue's cue-sheet parser. Nothing may crash, leak, hang or go past
// the caps.

#include "import/CueSheet.h"
#include "import/ImportLimits.h"
#include "import/TextDecoding.h"
#include "import/TextList.h"

#include <QByteArray>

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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = decodeText(bytes);
    checkCaps(parseTextList(text));
    if (const std::optional<CoverDraft> draft = parseCueSheet(text)) {
        checkCaps(*draft);
        if (draft->tracks.isEmpty())
            std::abort();
    }
    return 0;
}
