/*
 * Measures real drawing in two ways: by asking a canvas how large a text is in its current font,
 * and by scanning the finished bitmap for dark pixels. The RealCanvas tests run once for each
 * entry of inputs(); SetUp draws a whole cover first, so the tests read the font sizes and pixels
 * which that drawing left behind. The Image tests build their own pictures and check the frame,
 * the text measures and the reuse of text layouts.
 */
#include "CoverFixture.h"
#include "PreviewImages.h"
#include "ScriptFixtures.h"

#include <QRect>

namespace {

bool isDark(QRgb pixel)
{
    // Half grey is the cut: 127 counts as ink and 128 does not, so the faint edge pixels of
    // smoothed letters are ignored.
    return qGray(pixel) < 128;
}

// Bounding box of the dark pixels inside the one-pixel frame.
QRect inkInside(const QImage &image)
{
    // A null rectangle united with another gives the other, so the first dark pixel sets the box
    // and later ones stretch it. With no ink the box stays null, which callers detect with
    // isEmpty().
    QRect box;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (isDark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The same font one point larger, measured and put back.
template <typename Measure> int atOnePointMore(Canvas &canvas, Measure measure)
{
    // This must be a copy: the size is changed on the canvas's own font, and the copy restores it
    // for later checks. The measure has to read the canvas when it is called, not hold a width
    // taken earlier.
    const Font fitted = canvas.font();
    canvas.font().setSize(fitted.size() + 1);
    const int m = measure();
    canvas.font() = fitted;
    return m;
}

struct Input
{
    const char *name;
    QString artist;
    QString title;
    QStringList tracks;
    // GoogleTest finds this by argument-dependent lookup and prints the name for a failing
    // parameter instead of its raw bytes.
    friend void PrintTo(const Input &input, std::ostream *os) { *os << input.name; }
};

std::vector<Input> inputs()
{
    QStringList many;
    for (int i = 0; i < 41; ++i)
        many << QString("Track number %1").arg(i + 1);
    return {
        {"short", "Band", "Album", numberedTracks({"One", "Two"})},
        {"long texts", QString(60, 'W'), QString(80, 'm'),
         numberedTracks({QString(70, 'x'), "short"})},
        {"41 tracks", "The Artist", "The Title", numberedTracks(many)},
        {"empty texts", "", "", numberedTracks({""})},
    };
}

} // namespace

class RealCanvas : public ::testing::TestWithParam<Input>
{
protected:
    void SetUp() override
    {
        resetCoverState();
        tracks = GetParam().tracks;
        // TrackCount is not a member of the fixture, so it is set again for each input; the block
        // height of the back card is computed from it.
        TrackCount = int(tracks.size());
        Cover drawn;
        drawn.lines = tracks;
        drawn.artist = GetParam().artist;
        drawn.title = GetParam().title;
        keepPreviewMeasures(drawLeftAligned(cover.cards(), drawn));
    }
    PreviewImages cover;
    QStringList tracks;
};

TEST_P(RealCanvas, EveryFittedTextIsUnderItsLimitAndTheNextSizeUpIsNot)
{
    Canvas &front = cover.front;
    const QString artist = GetParam().artist + ": ";
    const QString title = GetParam().title;
    const auto frontWidest = [&] {
        return std::max(front.textWidth(artist), front.textWidth(title));
    };
    EXPECT_LT(frontWidest(), 351);
    // At 50 the texts may still have room, so only a smaller size has to prove that it is the
    // largest. A font fitted at 30, for example, must measure at most 350 here and at least 351 at
    // 31.
    if (front.font().size() < 50) {
        EXPECT_GE(atOnePointMore(front, frontWidest), 351);
    }

    // The spine font is turned now; measures are of the upright text either way.
    Canvas &spine = cover.leftSpine;
    const QString spineText = GetParam().artist + ": " + title;
    EXPECT_LT(spine.textHeight(spineText), 22);
    EXPECT_LT(spine.textWidth(spineText), 348);
    // Height and width both limit the spine, and reaching either one is enough to stop the growth,
    // hence the "or".
    if (spine.font().size() < 20) {
        EXPECT_TRUE(atOnePointMore(spine, [&] { return spine.textHeight(spineText); }) >= 22 ||
                    atOnePointMore(spine, [&] { return spine.textWidth(spineText); }) >= 348);
    }
    EXPECT_EQ(cover.rightSpine.font().size(), spine.font().size());

    Canvas &back = cover.back;
    const auto widest = [&] {
        int w = 0;
        for (const QString &line : tracks)
            w = std::max(w, back.textWidth(line));
        return w;
    };
    // One line's height stands for all, since the height does not depend on the text. With 41
    // tracks a line can be at most 8 high: 41 * 8 = 328 fits under 349, while 41 * 9 = 369 does
    // not.
    const auto block = [&] { return back.textHeight(tracks[0]) * TrackCount; };
    EXPECT_LT(block(), 349);
    EXPECT_LT(widest(), 370);
    if (back.font().size() < 50) {
        EXPECT_TRUE(atOnePointMore(back, block) >= 349 || atOnePointMore(back, widest) >= 370);
    }
}

TEST_P(RealCanvas, TurnedSpineTextsLandInsideTheirStripsCentredOnTheirHeight)
{
    for (Image *spine : {&cover.leftSpine, &cover.rightSpine}) {
        const QImage bitmap = spine->bitmap();
        const QRect ink = inkInside(bitmap);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), 1);
        EXPECT_LE(ink.right(), 20);
        // With artist and title both empty only the ": " is left, too little ink to show a
        // direction. "Band" and "Album" give 9 characters and are checked.
        if (GetParam().artist.size() + GetParam().title.size() > 2) {
            EXPECT_GT(ink.height(), ink.width()) << "text runs along the strip";
        }
        // The division is in integers, so the middle is 176 and the ink's centre may lie from 172
        // to 180.
        EXPECT_NEAR(ink.center().y(), 353 / 2, 4);
    }
}

TEST_P(RealCanvas, CardsCarryInkWhereTextWasDrawnInsideTheirFrames)
{
    const QImage front = cover.front.bitmap();
    const QRect frontInk = inkInside(front);
    ASSERT_FALSE(frontInk.isEmpty());
    EXPECT_GE(frontInk.top(), 135);
    // Each line is centred by its advance, and the ": " that ends the artist's line carries no
    // ink: the ink's middle can lie left of the card's by up to half of that advance, at the
    // size the lines were fitted to (a fixed allowance held at some sizes and not at others).
    const double noInk = cover.front.textWidth(": ") / 2.0;
    // If ": " advances 12 pixels, noInk is 6 and the centre may be off by 8, from 172 to 188.
    EXPECT_NEAR(frontInk.center().x(), 180, noInk + 2);

    const QImage back = cover.back.bitmap();
    const QRect backInk = inkInside(back);
    ASSERT_FALSE(backInk.isEmpty());
    EXPECT_GE(backInk.left(), 10);
    EXPECT_GE(backInk.top(), 5);
    EXPECT_LT(backInk.bottom(), 353 - 1);

    for (const QImage &card : {front, back}) {
        EXPECT_TRUE(isDark(card.pixel(0, 0)));
        EXPECT_TRUE(isDark(card.pixel(card.width() - 1, card.height() - 1)));
        // One pixel in from the corner must be light, which shows that the frame is a single pixel
        // thick there.
        EXPECT_FALSE(isDark(card.pixel(card.width() - 2, card.height() - 2)));
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, RealCanvas, ::testing::ValuesIn(inputs()), [](const auto &info) {
    std::string name = info.param.name;
    // GoogleTest does not accept spaces in test names, so "long texts" becomes "long_texts". The
    // names must also stay unique within inputs().
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(Image, RectangleFramesTheOutermostPixelsAndFillsWhite)
{
    Image image(10, 6);
    // Text goes down first, so a white inside afterwards proves that the rectangle painted over
    // it.
    image.textOut(0, 0, "XXXXXXXX");
    image.rectangle(0, 0, 10, 6);
    const QImage bitmap = image.bitmap();
    // The right and bottom bounds are exclusive: a height of 6 puts the lower frame line on row 5.
    for (int x = 0; x < 10; ++x) {
        EXPECT_TRUE(isDark(bitmap.pixel(x, 0)));
        EXPECT_TRUE(isDark(bitmap.pixel(x, 5)));
    }
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 9; ++x)
            EXPECT_FALSE(isDark(bitmap.pixel(x, y))) << x << "," << y;
}

TEST(Image, TextHeightIsTheCellAndTheSameForEveryText)
{
    Image image(100, 100);
    image.font().setName("arial");
    image.font().setSize(50);
    EXPECT_EQ(image.font().height(), 67);
    const int cell = image.textHeight("x");
    EXPECT_EQ(image.textHeight("Ág"), cell);
    EXPECT_GT(cell, 67); // ascent and descent together exceed the em
    // In integers 67 * 13 / 10 is 87, so the cell must be 68 to 86 high.
    EXPECT_LT(cell, 67 * 13 / 10);
    EXPECT_GT(image.textWidth("WW"), image.textWidth("W"));
}

namespace {

// A picture that shapes every text anew as it draws it, as pictures always did.
class ShapedEachTime : public Image
{
public:
    using Image::Image;

protected:
    // This answer is all that sets the class apart from Image, so differing pixels point to the
    // kept layout.
    bool drawsLaidOutText() const override { return false; }
};

} // namespace

// A picture keeps each text's layout from one redraw to the next: drawn from it, every text
// must come out as drawing it anew does, at every turn and ratio and in every script.
TEST(Image, TextDrawnFromItsKeptLayoutIsTheSameAsDrawnAnew)
{
    QStringList texts = {QStringLiteral("12. Song title number 12"),
                         QStringLiteral("Ünïcödé e\u0301 ﬁ office"),
                         QStringLiteral("emoji 😀 🎵 text"),
                         QStringLiteral("mixed שלום abc مرحبا 123"),
                         QStringLiteral("\u202eoverride abc"),
                         QStringLiteral("soft\u00adhyphen zw\u200dj\u200bx"),
                         QStringLiteral("tab\there, line\nfeed, st\u009cop, ctl\u0001\u007f"),
                         QStringLiteral("line\u2028and paragraph\u2029separators"),
                         QStringLiteral("  spaces around  "),
                         scripts::Undrawable};
    for (const scripts::Title &title : scripts::Titles)
        texts << title.text;
    struct Look
    {
        int height;
        int escapement;
        bool underline;
        qreal ratio;
    };
    const Look looks[] = {{9, 0, false, 1},   {13, 900, false, 1}, {13, -900, false, 2},
                          {11, 0, true, 1},   {30, 0, false, 2},   {70, 900, false, 1},
                          {12, 2700, true, 2}};
    for (const Look &look : looks) {
        // Twice, so the second draws from what the first kept.
        Image kept(300, 300, look.ratio);
        ShapedEachTime anew(300, 300, look.ratio);
        Image *const both[] = {&kept, &anew};
        FontRecord record;
        record.face = QStringLiteral("arial");
        record.height = look.height;
        record.escapement = record.orientation = look.escapement;
        record.underline = look.underline;
        // Both pictures get the same font once per look and then draw all the texts, so layouts
        // kept for earlier texts are present while later ones are drawn.
        for (Image *image : both)
            image->font().setHandle(FontHandle::create(record));
        for (const QString &text : texts) {
            for (int round = 0; round < 2; ++round) {
                for (Image *image : both) {
                    // Without clearing, each text would be drawn over the ones before it and could
                    // hide a difference.
                    image->fill(Qt::white);
                    image->textOut(150, 150, text);
                }
                EXPECT_EQ(kept.bitmap(), anew.bitmap())
                    << qPrintable(text) << ", " << look.height << " px, turned " << look.escapement
                    << ", underline " << look.underline << ", ratio " << look.ratio << ", round "
                    << round;
            }
        }
    }
}
