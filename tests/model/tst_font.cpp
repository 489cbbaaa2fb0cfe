/*
 * Checks how a font keeps point size and em height in step while its size, resolution, face and
 * turn change. Heights come from mulDiv as size times pixels per inch over 72, rounded, and the
 * size must come back unchanged from that rounded height. Naming a face or setting a size also
 * sets the turn to zero, so a turn has to be applied after both or carried over through a handle.
 */
#include "canvas/Font.h"
#include "canvas/MulDiv.h"

#include <gtest/gtest.h>
#include <vector>

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case
    {
        int a, b, c, expected;
    };
    // 50 points at 96 ppi is 66.67 and gives 67; back again, 67 * 72 / 96 is 50.25 and gives 50.
    // Halves follow the sign of the quotient: -3 / 2 gives -2, and 1 / -2 gives -1.
    for (const Case &t :
         {Case{50, 96, 72, 67}, Case{3, 1, 2, 2}, Case{-3, 1, 2, -2}, Case{67, 72, 96, 50},
          Case{50, 600, 72, 417}, Case{50, 300, 72, 208}, Case{1, 1, -2, -1}, Case{7, 0, 3, 0}})
        EXPECT_EQ(mulDiv(t.a, t.b, t.c), t.expected) << t.a << "*" << t.b << "/" << t.c;
}

TEST(Font, SizeRoundTripsThroughTheHeightAtEveryResolution)
{
    for (int ppi : {72, 96, 300, 600, 1200}) {
        Font font(ppi);
        for (int size = 1; size <= 72; ++size) {
            font.setSize(size);
            EXPECT_EQ(font.height(), mulDiv(size, ppi, 72));
            EXPECT_EQ(font.size(), size) << ppi << " dpi";
        }
    }
}

TEST(Font, NewFontIsTheDefaultFaceAt8Points)
{
    const Font font;
    EXPECT_EQ(font.name(), Font::DefaultFace);
    EXPECT_EQ(font.size(), 8);
    // 8 * 96 / 72 is 10.67, so the height is 11 at 96 ppi.
    EXPECT_EQ(font.height(), 11);
}

TEST(Font, EmptyFaceChangesNothingNotEvenTheTurn)
{
    Font font;
    font.setName("arial");
    turnFont(font, 900);
    font.setName(QString());
    EXPECT_EQ(font.name(), "arial");
    EXPECT_EQ(font.record().escapement, 900);
}

TEST(Font, FaceOrSizeMakeATurnedFontUprightAgain)
{
    for (bool bySize : {false, true}) {
        Font font;
        turnFont(font, -900);
        EXPECT_EQ(font.record().escapement, -900);
        EXPECT_EQ(font.record().orientation, -900);
        if (bySize)
            font.setSize(12);
        else
            font.setName("serif");
        EXPECT_EQ(font.record().escapement, 0);
        EXPECT_EQ(font.record().orientation, 0);
    }
}

TEST(Font, HandleReadsBackTheRecordAndCopiesCarryTheTurn)
{
    Font font;
    font.setName("arial");
    font.setSize(20);
    FontRecord record = font.handle().record();
    EXPECT_EQ(record.face, "arial");
    EXPECT_EQ(record.height, 27);
    EXPECT_EQ(record.escapement, 0);

    record.escapement = record.orientation = 900;
    Font temporary;
    temporary.setHandle(FontHandle::create(record));
    font = temporary;
    EXPECT_EQ(font.record(), record);
    EXPECT_EQ(font.size(), 20);
}

TEST(Font, RebasingOnAnotherResolutionKeepsThePoints)
{
    Font font;
    font.setSize(50);
    font.setPixelsPerInch(600);
    EXPECT_EQ(font.size(), 50);
    EXPECT_EQ(font.height(), 417);
}

TEST(Font, StepLowersByOnePointFromTheCurrentSize)
{
    Font font;
    font.setSize(50);
    stepDown(font);
    EXPECT_EQ(font.size(), 49);
    EXPECT_EQ(font.height(), 65);
}

// A fit steps by points down to 1 point, then by units of em height down to 1 unit; on
// screen 1 point is already 1 pixel, so nothing finer happens there.
TEST(Font, FitStepGoesByPointsThenByUnitsOfHeight)
{
    struct Case
    {
        int ppi;
        std::vector<int> heights;
    };
    // 2 points at 300 ppi is 8 units and 1 point is 4, then come 3, 2 and 1. At 1200 ppi the point
    // step goes from 33 to 17, and at 96 ppi 1 point is 1.33, already 1 unit, so the fit ends
    // there.
    for (const Case &t :
         {Case{96, {3, 1}}, Case{300, {8, 4, 3, 2, 1}},
          Case{1200, {33, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}}}) {
        Font font(t.ppi);
        font.setSize(2);
        turnFont(font, 900);
        std::vector<int> heights{font.height()};
        while (fitStep(font))
            heights.push_back(font.height());
        EXPECT_EQ(heights, t.heights) << t.ppi << " ppi";
        EXPECT_EQ(font.record().escapement, 0) << "a step makes the font upright";
    }
}
