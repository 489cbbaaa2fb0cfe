/*
 * Checks where and at what size the cover's texts are drawn, by running the drawing on canvases
 * that record their calls. A test sets tracks, fields or made-up text metrics, calls drawLeft,
 * drawCenter or drawFrontAlone, then looks at the recorded calls and at module variables such as
 * LineHeight and TrackWidths. The order of runs matters, because drawCenter uses the artist and
 * title that drawLeft took from the fields. Records pile up until a canvas is cleared, so some
 * tests clear between runs.
 */
#include "CoverFixture.h"
#include "PictureFixture.h"
#include "canvas/MulDiv.h"
#include "cover/CoverModel.h"

#include <algorithm>
#include <functional>

namespace {

// Turns a pixel height at 96 to the inch into points at 72 to the inch: 67 pixels give 50.25, so
// 50.
int pointsOf(const FontRecord &font)
{
    return mulDiv(font.height, 72, 96);
}

// A metric that gives `atStart` at the start size and `below` at every smaller size, for
// one text (or every text when `text` is empty); other texts keep the default metric.
RecordingCanvas::Metric stepMetric(const QString &text, int startSize, int atStart, int below,
                                   RecordingCanvas::Metric otherwise)
{
    return [=](const QString &t, const FontRecord &font) {
        if (!text.isEmpty() && t != text)
            return otherwise(t, font);
        return pointsOf(font) >= startSize ? atStart : below;
    };
}

// Searches from the end, since a canvas that was not cleared still holds earlier runs. A text that
// was not drawn throws, which fails the test.
const Call &lastDrawn(const RecordingCanvas &canvas, const QString &text)
{
    const auto &calls = canvas.calls();
    const auto it = std::find_if(calls.rbegin(), calls.rend(), [&](const Call &c) {
        return c.kind == Kind::TextOut && c.text == text;
    });
    if (it == calls.rend())
        throw std::runtime_error("not drawn: " + text.toStdString());
    return *it;
}

} // namespace

using Preview = RecordedCover;

// Each fit steps while its measure is at or above its limit: a measure equal to the limit
// takes one step, one below it none.
TEST_F(Preview, MeasureAtItsLimitTakesAStep)
{
    // One fit under test: rig makes it measure the given value at the start size and one less
    // below it, and fitted finds a call drawn at the resulting size.
    struct Case
    {
        const char *fit;
        std::function<void(CoverRig &, int measure)> rig;
        std::function<const Call &(CoverRig &)> fitted;
        int startSize;
        int limit;
    };
    // With the artist line at 351 the first measure meets the limit, the size drops to 49, the
    // measure there is 350 and the fit ends; starting at 350 it stays at 50. The spine rows
    // measure the left canvas and read the right one, as both share one size. The spine width row
    // holds the height at 10, under its limit of 22, so that the width alone decides.
    const std::vector<Case> cases = {
        {"front artist line",
         [](CoverRig &c, int m) {
             c.front.setWidthMetric(stepMetric("Band: ", 50, m, m - 1, defaultWidth));
         },
         [](CoverRig &c) -> const Call & { return lastDrawn(c.front, "Band: "); }, 50, 351},
        {"front title line",
         [](CoverRig &c, int m) {
             c.front.setWidthMetric(stepMetric("Album", 50, m, m - 1, defaultWidth));
         },
         [](CoverRig &c) -> const Call & { return lastDrawn(c.front, "Album"); }, 50, 351},
        {"spine height",
         [](CoverRig &c, int m) {
             c.leftSpine.setHeightMetric(stepMetric({}, 20, m, m - 1, defaultHeight));
         },
         [](CoverRig &c) -> const Call & { return lastDrawn(c.rightSpine, "Band: Album"); }, 20,
         22},
        {"spine width",
         [](CoverRig &c, int m) {
             c.leftSpine.setHeightMetric([](const QString &, const FontRecord &) { return 10; });
             c.leftSpine.setWidthMetric(stepMetric("Band: Album", 20, m, m - 1, defaultWidth));
         },
         [](CoverRig &c) -> const Call & { return lastDrawn(c.rightSpine, "Band: Album"); }, 20,
         348},
        {"track block height",
         [](CoverRig &c, int m) {
             c.back.setHeightMetric(stepMetric({}, 50, m, m - 1, defaultHeight));
         },
         [](CoverRig &c) -> const Call & { return lastDrawn(c.back, "1. x"); }, 50, 349},
        {"widest track line",
         [](CoverRig &c, int m) {
             c.back.setWidthMetric(stepMetric("1. x", 50, m, m - 1, defaultWidth));
         },
         [](CoverRig &c) -> const Call & { return lastDrawn(c.back, "1. x"); }, 50, 370},
    };
    for (const Case &t : cases) {
        for (int offset : {0, -1}) {
            SCOPED_TRACE(std::string(t.fit) + (offset ? " under" : " at") + " its limit");
            // A new rig and reset variables keep one row's metric and sizes from reaching the
            // next.
            CoverRig cover;
            resetCoverState();
            cover.setTracks({"1. x"});
            t.rig(cover, t.limit + offset);
            cover.drawLeft();
            EXPECT_EQ(t.fitted(cover).size, offset == 0 ? t.startSize - 1 : t.startSize);
        }
    }
}

TEST_F(Preview, TracksStartAtTheTopLeftOneLineHeightApart)
{
    setTracks(numberedTracks({"x", "y"}));
    drawLeft();
    EXPECT_EQ(LineHeight, 80); // the cell of 67-pixel em at 50 points
    // Two lines of 80 stay under the block limit of 349, so the size takes no step.
    EXPECT_EQ(TrackBlockHeight, 160);
    const auto lines = drawn(back);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::pair(lines[0].x1, lines[0].y1), std::pair(10, 5));
    EXPECT_EQ(std::pair(lines[1].x1, lines[1].y1), std::pair(10, 5 + LineHeight));
    EXPECT_EQ(lines[1].text, "2. y");
}

TEST_F(Preview, FrontLinesAreCentredAndTheTitleSitsOneLineAndFivePixelsBelow)
{
    drawLeft();
    const auto lines = drawn(front);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Band: ");
    // Six characters of 33 pixels, half of the 67-pixel em rounded down, make 198, so the line
    // starts at 81. The space after the colon counts.
    EXPECT_EQ(std::pair(lines[0].x1, lines[0].y1), std::pair(180 - 198 / 2, 135));
    EXPECT_EQ(lines[1].text, "Album");
    EXPECT_EQ(FrontLineHeight, 80);
    EXPECT_EQ(std::pair(lines[1].x1, lines[1].y1), std::pair(180 - 165 / 2, 140 + FrontLineHeight));
}

TEST_F(Preview, TitleWiderThanTheArtistLowersTheOneFrontFont)
{
    // At 33 pixels a character this title is 1320 wide. It gets under 351 once a character is 8
    // pixels wide, which makes 320.
    titleField = QString(40, 'w');
    drawLeft();
    const auto lines = drawn(front);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size, lines[1].size);
    EXPECT_LT(lines[0].size, 50);
    EXPECT_LT(front.textWidth(titleField), 351);
}

TEST_F(Preview, SpinesEndAtOneSizeTurnedBothWaysAndCentredOnTheirHeight)
{
    drawLeft();
    const Call left = lastDrawn(leftSpine, "Band: Album");
    const Call right = lastDrawn(rightSpine, "Band: Album");
    // 20 points is a 32-pixel cell here; 13 points (17-pixel em, 20-pixel cell) is the first
    // under 22.
    EXPECT_EQ(left.size, 13);
    EXPECT_EQ(right.size, 13);
    EXPECT_EQ(left.font.face, "arial");
    EXPECT_EQ(right.font.face, "arial");
    EXPECT_EQ(left.font.escapement, 900);
    EXPECT_EQ(left.font.orientation, 900);
    EXPECT_EQ(right.font.escapement, -900);
    // Eleven characters of 8 pixels make 88, so the left text starts at 220 and the right at 132.
    // Escapement counts tenths of a degree anticlockwise: the left text runs up from below the
    // middle, the right one down from above it.
    const int w = 11 * (17 / 2);
    EXPECT_EQ(std::pair(left.x1, left.y1), std::pair(1, 176 + w / 2));
    EXPECT_EQ(std::pair(right.x1, right.y1), std::pair(21, 176 - w / 2));
    // Only the left spine is measured.
    EXPECT_TRUE(rightSpine.calls(Kind::TextWidth).empty());
    EXPECT_TRUE(rightSpine.calls(Kind::TextHeight).empty());
}

TEST_F(Preview, SecondRunStartsTheSpinesAgainFromAnUpright20PointArial)
{
    drawLeft();
    // The first run ended with turned text at 13 points. With its record cleared, the first
    // measure found below belongs to the second run.
    leftSpine.clear();
    rightSpine.clear();
    drawLeft();
    const auto measures = leftSpine.calls(Kind::TextHeight);
    ASSERT_FALSE(measures.empty());
    EXPECT_EQ(measures.front().size, 20);
    EXPECT_EQ(measures.front().font.face, "arial");
    EXPECT_EQ(measures.front().font.escapement, 0);
    EXPECT_EQ(lastDrawn(rightSpine, "Band: Album").size, 13);
}

TEST_F(Preview, ChosenFaceIsUsedOnBothCardsWhileTheSpinesStayArial)
{
    for (const QString &face : {QString(), QStringLiteral("Serif Face")}) {
        SCOPED_TRACE(face.toStdString());
        // Called by hand to begin again for the second face, so the face and tracks are set after
        // it.
        SetUp();
        front.clear();
        back.clear();
        FontName = face;
        setTracks({"1. x"});
        const QString expected = face.isEmpty() ? QStringLiteral("arial") : face;
        drawLeft();
        EXPECT_EQ(lastDrawn(back, "1. x").font.face, expected);
        EXPECT_EQ(lastDrawn(front, "Band: ").font.face, expected);
        EXPECT_EQ(lastDrawn(leftSpine, "Band: Album").font.face, "arial");
        drawCenter();
        EXPECT_EQ(lastDrawn(back, "1. x").font.face, expected);
        EXPECT_EQ(lastDrawn(front, "Album").font.face, expected);
    }
}

TEST_F(Preview, EqualWidestLinesTheFirstIsMeasuredAgain)
{
    setTracks({"1. ab", "2. cd"});
    // 400 is over the limit of 370 down to 45 points, so the fit goes from 50 to 44. Of two equal
    // widths the first line counts as the widest and is the one measured at each step.
    back.setWidthMetric(
        [](const QString &, const FontRecord &f) { return pointsOf(f) >= 45 ? 400 : 300; });
    drawLeft();
    int first = 0, second = 0;
    for (const Call &c : back.calls(Kind::TextWidth))
        (c.text == "1. ab" ? first : second)++;
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1 + 6); // the table, then once after each of the six steps
    EXPECT_EQ(WidestWidth, 300);
    EXPECT_EQ(TrackWidths[1], 400); // the table keeps the widths taken before the fit
}

TEST_F(Preview, CentredLinesArePlacedByTheirWidthsAtTheFittedSize)
{
    setTracks({"1. a", "2. b"});
    // The first line fits at 44 points, where it is 101 wide. Unlike a left run, the centred one
    // takes the table again after the fit, so TrackWidths[0] ends as 101 and not 500.
    back.setWidthMetric([](const QString &t, const FontRecord &f) {
        if (t == "1. a")
            return pointsOf(f) >= 45 ? 500 : 101;
        return 100;
    });
    drawCenter();
    const auto lines = drawn(back);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size, 44);
    EXPECT_EQ(lines[0].x1, 150); // 200 - 101 div 2
    EXPECT_EQ(lines[1].x1, 150); // 200 - 100 div 2
    EXPECT_EQ(TrackWidths[0], 101);
}

TEST_F(Preview, CentredRunTakesNothingFromTheFieldsAndLeavesTheSpinesAlone)
{
    setTracks({"1. x"});
    drawLeft();
    // Artist keeps what drawLeft took, so this change to the field must not show in the centred
    // run.
    artistField = "Changed";
    for (RecordingCanvas *canvas : {&back, &leftSpine, &rightSpine, &front})
        canvas->clear();
    drawCenter();
    EXPECT_EQ(Artist, "Band");
    EXPECT_EQ(drawn(front).at(0).text, "Band: ");
    EXPECT_TRUE(leftSpine.calls().empty());
    EXPECT_TRUE(rightSpine.calls().empty());
    // Back card first, each card cleared only after its fits.
    EXPECT_EQ(back.calls().front().kind, Kind::TextHeight);
    EXPECT_EQ(back.calls(Kind::Rectangle).size(), 1u);
    EXPECT_EQ(front.calls().back().kind, Kind::TextOut);
}

TEST_F(Preview, CentredBeforeAnyLeftRunDrawsAnEmptyArtistAndTitle)
{
    setTracks({"1. x"});
    // Artist and Title are still empty, and the front line is the artist followed by a colon and a
    // space, so those two characters remain.
    drawCenter();
    const auto lines = drawn(front);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, ": ");
    EXPECT_EQ(lines[0].y1, 135);
    EXPECT_EQ(lines[1].text, "");
}

// Centered is the cover's alignment as its owner holds it: Center sets it, Left clears it, and
// no redraw changes it.
TEST_F(Preview, CenteredFollowsTheCoverAndNoRedrawChangesIt)
{
    CoverModel model;
    setTracks({"1. x"});
    model.edit("Center", [](::Cover &cover) { cover.centered = true; });
    EXPECT_TRUE(Centered);
    // drawLeft runs with Centered true, and drawCenter below with it false, so a redraw that wrote
    // the flag would be caught.
    drawLeft();
    EXPECT_TRUE(Centered);
    model.edit("Align Left", [](::Cover &cover) { cover.centered = false; });
    EXPECT_FALSE(Centered);
    drawCenter();
    EXPECT_FALSE(Centered);
}

TEST_F(Preview, NoTracksDrawsEverythingButTheTrackLines)
{
    // A marker: with no tracks no line height is taken, so the run must leave this value alone,
    // while the block height and widest width become 0.
    LineHeight = 7;
    drawLeft();
    EXPECT_EQ(back.calls(Kind::Rectangle).size(), 1u);
    EXPECT_TRUE(drawn(back).empty());
    EXPECT_EQ(drawn(front).size(), 2u);
    EXPECT_EQ(drawn(leftSpine).size(), 1u);
    EXPECT_EQ(drawn(rightSpine).size(), 1u);
    EXPECT_EQ(TrackBlockHeight, 0);
    EXPECT_EQ(WidestWidth, 0);
    EXPECT_EQ(LineHeight, 7);

    back.clear();
    front.clear();
    drawCenter();
    EXPECT_EQ(back.calls(Kind::Rectangle).size(), 1u);
    EXPECT_TRUE(drawn(back).empty());
    EXPECT_EQ(drawn(front).size(), 2u);
}

TEST_F(Preview, LongListsGrowTheWidthTableInsteadOfWritingPastIt)
{
    QStringList texts;
    // Sixty lines must total less than 349, so a line may be at most 5 pixels high: 300 fits, 360
    // does not. The widest text sits at position 50, so the table has to be right that far down.
    for (int i = 0; i < 60; ++i)
        texts << QString(i == 50 ? 30 : 3, 'x');
    setTracks(numberedTracks(texts));
    drawLeft();
    ASSERT_GE(TrackWidths.size(), 60u);
    EXPECT_EQ(drawn(back).size(), 60u);
    EXPECT_EQ(WidestWidth, back.textWidth(tracks[50]));
    drawCenter();
    EXPECT_EQ(drawn(back).size(), 120u);
}

TEST_F(Preview, TextsThatNeverFitEndAtOnePoint)
{
    // Over the limit at whatever size, so the fits end at their lower bound of 1 point.
    const auto never = [](const QString &, const FontRecord &) { return 100000; };
    front.setWidthMetric(never);
    leftSpine.setWidthMetric(never);
    back.setHeightMetric(never);
    setTracks({"1. x"});
    drawLeft();
    EXPECT_EQ(lastDrawn(front, "Band: ").size, 1);
    EXPECT_EQ(lastDrawn(leftSpine, "Band: Album").size, 1);
    EXPECT_EQ(lastDrawn(rightSpine, "Band: Album").size, 1);
    EXPECT_EQ(lastDrawn(back, "1. x").size, 1);
}

TEST_F(Preview, AListShorterThanTrackCountIsAnIndexError)
{
    // List and count are set separately to make them disagree. Position 0 exists, so the first
    // failing one is 1.
    tracks = {"1. x"};
    TrackCount = 3;
    try {
        drawLeft();
        FAIL() << "no error";
    } catch (const ListIndexError &e) {
        EXPECT_EQ(e.message(), "List index out of bounds (1)");
    }
}

TEST_F(Preview, TextsAreCutToTheInsideOfTheirFrames)
{
    setTracks({"1. x"});
    drawLeft();
    drawCenter();
    for (const RecordingCanvas *card : {&back, &leftSpine, &rightSpine, &front}) {
        for (const Call &c : drawn(*card)) {
            // Stops before an empty clip is dereferenced. For a card 361 by 353 the box is 1, 1,
            // 360, 352.
            ASSERT_TRUE(c.clip.has_value()) << c.text.toStdString();
            EXPECT_EQ(*c.clip, (Canvas::Box{1, 1, card->width() - 1, card->height() - 1}));
        }
    }
}

// Every redraw of the front card shows the picture alone over the card's inside; without one,
// the artist and title as before. The spines and the back card do not change.
TEST_F(Preview, AFrontPictureIsTheFrontCardsOnlyContentOnEveryRedraw)
{
    setTracks({"1. x", "2. y"});
    drawLeft();
    // Copies taken before the clear, so they can still be compared after the next run.
    const auto spineText = drawn(leftSpine);
    const auto backLines = drawn(back);
    for (RecordingCanvas *card : {&back, &front, &leftSpine, &rightSpine})
        card->clear();

    picture = pictures::picture(pictures::quadrants({30, 20}));
    const auto frontPictures = [&] {
        const auto all = front.calls(Kind::Picture);
        EXPECT_EQ(all.size(), 1u);
        EXPECT_TRUE(drawn(front).empty());
        EXPECT_EQ(front.calls().front().kind, Kind::Rectangle) << "the card is cleared first";
        return all.empty() ? Call{} : all.front();
    };

    drawLeft();
    const Call shown = frontPictures();
    EXPECT_EQ((std::array{shown.x1, shown.y1, shown.x2, shown.y2}), (std::array{0, 0, 361, 353}));
    EXPECT_EQ(shown.picture, QSize(30, 20));
    ASSERT_EQ(drawn(leftSpine).size(), spineText.size());
    EXPECT_EQ(drawn(leftSpine)[0].x1, spineText[0].x1);
    ASSERT_EQ(drawn(back).size(), backLines.size());

    front.clear();
    drawCenter();
    frontPictures();

    front.clear();
    drawFrontAlone();
    frontPictures();

    front.clear();
    // Without the picture the texts return, and the artist is still the one the last drawLeft
    // took.
    picture.reset();
    drawFrontAlone();
    EXPECT_TRUE(front.calls(Kind::Picture).empty());
    EXPECT_EQ(drawn(front).size(), 2u);
    EXPECT_EQ(drawn(front)[0].text, "Band: ");
}
