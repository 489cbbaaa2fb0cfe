/*
 * Corrects the text that a PDF's glyphs stand for by rewriting the ToUnicode maps of its fonts.
 * The glyphs shown are read back from the page contents and compared with the list of glyphs
 * drawn; only on an exact match are Qt's maps parsed, overlaid with the drawn text and put back
 * into the open qpdf document. That comparison also fills the table from the PDF's glyph numbers
 * to the drawn glyphs, so it has to come before a map is touched. The change stays in memory; the
 * caller learns whether there is one.
 */
#include "page/PdfText.h"

#include "page/Qpdf.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using TextMap = std::map<unsigned, QString>; // glyph in the PDF's font to its text

// The glyphs shown in a content stream as Qt writes it, by the number of the font's resource:
// "/F7 12 Tf" sets the font and each glyph is "x y Td <0003> Tj". A face made bold by Qt draws
// its glyphs a second time in an empty ActualText span, which adds none.
void readShown(const QByteArray &content, std::vector<std::pair<int, unsigned>> &shown)
{
    // No font is set until a Tf line names one, and each call starts afresh, so glyphs ahead of
    // the first Tf are dropped.
    int font = -1;
    bool again = false;
    for (const QByteArray &untrimmed : content.split('\n')) {
        const QByteArray line = untrimmed.trimmed();
        if (line.startsWith("/F") && line.contains(" Tf")) {
            bool ok = false;
            // In "/F7 12 Tf" the first space is at 3, so one character is taken from position 2:
            // 7.
            const int n = line.mid(2, line.indexOf(' ') - 2).toInt(&ok);
            font = ok ? n : -1;
        } else if (line.startsWith("/Span << /ActualText <> >> BDC")) {
            again = true;
        } else if (line == "EMC") {
            again = false;
        } else if (line.endsWith("> Tj") && !again && font >= 0) {
            const qsizetype open = line.lastIndexOf('<');
            bool ok = false;
            // The 4 is the length of "> Tj". In "1 2 Td <0003> Tj", 16 characters with "<" at 7,
            // this takes 4 characters from position 8, which is glyph 3.
            const unsigned glyph = line.mid(open + 1, line.size() - 4 - open - 1).toUInt(&ok, 16);
            if (open >= 0 && ok)
                shown.emplace_back(font, glyph);
        }
    }
}

QString fromUtf16Hex(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    // Two bytes make one UTF-16 unit, high byte first: 00 41 is "A". An odd byte at the end is
    // dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1])));
    return text;
}

QByteArray toUtf16Hex(const QString &text)
{
    QByteArray hex;
    // Works on UTF-16 units, so a character above U+FFFF goes out as its two surrogates, eight
    // digits in all. Padding turns 41 into 0041.
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// The map a ToUnicode CMap gives: its bfchar and bfrange entries.
TextMap readCMap(const QByteArray &cmap)
{
    std::vector<QByteArray> tokens;
    for (qsizetype i = 0; i < cmap.size();) {
        const char c = cmap[i];
        if (c == '<' && cmap.mid(i, 2) != "<<") {
            const qsizetype end = cmap.indexOf('>', i);
            // A string that is never closed ends the scan; the tokens found so far still count.
            if (end < 0)
                break;
            tokens.push_back(cmap.mid(i, end - i + 1));
            i = end + 1;
        } else if (c == '[' || c == ']') {
            tokens.push_back(QByteArray(1, c));
            ++i;
        } else if (QChar::isSpace(uchar(c))) {
            ++i;
        } else {
            qsizetype end = i + 1; // "<<" among them
            while (end < cmap.size() && !QChar::isSpace(uchar(cmap[end])) && cmap[end] != '[' &&
                   cmap[end] != '<')
                ++end;
            tokens.push_back(cmap.mid(i, end - i));
            i = end;
        }
    }
    const auto code = [](const QByteArray &token) { return token.mid(1, token.size() - 2); };
    TextMap map;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "beginbfchar") {
            // Entries come in pairs, glyph then text. The loop stops on "endbfchar", which the
            // outer loop then steps over.
            for (++i; i + 1 < tokens.size() && tokens[i] != "endbfchar"; i += 2)
                map[code(tokens[i]).toUInt(nullptr, 16)] = fromUtf16Hex(code(tokens[i + 1]));
        } else if (tokens[i] == "beginbfrange") {
            for (++i; i + 2 < tokens.size() && tokens[i] != "endbfrange";) {
                const unsigned first = code(tokens[i]).toUInt(nullptr, 16);
                const unsigned last = code(tokens[i + 1]).toUInt(nullptr, 16);
                i += 2;
                if (tokens[i] == "[") {
                    // The array form lists a text for each glyph: <0005> <0006> [<0041> <0058>]
                    // maps 5 to "A" and 6 to "X". Counting runs from the first glyph to the
                    // closing bracket, without looking at `last`.
                    for (unsigned g = first; ++i < tokens.size() && tokens[i] != "]"; ++g)
                        map[g] = fromUtf16Hex(code(tokens[i]));
                    ++i;
                    continue;
                }
                QString text = fromUtf16Hex(code(tokens[i++]));
                // The single form counts up the last UTF-16 unit: <0003> <0005> <0041> maps 3, 4
                // and 5 to "A", "B" and "C". An empty text has no last unit to count up, so it is
                // skipped, as is a range spanning 0x10000 glyphs or more.
                for (unsigned g = first; g <= last && !text.isEmpty() && last - first < 0x10000;
                     ++g) {
                    map[g] = text;
                    text.back() = QChar(char16_t(text.back().unicode() + 1));
                }
            }
        }
    }
    return map;
}

QByteArray writeCMap(const TextMap &map)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block holds at most 100 entries.
    constexpr std::size_t Block = 100;
    auto it = map.begin();
    while (it != map.end()) {
        // Entries are gathered first because their number has to stand before "beginbfchar". A map
        // of 250 gives blocks of 100, 100 and 50.
        QByteArray entries;
        std::size_t n = 0;
        for (; it != map.end() && n < Block; ++it, ++n)
            entries += '<' + QByteArray::number(it->first, 16).rightJustified(4, '0').toUpper() +
                       "> <" + toUtf16Hex(it->second) + ">\n";
        cmap += QByteArray::number(qulonglong(n)) + " beginbfchar\n" + entries + "endbfchar\n";
    }
    return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray streamData(const QpdfDocument &doc, qpdf_oh stream)
{
    const QpdfCalls &q = doc.calls();
    unsigned char *buffer = nullptr;
    std::size_t length = 0;
    QPDF_BOOL filtered = QPDF_FALSE;
    q.getStreamData(doc.data(), stream, qpdf_dl_generalized, &filtered, &buffer, &length);
    // qpdf hands over a malloc'd buffer. It gets its owner before check(), which may throw and
    // would otherwise leak it.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
    doc.check();
    // Data that qpdf could not decode comes back empty, so that compressed bytes are not parsed as
    // text.
    return filtered ? QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(length))
                    : QByteArray();
}

// The faces and the PDF's glyph numbers in the order shown: Qt numbers a font's glyphs in
// the order it first meets them, after glyph 0. `glyphs` gets each face's glyphs by number.
std::vector<std::pair<int, unsigned>> expectedShown(const DrawnText &drawn,
                                                    std::vector<std::vector<unsigned>> &glyphs)
{
    std::vector<std::pair<int, unsigned>> shown;
    // Each face starts with glyph 0 in place, so the first other glyph met becomes number 1.
    glyphs.assign(drawn.faces().size(), {0});
    for (const DrawnText::Glyph &g : drawn.drawn()) {
        std::vector<unsigned> &own = glyphs[std::size_t(g.face)];
        const auto found = std::find(own.begin(), own.end(), g.glyph);
        // For a glyph not met before, `found` is the end, whose index is the number it is about to
        // get. Glyphs 36, 40, 36 give 1, 2, 1, and `own` ends as 0, 36, 40.
        shown.emplace_back(g.face, unsigned(found - own.begin()));
        if (found == own.end())
            own.push_back(g.glyph);
    }
    return shown;
}

} // namespace

bool textMapsToCorrect(const DrawnText &drawn)
{
    // qpdf() stands last so that the library is loaded only when there is text to correct.
    return !drawn.plain() && !drawn.faces().empty() && qpdf().complete;
}

bool correctTextMaps(const QpdfDocument &doc, const DrawnText &drawn)
{
    if (drawn.plain() || drawn.faces().empty())
        return false;
    const QpdfCalls &q = doc.calls();
    const qpdf_data d = doc.data();

    std::map<int, qpdf_oh> fonts;                // by the number of the font's resource, /F7
    std::vector<std::pair<int, unsigned>> shown; // by the font's resource number
    for (int n = 0, pages = q.numPages(d); n < pages; ++n) {
        const qpdf_oh page = q.pageN(d, std::size_t(n));
        const qpdf_oh resources = q.getKey(d, q.getKey(d, page, "/Resources"), "/Font");
        for (q.beginKeys(d, resources); q.moreKeys(d);) {
            const QByteArray name = q.nextKey(d);
            bool ok = false;
            // `ok` stays false for a name without "/F" or without a plain number after it, and
            // such a font is left out.
            const int number = name.startsWith("/F") ? name.mid(2).toInt(&ok) : 0;
            if (ok)
                fonts[number] = q.getKey(d, resources, name.constData());
        }
        const qpdf_oh contents = q.getKey(d, page, "/Contents");
        if (q.isStream(d, contents)) {
            readShown(streamData(doc, contents), shown);
        } else if (q.isArray(d, contents)) {
            for (int i = 0, n = q.arrayItems(d, contents); i < n; ++i)
                readShown(streamData(doc, q.arrayItem(d, contents, i)), shown);
        }
    }
    // qpdf records an error in the document instead of returning it, so the loop's lookups are
    // checked here, before their results are relied on.
    doc.check();
    // Qt numbers its fonts in the order it first draws in them; only where the PDF shows
    // exactly what was drawn, glyph by glyph, is it known which glyph is which.
    if (fonts.size() != drawn.faces().size())
        return false;
    std::map<int, int> faceOf; // by the font's resource number
    // The map runs in ascending order, so resource numbers 7, 9 and 12 become faces 0, 1 and 2.
    for (const auto &[number, font] : fonts)
        faceOf.emplace(number, int(faceOf.size()));
    // A glyph in a font not listed gets face -1, which no drawn glyph has, so the comparison below
    // fails.
    for (auto &[font, glyph] : shown)
        font = faceOf.count(font) ? faceOf[font] : -1;
    std::vector<std::vector<unsigned>> glyphs;
    // Besides giving the expected order, this call fills `glyphs`, which the rewriting below
    // needs.
    if (shown != expectedShown(drawn, glyphs))
        return false;

    bool changed = false;
    std::size_t face = 0;
    for (const auto &[number, font] : fonts) {
        // Counts along in the same ascending order as `faceOf`, so `f` is the face this font was
        // matched to.
        const std::size_t f = face++;
        const qpdf_oh toUnicode = q.getKey(d, font, "/ToUnicode");
        if (!q.isStream(d, toUnicode))
            continue;
        TextMap map = readCMap(streamData(doc, toUnicode));
        const TextMap before = map;
        // Starts from Qt's map and skips glyph 0, whose entry stays as Qt wrote it. A glyph drawn
        // for no text loses its entry, so it stands for nothing rather than for something wrong.
        for (unsigned i = 1; i < glyphs[f].size(); ++i) {
            const QString text = drawn.text(int(f), glyphs[f][i]);
            if (text.isEmpty())
                map.erase(i);
            else
                map[i] = text;
        }
        if (map == before)
            continue;
        const QByteArray cmap = writeCMap(map);
        // The new map is plain text, hence the null filter and parameters: a reader told of the
        // old compression would try to unpack it.
        q.replaceStreamData(d, toUnicode, reinterpret_cast<const unsigned char *>(cmap.constData()),
                            std::size_t(cmap.size()), q.newNull(d), q.newNull(d));
        doc.check();
        changed = true;
    }
    return changed;
}
