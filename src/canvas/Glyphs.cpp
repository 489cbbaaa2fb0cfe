#include "canvas/Glyphs.h"

#include "canvas/ColourGlyphs.h"
#include "canvas/Faces.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <memory>

namespace {

// Never drawn as a glyph of their own: controls, format characters (joiners, direction marks,
// isolates) and variation selectors.
bool neverDrawn(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
    }
}

// What the face and the faces it falls back on can draw, asked of Qt once a character.
class Coverage
{
public:
    explicit Coverage(const QString &face) : m_font(installedFace(face)), m_metrics(m_font) {}

    bool draws(char32_t c)
    {
        auto known = m_known.constFind(c);
        if (known == m_known.constEnd())
            known = m_known.insert(c, m_metrics.inFontUcs4(c) && !blankInColour(c));
        return *known;
    }

private:
    // A colour face FreeType cannot render (a format newer than it knows) leaves its glyphs
    // blank on the screen and in the pictures that paper gets of them.
    bool blankInColour(char32_t c) const
    {
        const auto runs = colourGlyphs(QString::fromUcs4(&c, 1), m_font, nullptr, Qt::LeftToRight);
        return std::any_of(runs.begin(), runs.end(),
                           [](const ColourGlyphs &run) { return !inked(run.picture); });
    }

    QFont m_font;
    QFontMetrics m_metrics;
    QHash<char32_t, bool> m_known;
};

Coverage &coverage(const QString &face)
{
    // The fonts installed do not change while the program runs.
    static QHash<QString, std::shared_ptr<Coverage>> coverages;
    std::shared_ptr<Coverage> &kept = coverages[face.toCaseFolded()];
    if (!kept)
        kept = std::make_shared<Coverage>(face);
    return *kept;
}

} // namespace

QList<char32_t> undrawableCharacters(const QString &face, const QString &text)
{
    QList<char32_t> undrawable;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // Every face, or the one the system puts in its place, has printable ASCII.
        if (c >= 0x20 && c < 0x7F)
            continue;
        // A lone surrogate stays itself, which no face draws.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (neverDrawn(c) || undrawable.contains(c))
            continue;
        if (QChar::isSurrogate(c) || !coverage(face).draws(c))
            undrawable << c;
    }
    return undrawable;
}

QString characterName(char32_t c)
{
    QString code =
        QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    if (QChar::isSurrogate(c))
        return code;
    return QStringLiteral("\u201c%1\u201d (%2)").arg(QString::fromUcs4(&c, 1), code);
}
