// Feeds arbitrary bytes to the cover file reader. It must refuse what it cannot take with
// CoverFileError and never crash, leak or hang; what it accepts must save and read back the
// same.

#include "cover/CoverFile.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const Cover cover = parseCoverFile(bytes, QStringLiteral("fuzz.quirewell"));
        if (parseCoverFile(coverFileBytes(cover), QStringLiteral("again.quirewell")) != cover)
            std::abort();
    } catch (const CoverFileError &) {
    }
    return 0;
}
