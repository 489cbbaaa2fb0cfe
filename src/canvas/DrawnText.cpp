#include "canvas/DrawnText.h"

#include "canvas/ColourGlyphs.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

namespace {

quint64 key(int face, unsigned glyph)
{
    return (quint64(unsigned(face)) << 32) | glyph;
}

// One glyph where it stands on the line: the same glyph twice in a text is two of these.
struct Placed
{
    QString face; // its names
    unsigned glyph;
    QPointF at;
    QRawFont font;
    bool operator==(const Placed &o) const
    {
        return face == o.face && glyph == o.glyph && at == o.at;
    }
};

struct Unit
{
    QString text;
    std::vector<Placed> glyphs;
    qsizetype from = 0; // where its text starts
};

// Which of Qt's text items each character falls in, as numbers that change where an item
// ends. Qt starts an item where the bidi level or the script changes, and at a tab. Within
// right-to-left text the level only changes at an isolate or embedding, so the depth of those
// stands in for it; the direction itself is each glyph run's.
std::vector<int> itemsOf(const QString &text)
{
    std::vector<int> items(std::size_t(text.size()), 0);
    // Characters of no script of their own join the run they stand in, or the first one after.
    std::vector<QChar::Script> scripts(items.size(), QChar::Script_Common);
    QChar::Script script = QChar::Script_Common;
    qsizetype runFrom = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype next = i + (c > 0xffff ? 2 : 1);
        const QChar::Script own = QChar::script(c);
        const bool mark = (QChar::category(c) == QChar::Mark_NonSpacing ||
                           QChar::category(c) == QChar::Mark_SpacingCombining ||
                           QChar::category(c) == QChar::Mark_Enclosing);
        if (own > QChar::Script_Common && own != script && !mark) {
            if (script <= QChar::Script_Common) {
                std::fill(scripts.begin() + runFrom, scripts.begin() + i, own);
            } else {
                runFrom = i;
            }
            script = own;
        }
        std::fill(scripts.begin() + i, scripts.begin() + next, script);
        i = next;
    }

    // The isolates and embeddings open around each character: an opening mark and the one that
    // closes it belong to the text around them.
    std::vector<int> depths(items.size(), 0);
    std::vector<bool> isolates; // per open one, whether it is an isolate
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        depths[std::size_t(i)] = int(isolates.size());
        if (c == 0x2066 || c == 0x2067 || c == 0x2068) {
            isolates.push_back(true);
        } else if (c == 0x202a || c == 0x202b || c == 0x202d || c == 0x202e) {
            isolates.push_back(false);
        } else if (c == 0x202c && !isolates.empty() && !isolates.back()) {
            isolates.pop_back();
            depths[std::size_t(i)] = int(isolates.size());
        } else if (c == 0x2069) {
            const auto open = std::find(isolates.rbegin(), isolates.rend(), true);
            if (open != isolates.rend()) {
                isolates.erase(std::prev(open.base()), isolates.end());
                depths[std::size_t(i)] = int(isolates.size());
            }
        }
    }

    for (std::size_t i = 1; i < items.size(); ++i) {
        const bool tab = text.at(qsizetype(i)) == u'\t' || text.at(qsizetype(i) - 1) == u'\t';
        items[i] = items[i - 1] +
                   (tab || depths[i] != depths[i - 1] || scripts[i] != scripts[i - 1] ? 1 : 0);
    }
    return items;
}

// Qt's PDF engine draws a line's items in the order QTextLine::glyphRuns() lists them, from the
// left; but the runs of one right-to-left item in different faces it draws in the order of their
// text, where the list has them from the left.
std::vector<DrawnText::Glyph> inDrawingOrder(const QTextLine &line, const std::vector<Unit> &units,
                                             const QString &text,
                                             const std::function<int(const QRawFont &)> &faceOf)
{
    using Glyph = DrawnText::Glyph;
    struct Run
    {
        std::vector<Glyph> glyphs;
        bool rightToLeft = false;
        qsizetype from = 0;
        int item = -1;
    };
    std::vector<Run> runs;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const int face = faceOf(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        Run r{{},
              run.flags().testFlag(QGlyphRun::RightToLeft),
              std::numeric_limits<qsizetype>::max()};
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            r.glyphs.push_back({face, indexes[i]});
            const Placed here{faceKey(run.rawFont()), indexes[i], positions.value(i), {}};
            for (const Unit &unit : units)
                if (std::find(unit.glyphs.begin(), unit.glyphs.end(), here) != unit.glyphs.end())
                    r.from = std::min(r.from, unit.from);
        }
        runs.push_back(std::move(r));
    }
    // Only right-to-left runs are reordered, and most lines have none.
    if (std::any_of(runs.begin(), runs.end(), [](const Run &r) { return r.rightToLeft; })) {
        const std::vector<int> items = itemsOf(text);
        for (Run &r : runs)
            if (r.from >= 0 && std::size_t(r.from) < items.size())
                r.item = items[std::size_t(r.from)];
    }
    for (auto first = runs.begin(); first != runs.end();) {
        const auto last = std::find_if(first, runs.end(), [&](const Run &r) {
            return !r.rightToLeft || r.item != first->item;
        });
        if (first == last) {
            ++first;
            continue;
        }
        std::stable_sort(first, last, [](const Run &a, const Run &b) { return a.from < b.from; });
        first = last;
    }
    std::vector<Glyph> drawn;
    for (const Run &run : runs)
        drawn.insert(drawn.end(), run.glyphs.begin(), run.glyphs.end());
    return drawn;
}

} // namespace

int DrawnText::faceIndex(const QString &name)
{
    const auto found = std::find(m_faces.begin(), m_faces.end(), name);
    if (found != m_faces.end())
        return int(found - m_faces.begin());
    m_faces.push_back(name);
    return int(m_faces.size()) - 1;
}

void DrawnText::stands(int face, unsigned glyph, const QString &text)
{
    ++m_texts[key(face, glyph)][text];
    if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() > 0x7e)
        m_plain = false;
}

void DrawnText::add(const QString &text, const QFont &font, QPaintDevice *device,
                    Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font, device);
    if (!layOutOneLine(layout, direction))
        return;
    const QTextLine line = layout.lineAt(0);

    // A face is known by its names: Qt keeps one font in the PDF for each face, at any size.
    const auto faceOf = [&](const QRawFont &raw) { return faceIndex(faceKey(raw)); };
    const auto placed = [&](int from, int length) {
        std::vector<Placed> glyphs;
        for (const QGlyphRun &run : line.glyphRuns(from, length)) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                glyphs.push_back({faceKey(raw), indexes[i], positions.value(i), raw});
        }
        return glyphs;
    };
    // Each cluster of characters with its glyphs; a glyph shared by clusters (a ligature) joins
    // them into one.
    std::vector<Unit> units;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype from = 0, to = clusters.toNextBoundary(); to > from;
         from = to, to = clusters.toNextBoundary()) {
        std::vector<Placed> glyphs = placed(int(from), int(to - from));
        const QString part = text.mid(from, to - from);
        if (!units.empty() && std::any_of(glyphs.begin(), glyphs.end(), [&](const Placed &g) {
                const auto &last = units.back().glyphs;
                return std::find(last.begin(), last.end(), g) != last.end();
            })) {
            Unit &last = units.back();
            last.text += part;
            for (const Placed &g : glyphs)
                if (std::find(last.glyphs.begin(), last.glyphs.end(), g) == last.glyphs.end())
                    last.glyphs.push_back(g);
            continue;
        }
        units.push_back({part, std::move(glyphs)});
        units.back().from = from;
    }
    const std::vector<Glyph> drawn = inDrawingOrder(line, units, text, faceOf);
    m_drawn.insert(m_drawn.end(), drawn.begin(), drawn.end());

    for (const Unit &unit : units) {
        if (unit.glyphs.empty())
            continue;
        // The marks that set a line's direction apart are the layout's, not the text's.
        if (std::all_of(unit.text.begin(), unit.text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Format; })) {
            for (const Placed &g : unit.glyphs)
                stands(faceOf(g.font), g.glyph, {});
            continue;
        }
        if (unit.glyphs.size() == 1) {
            stands(faceOf(unit.glyphs[0].font), unit.glyphs[0].glyph, unit.text);
            continue;
        }
        // Several glyphs: each character to the glyph its face maps it to, where that is one of
        // them; the characters left (a conjunct's half forms) to the first glyph left. A joiner or
        // a variation selector goes with the character before it, so that the emoji it makes
        // stays one word.
        std::vector<QString> texts(unit.glyphs.size());
        std::vector<bool> taken(unit.glyphs.size(), false);
        QString rest;
        std::size_t lastTaken = 0;
        for (const uint c : unit.text.toUcs4()) {
            const char32_t code = c;
            const QString character = QString::fromUcs4(&code, 1);
            const bool joins = QChar::category(code) == QChar::Other_Format ||
                               (code >= 0xfe00 && code <= 0xfe0f) ||
                               (code >= 0xe0100 && code <= 0xe01ef);
            if (joins && std::find(taken.begin(), taken.end(), true) != taken.end()) {
                texts[lastTaken] += character;
                continue;
            }
            std::size_t i = 0;
            for (; i < unit.glyphs.size(); ++i) {
                const QList<quint32> own = unit.glyphs[i].font.glyphIndexesForString(character);
                if (!taken[i] && own.size() == 1 && own[0] == unit.glyphs[i].glyph)
                    break;
            }
            if (i == unit.glyphs.size()) {
                rest += character;
                continue;
            }
            taken[i] = true;
            texts[i] = character;
            lastTaken = i;
        }
        if (!rest.isEmpty()) {
            const auto free = std::find(taken.begin(), taken.end(), false);
            texts[free != taken.end() ? std::size_t(free - taken.begin()) : lastTaken] += rest;
        }
        for (std::size_t i = 0; i < unit.glyphs.size(); ++i)
            stands(faceOf(unit.glyphs[i].font), unit.glyphs[i].glyph, texts[i]);
    }
}

void DrawnText::clear()
{
    m_faces.clear();
    m_drawn.clear();
    m_texts.clear();
    m_plain = true;
}

QString DrawnText::text(int face, unsigned glyph) const
{
    const auto found = m_texts.constFind(key(face, glyph));
    if (found == m_texts.cend())
        return {};
    // The most frequent, and of those the first in order of the texts themselves, so that
    // the choice does not hang on the order of a hash.
    QString best;
    int most = 0;
    for (auto it = found->cbegin(); it != found->cend(); ++it)
        if (!it.key().isEmpty() && (it.value() > most || (it.value() == most && it.key() < best))) {
            best = it.key();
            most = it.value();
        }
    return best;
}
