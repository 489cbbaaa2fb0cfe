// The fit loop on its own: where it stops, how far below a point it goes, and that a text
// that never fits still ends the loop.

#include "canvas/Font.h"
#include "layout/FitLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

struct FitCase
{
    const char *name;
    int pixelsPerInch;
    int startSize;                          // points
    int limit;                              // units
    std::function<int(int height)> measure; // of the text, by the font's em height in units
    int height;                             // em height in units when the loop ends
    int steps;
};

const FitCase Cases[] = {
    {"fits at once", 96, 20, 1000, [](int h) { return h; }, 27, 0},
    {"exactly at the limit takes a step", 96, 20, 27, [](int h) { return h; }, 25, 1},
    {"one under the limit takes none", 96, 20, 28, [](int h) { return h; }, 27, 0},
    {"steps a point at a time", 96, 50, 40, [](int h) { return h; }, 39, 21},
    // 1 point is 17 units at 1200 dpi; under it the loop goes a unit at a time.
    {"below a point on paper, by units", 1200, 2, 10, [](int h) { return h; }, 9, 9},
    {"a text that never fits ends at one unit", 1200, 20, 1,
     [](int) { return std::numeric_limits<int>::max(); }, 1, 19 + 16},
    {"on screen too", 96, 5, 1, [](int) { return std::numeric_limits<int>::max(); }, 1, 4},
};

class FitLoop : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitLoop, stopsStrictlyUnderTheLimitOrAtTheFloor)
{
    const FitCase &t = GetParam();
    Font font(t.pixelsPerInch);
    font.setSize(t.startSize);
    int measured = 0;
    int followed = 0;
    const int last = fitDown(
        font, t.limit,
        [&] {
            ++measured;
            return t.measure(font.height());
        },
        [&] { ++followed; });

    EXPECT_EQ(font.height(), t.height);
    EXPECT_EQ(followed, t.steps) << "the font that follows takes every step";
    EXPECT_EQ(measured, t.steps + 1) << "one measure, then one after each step";
    EXPECT_EQ(last, t.measure(font.height()));
    if (font.height() > 1) {
        EXPECT_LT(last, t.limit);
    }
}

// Stepping past the sizes a least measure rules out ends where measuring every size ends, with
// the same last measure and the same steps, whatever the least is as long as it stays under the
// measure: nothing known (0), half of it, or the measure itself. The sizes ruled out are not
// measured, so with the measure itself as least only the last size is.
TEST_P(FitLoop, steppingPastEndsAlikeAndMeasuresOnlyWhatIsNotRuledOut)
{
    const FitCase &t = GetParam();
    struct Least
    {
        const char *name;
        int (*of)(int measure);
    };
    const Least leasts[] = {
        {"nothing known", [](int) { return 0; }},
        {"half", [](int m) { return m / 2; }},
        {"the measure", [](int m) { return m; }},
    };
    for (const Least &least : leasts) {
        SCOPED_TRACE(least.name);
        Font font(t.pixelsPerInch);
        font.setSize(t.startSize);
        int measured = 0;
        int followed = 0;
        const int last = fitDownPast(
            font, t.limit, [&] { return least.of(t.measure(font.height())); },
            [&] {
                ++measured;
                return t.measure(font.height());
            },
            [&] { ++followed; });
        EXPECT_EQ(font.height(), t.height);
        EXPECT_EQ(followed, t.steps);
        EXPECT_EQ(last, t.measure(font.height()));
        if (std::string(least.name) == "nothing known") {
            EXPECT_EQ(measured, t.steps + 1);
        }
        if (std::string(least.name) == "the measure") {
            EXPECT_EQ(measured, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FitLoop, ::testing::ValuesIn(Cases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// A loop that starts from a measure taken before does not take it again.
TEST(FitLoopFrom, startsFromTheMeasureGiven)
{
    Font font;
    font.setSize(10);
    int measured = 0;
    fitDownFrom(
        100, font, 50,
        [&] {
            ++measured;
            return 0;
        },
        [] {});
    EXPECT_EQ(font.size(), 9);
    EXPECT_EQ(measured, 1);
}

} // namespace
