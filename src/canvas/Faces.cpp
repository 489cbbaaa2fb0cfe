#include "canvas/Faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Arial = QStringLiteral("Arial");

// Large enough that the glyphs' advances are their design's, unhinted.
constexpr int DesignEmPixels = 1000;

// QFontDatabase::hasFamily, asked once a name. It runs fontconfig's substitution on every name,
// even one installed under it, which the list of families answers for without that.
bool isInstalled(const QString &face)
{
    static QHash<QString, bool> known;
    auto it = known.constFind(face);
    if (it == known.constEnd()) {
        static const QStringList families = QFontDatabase::families();
        const bool installed =
            families.contains(face, Qt::CaseInsensitive) || QFontDatabase::hasFamily(face);
        it = known.insert(face, installed);
    }
    return *it;
}

// The face itself where it is installed, else the first stand-in that is.
QString firstInstalled(const QStringList &faces)
{
    for (const QString &face : faces)
        if (isInstalled(face))
            return face;
    return faces.first();
}

// The face the system takes emoji from first, where it draws them in colour. Asked of
// fontconfig, whose cache already knows which faces are in colour: through a QFont, Qt builds
// a font engine and a list of fallbacks for the name, three times the work at every start.
QString colourEmojiFace()
{
    static const QString face = [] {
        QString family;
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>("emoji"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
            FcBool colour = FcFalse;
            FcChar8 *name = nullptr;
            if (FcPatternGetBool(match, FC_COLOR, 0, &colour) == FcResultMatch && colour &&
                FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
                family = QString::fromUtf8(reinterpret_cast<const char *>(name));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return family;
    }();
    return face;
}

// Emoji come from the colour face before any other the system would fall back on, which may
// have the older ones in black, on screen and on paper alike. Only for a face that is
// installed: for one that is not, the colour face would stand in for the whole face.
QString withColourEmoji(const QString &face)
{
    static QSet<QString> seen;
    if (!seen.contains(face)) {
        seen.insert(face);
        const QString emoji = colourEmojiFace();
        if (!emoji.isEmpty() && face.compare(emoji, Qt::CaseInsensitive) != 0 && isInstalled(face))
            QFont::insertSubstitution(face, emoji);
    }
    return face;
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
        return withColourEmoji(sansSerif);
    if (face.compare(Arial, Qt::CaseInsensitive) == 0)
        return withColourEmoji(arial);
    return withColourEmoji(face);
}

EmMeasures emMeasures(const QString &face, const QStringList &texts)
{
    // Every redraw of a long list and every step of a fit ask again, mostly for texts measured
    // before, and in more than one face: the face's metrics and the advances are kept by face,
    // so a redraw does not grow by measuring them twice. Kept within bounds for lists that keep
    // changing.
    struct OfFace
    {
        QFontMetricsF metrics;
        qreal cell;
        QHash<QString, qreal> advances;
    };
    static QHash<QString, std::shared_ptr<OfFace>> faces;
    static qsizetype kept = 0;
    constexpr qsizetype MaxKept = 100'000;
    if (kept > MaxKept) {
        faces.clear();
        kept = 0;
    }
    std::shared_ptr<OfFace> &ofFace = faces[face];
    if (!ofFace) {
        QFont font(installedFace(face));
        font.setPixelSize(DesignEmPixels);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(font);
        ofFace = std::make_shared<OfFace>(OfFace{metrics, metrics.height(), {}});
    }
    EmMeasures measures;
    measures.cell = ofFace->cell / DesignEmPixels;
    for (const QString &text : texts) {
        auto advance = ofFace->advances.constFind(text);
        if (advance == ofFace->advances.constEnd()) {
            advance = ofFace->advances.insert(text, ofFace->metrics.horizontalAdvance(text));
            ++kept;
        }
        measures.widest = std::max(measures.widest, *advance / DesignEmPixels);
    }
    return measures;
}
