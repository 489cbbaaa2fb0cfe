// The fit that steps past sizes ruled out against the one that measures every size: the same
// size, the same last measure and the same steps, on every canvas a cover is drawn on, in the
// faces a cover picks and the ones other scripts fall back to, for short and long texts in every
// script the installed faces draw, into boxes from a few units to wider than any text.

#include "FitOracle.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

namespace {

const QStringList Faces = {
    "MS Sans Serif", "arial", "Liberation Serif", "Liberation Mono", "Noto Sans CJK JP", "Symbola",
};

// One text of each script, then each in lines of the lengths covers have.
QStringList texts()
{
    const QStringList scripts = {
        "Morning Song",
        "Ünïcödé Çafé Ñandú",
        "Πρωινό τραγούδι",
        "Утренняя песня",
        "שיר הבוקר",
        "أغنية الصباح",
        "सुबह का गीत",
        "เพลงยามเช้า",
        "朝の歌を歌う",
        "아침의 노래",
        "Ἀρχὴ ﬁne ﬂow Ω",
        "\U0001F3B5 \U0001F3B8 \U0001F941",
        "11. Love (أغنية) 2 朝 \U0001F3B5",
        "W",
        "iiiiiiiiii",
    };
    QStringList all;
    for (const QString &text : scripts)
        for (const int times : {1, 12})
            all << text.repeated(times);
    return all;
}

constexpr int LargestSize = 72; // points: over every start size a piece has

class FitOracle : public ::testing::TestWithParam<oracle::Target>
{
};

// The fit that steps past a size only skips measures it would have found at or over the limit,
// so it ends where the fit measuring every size ends as long as the least measures never exceed
// the real ones. That is checked at every size a fit can reach, from 72 points down to the
// smallest step, for every face and text: one measure at each size covers every start size and
// every limit at once.
TEST_P(FitOracle, leastMeasuresNeverExceedTheRealOnes)
{
    const oracle::Target &target = GetParam();
    oracle::TargetCanvas on(target);
    Canvas &canvas = on.canvas();
    const QStringList all = texts();
    int measures = 0;
    int over = 0;
    for (const QString &face : Faces) {
        ASSERT_TRUE(face.startsWith("MS ") || face == "arial" || QFontDatabase::hasFamily(face))
            << qPrintable(face) << " is not installed";
        Font &font = canvas.font();
        font.setName(face);
        font.setSize(LargestSize);
        do {
            const auto check = [&](int least, int real, const QString &what) {
                ++measures;
                if (least == 0 || least <= real) // 0 rules nothing out
                    return;
                if (++over <= 10)
                    ADD_FAILURE() << qPrintable(face) << ", em height " << font.height() << ", "
                                  << qPrintable(what) << ": least " << least << " over " << real;
            };
            check(canvas.leastTextHeight(), canvas.textHeight(all.first()), "height");
            for (const QString &text : all)
                check(canvas.leastTextWidth(text), canvas.textWidth(text), "\"" + text + "\"");
        } while (fitStep(font));
    }
    EXPECT_EQ(over, 0) << "of " << measures << " measures";
    std::printf("%s: %d measures, %d over\n", target.name, measures, over);
}

// And the two loops side by side, starts and limits as the pieces have them.
TEST_P(FitOracle, stepsPastEndWhereMeasuringEverySizeEnds)
{
    const oracle::Target &target = GetParam();
    oracle::TargetCanvas on(target);
    Canvas &canvas = on.canvas();
    const QStringList all = texts();
    int fits = 0;
    int differences = 0;
    for (const QString &face : {Faces[0], Faces[4]}) {
        for (const int start : {50, 20}) {
            for (const int limit : {1, 20, 130, 900}) {
                const auto compare = [&](const QString &text, oracle::Measure what) {
                    ++fits;
                    const oracle::FitEnd measured =
                        oracle::fit(canvas, face, text, start, limit, what, false);
                    const oracle::FitEnd past =
                        oracle::fit(canvas, face, text, start, limit, what, true);
                    if (measured == past)
                        return;
                    if (++differences <= 10)
                        ADD_FAILURE()
                            << qPrintable(face) << ", " << start << " pt, limit " << limit << ", "
                            << (what == oracle::Measure::Width ? "width" : "height") << " of \""
                            << qPrintable(text) << "\": every size ends at " << measured.height
                            << " (" << measured.measure << ", " << measured.steps
                            << " steps), stepping past at " << past.height << " (" << past.measure
                            << ", " << past.steps << " steps)";
                };
                compare(all.first(), oracle::Measure::Height);
                for (qsizetype i = 0; i < all.size(); i += 5)
                    compare(all[i], oracle::Measure::Width);
            }
        }
    }
    EXPECT_EQ(differences, 0) << "of " << fits << " fits";
    std::printf("%s: %d fits, %d differences\n", target.name, fits, differences);
}

INSTANTIATE_TEST_SUITE_P(Targets, FitOracle, ::testing::ValuesIn(oracle::Targets),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
