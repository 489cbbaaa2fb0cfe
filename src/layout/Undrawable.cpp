#include "layout/Undrawable.h"

#include "canvas/Glyphs.h"
#include "layout/TrackBlock.h"

namespace {

// A text is named by its start where it is long.
constexpr qsizetype ShownLength = 40;
// And so many of its characters, with the count of the rest.
constexpr qsizetype NamedCharacters = 5;

QString shown(const QString &text)
{
    if (text.size() <= ShownLength)
        return text;
    qsizetype end = ShownLength;
    if (text[end - 1].isHighSurrogate())
        --end;
    return text.left(end) + u'\u2026';
}

QString notice(const QString &what, const QString &text, const QList<char32_t> &characters)
{
    QStringList names;
    for (qsizetype i = 0; i < characters.size() && i < NamedCharacters; ++i)
        names << characterName(characters[i]);
    if (characters.size() > NamedCharacters)
        names << QStringLiteral("%1 more").arg(characters.size() - NamedCharacters);
    return QStringLiteral("%1 \u201c%2\u201d holds %3, which no installed typeface can draw: "
                          "%4 as an empty box.")
        .arg(what, shown(text), names.join(QStringLiteral(", ")),
             characters.size() == 1 ? QStringLiteral("it shows") : QStringLiteral("each shows"));
}

// The characters of a text that the faces it is drawn in cannot draw, each once.
QList<char32_t> undrawable(const QString &text, const QStringList &faces)
{
    QList<char32_t> characters;
    for (const QString &face : faces)
        for (char32_t c : undrawableCharacters(face, text))
            if (!characters.contains(c))
                characters << c;
    return characters;
}

} // namespace

QStringList undrawableNotices(const Cover &cover)
{
    const QString cards = cardsFace(cover.fontName);
    QStringList notices;
    for (qsizetype i = 0; i < cover.lines.size(); ++i)
        if (const QList<char32_t> c = undrawable(cover.lines[i], {cards}); !c.isEmpty())
            notices << notice(QStringLiteral("Track line %1").arg(i + 1), cover.lines[i], c);
    // The spines are in their own face; the front card, unless a picture covers it, in the
    // cards' face.
    const QStringList frontAndSpines =
        cover.picture ? QStringList{SpineFace} : QStringList{SpineFace, cards};
    if (const QList<char32_t> c = undrawable(cover.artist, frontAndSpines); !c.isEmpty())
        notices << notice(QStringLiteral("The artist"), cover.artist, c);
    if (const QList<char32_t> c = undrawable(cover.title, frontAndSpines); !c.isEmpty())
        notices << notice(QStringLiteral("The title"), cover.title, c);
    return notices;
}
