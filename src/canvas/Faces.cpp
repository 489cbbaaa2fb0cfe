#include "canvas/Faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Arial = QStringLiteral("Arial");

// Large enough that the glyphs' advances are their design's, unhinted.
constexpr int DesignEmPixels = 1000;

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

EmMeasures emMeasures(const QString &face, const QStringList &texts)
{
    // Every redraw of a long list asks again, mostly for lines measured before: the advances
    // are kept for the face last asked about, so a redraw does not grow by measuring them
    // twice. Kept within bounds for lists that keep changing.
    static QString keptFace;
    static QHash<QString, qreal> advances;
    constexpr qsizetype MaxKept = 100'000;
    if (keptFace != face || advances.size() > MaxKept) {
        keptFace = face;
        advances.clear();
    }

    QFont font(installedFace(face));
    font.setPixelSize(DesignEmPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    EmMeasures measures;
    measures.cell = metrics.height() / DesignEmPixels;
    for (const QString &text : texts) {
        auto advance = advances.constFind(text);
        if (advance == advances.constEnd())
            advance = advances.insert(text, metrics.horizontalAdvance(text));
        measures.widest = std::max(measures.widest, *advance / DesignEmPixels);
    }
    return measures;
}
