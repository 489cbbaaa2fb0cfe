// Texts beyond Latin, Greek and Cyrillic: right-to-left titles among numbered lines, the
// characters no installed face draws, and text read in an encoding the user chose.

#include "ScriptFixtures.h"

#include "canvas/Glyphs.h"
#include "canvas/Image.h"
#include "cover/CoverTexts.h"
#include "import/TextDecoding.h"
#include "layout/Undrawable.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

using scripts::Fsi;
using scripts::Pdi;
using scripts::Rlm;

struct LineCase
{
    const char *name;
    QString line;
    QString drawn;
};

// What the measuring and the drawing of a line both take. Lines with no right-to-left text
// are drawn exactly as they stand.
TEST(RightToLeft, aNumberedLineIsolatesItsTitleAndLeavesEveryOtherLineAsItIs)
{
    const QString arabic = QStringLiteral("أغنية الصباح");
    const LineCase cases[] = {
        {"Latin", "3. Morning song", "3. Morning song"},
        {"Greek and Cyrillic", "4. Πρωί и утро", "4. Πρωί и утро"},
        {"Japanese", "5. 夜の歌", "5. 夜の歌"},
        {"Arabic, numbered", "3. " + arabic, "3. " + Fsi + arabic + Pdi},
        {"mixed, numbered", "11. Love (" + arabic + ") 2",
         "11. " + Fsi + "Love (" + arabic + ") 2" + Pdi},
        {"Arabic as typed, no number", arabic, arabic},
        {"a number with no full stop", "3 " + arabic, "3 " + arabic},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(trackLine({c.line}, 0), c.drawn) << c.name;
}

// A line's number is what the numbered append writes: digits 0 to 9, a full stop and a space,
// at its very start. Digits of other scripts are the line's own text, kept as typed.
TEST(NumberedLines, theNumberIsDigitsZeroToNineThenAFullStopAndASpace)
{
    const struct
    {
        QString line;
        qsizetype length;
    } cases[] = {
        {"3. Morning song", 3},
        {"12. x", 4},
        {"007. x", 5},
        {"3. ", 3},
        {"3.", 0},
        {"3.x", 0},
        {"3 . x", 0},
        {"3, x", 0},
        {". x", 0},
        {" 3. x", 0},
        {"x3. x", 0},
        {"", 0},
        {"1234567890", 0},
        {QStringLiteral("\u0663. x"), 0},     // Arabic-Indic three
        {QStringLiteral("1\u0662. x"), 0},    // after a Latin one
        {QStringLiteral("\uFF13. x"), 0},     // fullwidth
        {QStringLiteral("\U0001D7D1. x"), 0}, // mathematical bold, beyond the BMP
        {QStringLiteral("\u00B3. x"), 0},     // superscript
        {QStringLiteral("3\u00A0. x"), 0},
        {QStringLiteral("3.\u00A0x"), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberLength(c.line), c.length) << qPrintable(c.line);
}

TEST(RightToLeft, theSpineAndTheFrontReadInTheArtistsDirection)
{
    const QString artist = QStringLiteral("فيروز");
    const QString title = QStringLiteral("Live (1998)");
    EXPECT_EQ(spineLine("Band", "Album"), "Band: Album");
    EXPECT_EQ(artistLine("Band"), "Band: ");
    EXPECT_EQ(spineLine(artist, title), Rlm + Fsi + artist + Pdi + ": " + title);
    EXPECT_EQ(spineLine(title, artist), title + ": " + Fsi + artist + Pdi);
    EXPECT_EQ(artistLine(artist), Rlm + Fsi + artist + Pdi + ": ");
    // The document keeps the name as typed.
    EXPECT_EQ(spineText(artist, title), artist + ": " + title);
}

// The ink of a line drawn on a card, column by column: where the number stands.
QRect ink(const QString &line)
{
    Image card(400, 40);
    card.rectangle(0, 0, card.width(), card.height());
    card.font().setName("arial");
    card.font().setSize(14);
    card.textOut(10, 5, trackLine({line}, 0));
    const QImage bitmap = card.bitmap();
    QRect box;
    for (int y = 1; y < bitmap.height() - 1; ++y)
        for (int x = 1; x < bitmap.width() - 1; ++x)
            if (qGray(bitmap.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(RightToLeft, theNumberIsDrawnWhereTheLatinLinesHaveTheirs)
{
    // The number's own ink starts the line, as it does for a Latin title: the title is drawn
    // after it, not in front.
    const QRect latin = ink("3. Morning song");
    for (const scripts::Title &title : scripts::Titles) {
        const QRect line = ink("3. " + title.text);
        const QRect number = ink("3.");
        EXPECT_EQ(line.left(), latin.left()) << title.script;
        EXPECT_EQ(number.left(), latin.left()) << title.script;
        // Nothing of the title is drawn left of the number's full stop.
        EXPECT_GT(line.right(), number.right() + 5) << title.script;
    }
}

struct CoverageCase
{
    const char *name;
    QString text;
    QList<char32_t> undrawable;
};

TEST(Undrawable, onlyWhatNoInstalledFaceHasIsNamed)
{
    QString lone;
    lone += QChar(0xD800);
    const CoverageCase cases[] = {
        {"Latin, Greek, Cyrillic", "Señor Πρωί утро", {}},
        {"every script's title",
         [] {
             QString all;
             for (const scripts::Title &t : scripts::Titles)
                 all += t.text;
             return all;
         }(),
         {}},
        {"emoji", QStringLiteral("🎵😀❤️"), {}},
        {"marks never drawn: joiner, isolates, selector",
         QStringLiteral("a\u200D\u2068b\u2069\uFE0F"),
         {}},
        {"private use, named once",
         "a" + scripts::Undrawable + "b" + scripts::Undrawable,
         {0xE000}},
        {"a lone surrogate", "a" + lone, {0xD800}},
    };
    for (const CoverageCase &c : cases)
        for (const QString face : {"arial", "DejaVu Serif"})
            EXPECT_EQ(undrawableCharacters(face, c.text), c.undrawable)
                << c.name << " in " << qPrintable(face);
}

// A colour face's glyph is drawn as a picture of it; where that picture stays blank (colour
// layers Qt cannot draw over an empty glyph), the character counts as one no face draws.
TEST(Undrawable, aColourGlyphThatRendersBlankIsNamed)
{
    for (const char *file : {"layers.ttf", "blank-layers.ttf"})
        ASSERT_GE(QFontDatabase::addApplicationFont(
                      QStringLiteral(QUIREWELL_SOURCE_DIR "/tests/data/colour-faces/") + file),
                  0)
            << file;
    const QString text = QStringLiteral("a\uE123");
    EXPECT_EQ(undrawableCharacters("Test Colour Layers", text), QList<char32_t>{});
    EXPECT_EQ(undrawableCharacters("Test Blank Colour Layers", text), QList<char32_t>{0xE123});
}

TEST(Undrawable, oneNoticeForEachTextNamingItAndItsCharacters)
{
    Cover cover;
    cover.lines = QStringList{"1. Fine", "2. Icon " + scripts::Undrawable, "3. 夜の歌"};
    cover.artist = "Band " + scripts::Undrawable + QStringLiteral("\uE001");
    cover.title = "Album";
    const QStringList notices = undrawableNotices(cover);
    ASSERT_EQ(notices.size(), 2) << notices.join('\n').toStdString();
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Track line 2 \u201c2. Icon ")))
        << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains("(U+E000)")) << notices[0].toStdString();
    EXPECT_TRUE(notices[1].startsWith("The artist")) << notices[1].toStdString();
    EXPECT_TRUE(notices[1].contains("(U+E000), ") && notices[1].contains("(U+E001)"))
        << notices[1].toStdString();

    cover.lines.removeAt(1);
    cover.artist = "Band";
    EXPECT_TRUE(undrawableNotices(cover).isEmpty());
}

struct EncodingCase
{
    const char *name;
    QByteArray bytes;
    QByteArray chosen;
    QString expected;
};

TEST(ChosenEncoding, decodesWhatTheGuessGetsWrong)
{
    const QByteArray gbk = "\xC7\xE7\xCC\xEC";
    const QByteArray big5 = "\xA4"
                            "C\xA8\xBD\xAD\xBB";
    const EncodingCase cases[] = {
        {"GBK", gbk, "GBK", scripts::GbkTitle},
        {"GBK as its superset", gbk, "GB18030", scripts::GbkTitle},
        {"Big5, in Windows' superset", big5, "Big5", scripts::Big5Title},
        {"Big5 in lower case", big5, "big5", scripts::Big5Title},
        {"Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "windows-1251", QStringLiteral("Привет")},
        {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", "KOI8-R", QStringLiteral("Привет")},
        {"Windows-1252, its own table", "Se\xF1or \x80", "windows-1252", QStringLiteral("Señor €")},
        {"a byte-order mark still decides",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9",
         "GBK", QStringLiteral("Café")},
        {"nothing chosen: the guess", "Caf\xC3\xA9", "", QStringLiteral("Café")},
    };
    for (const EncodingCase &c : cases)
        EXPECT_EQ(decodeText(c.bytes, c.chosen), c.expected) << c.name;
    // The guess on these short texts is wrong, which is why the user chooses.
    EXPECT_NE(decodeText(gbk), scripts::GbkTitle);
    EXPECT_NE(decodeText(big5), scripts::Big5Title);
}

TEST(ChosenEncoding, theGuessIsNamedAndTheCommonOnesAreKnown)
{
    EXPECT_EQ(guessedEncoding("plain"), "UTF-8");
    EXPECT_EQ(guessedEncoding("\xFF\xFEx\0"), "UTF-16LE");
    EXPECT_EQ(guessedEncoding(QByteArray(200, '\x9D')), "WINDOWS-1252");
    EXPECT_EQ(guessedEncoding(QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0 ").repeated(20)),
              "WINDOWS-1251");
    for (const TextEncoding &encoding : commonEncodings())
        EXPECT_TRUE(isKnownEncoding(encoding.name)) << encoding.name.constData();
    for (const char *name : {"Shift_JIS", "gbk", "EUC-KR", "utf-8"})
        EXPECT_TRUE(isKnownEncoding(name)) << name;
    for (const char *name : {"", "BOGUS", "UTF-9"})
        EXPECT_FALSE(isKnownEncoding(name)) << name;
}

} // namespace
