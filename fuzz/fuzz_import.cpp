// Feeds arbitrary bytes, as a file read from disk would bring them, through the text decoding
// (uchardet's detection included), the text-list reader and the cue-sheet reader with what it
// does to a sheet before libcue sees it. Nothing may crash, leak, hang or go past the caps,
// and what the caps left out must be counted.

#include "import/CueSheet.h"
#include "import/ImportLimits.h"
#include "import/ImportNotice.h"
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
    if (draft.cut != (draft.tracksLeftOut > 0 || draft.textCut || draft.titlesShortened > 0))
        std::abort();
    if (leftOutNotice(draft).isEmpty() == draft.cut)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = decodeText(bytes);
    // The importer refuses what is not plain text; the readers still must not fail on it.
    isPlainText(text);
    checkCaps(parseTextList(text));
    if (const std::optional<CoverDraft> draft = parseCueSheet(text)) {
        checkCaps(*draft);
        if (draft->tracks.isEmpty())
            std::abort();
    }
    return 0;
}
