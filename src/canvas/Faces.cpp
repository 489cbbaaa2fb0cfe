#include "canvas/Faces.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Arial = QStringLiteral("Arial");

// The face itself where it is installed, else the first stand-in that is.
QString firstInstalled(const QStringList &faces)
{
    for (const QString &face : faces)
        if (QFontDatabase::hasFamily(face))
            return face;
    return faces.first();
}

} // namespace

QString installedFace(const QString &face)
{
    // Looked up once: the fonts installed do not change while the program runs.
    static const QString sansSerif =
        firstInstalled({SansSerif, QStringLiteral("Microsoft Sans Serif"),
                        QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), Arial});
    static const QString arial =
        firstInstalled({Arial, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});

    if (face.compare(SansSerif, Qt::CaseInsensitive) == 0)
        return sansSerif;
    if (face.compare(Arial, Qt::CaseInsensitive) == 0)
        return arial;
    return face;
}
