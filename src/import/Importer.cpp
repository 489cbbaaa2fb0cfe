#include "import/Importer.h"

#include "import/ImportError.h"

#include <QFile>

namespace {

constexpr qint64 MaxListBytes = 1024 * 1024;

} // namespace

// Text lists only, one track a line, until the full importer takes its place.
CoverDraft importPaths(const QStringList &paths)
{
    CoverDraft draft;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw ImportError(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
        const QByteArray bytes = file.read(MaxListBytes);
        for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
            if (!line.trimmed().isEmpty())
                draft.tracks << line.trimmed();
        }
    }
    return draft;
}
