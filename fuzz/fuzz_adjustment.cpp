// Feeds arbitrary bytes to the reading of a printer's kept adjustment, as the settings file
// brings them, and to the command line's number pairs. A value it takes must be in range and
// on its step; anything else is refused with an Error, never a crash, leak or hang.

#include "base/Errors.h"
#include "printer/StoredAdjustment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void requireValid(const PrinterAdjustment &adjustment)
{
    if (!adjustmentFault(adjustment).isEmpty() || onSteps(adjustment) != adjustment)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    static int count = 0;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // A file of its own for each input: Qt keeps what it read of a file by its name.
    const QString path = dir.filePath(QString::number(count++) + QStringLiteral(".conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(bytes);
    }
    {
        QSettings store(path, QSettings::IniFormat);
        for (const QString &queue : store.childGroups() + QStringList{QStringLiteral("office")}) {
            try {
                requireValid(adjustmentIn(store, queue));
            } catch (const Error &) {
            }
        }
    }
    QFile::remove(path);

    if (const auto pair = parseNumberPair(QString::fromUtf8(bytes))) {
        PrinterAdjustment given;
        given.offsetX = onOffsetStep(pair->first);
        given.offsetY = onOffsetStep(pair->second);
        if (adjustmentFault(given).isEmpty())
            requireValid(given);
    }
    return 0;
}
