// A printer's adjustment: the values and their ranges, the check that the paper holds the
// sheet, what the adjustment does to the drawing steps, the test page, and the kept values.

#include "CoverFixture.h"
#include "RecordingPrinter.h"
#include "layout/CoverSheet.h"
#include "layout/DiscSheet.h"
#include "layout/TestPage.h"
#include "page/PaperRoom.h"
#include "printer/StoredAdjustment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Qt's usual margins, as a PDF without a printer has them.
QPageLayout paper(QPageSize::PageSizeId id, double marginMm = 25.4 / 72 * 10)
{
    // The default margin of 10 points is 25.4 / 72 * 10 = 3.53 mm, which leaves 202.9 mm across on
    // A4.
    return QPageLayout(QPageSize(id), QPageLayout::Portrait,
                       QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

const Cover TwoTracks{.lines = {"1. One", "2. Two"}, .artist = "Band", .title = "Album"};

// Every drawing step's place in printer dots: frames by both corners, texts by their origin.
std::vector<QPoint> stepsInDots(RecordingPrinter &printer)
{
    // The dots keep the drawing order, so the lists of two prints can be compared index by index.
    // Circles and other kinds of call are passed over.
    std::vector<QPoint> dots;
    for (const Call &c : printer.page().calls()) {
        if (c.kind == Kind::Rectangle) {
            dots.push_back(printer.mapping().toDevice(c.x1, c.y1));
            dots.push_back(printer.mapping().toDevice(c.x2, c.y2));
        } else if (c.kind == Kind::TextOut) {
            dots.push_back(printer.mapping().toDevice(c.x1, c.y1));
        }
    }
    return dots;
}

std::vector<Call> pageUnitCalls(RecordingPrinter &printer)
{
    // These coordinates are as the drawing code gave them, before the mapping to dots, so an
    // adjustment must not show in them.
    return printer.page().calls();
}

// Compares the kind, place, text and font of two recordings in order. The pen width and the clip
// are not compared, so a difference in those alone goes unnoticed.
bool sameCalls(const std::vector<Call> &a, const std::vector<Call> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 ||
            a[i].x2 != b[i].x2 || a[i].y2 != b[i].y2 || a[i].text != b[i].text ||
            a[i].font != b[i].font)
            return false;
    return true;
}

} // namespace

TEST(AdjustmentValues, OutOfRangeIsRefusedOnceOnItsStep)
{
    struct Case
    {
        PrinterAdjustment adjustment;
        bool valid;
    };
    // Neither NaN nor infinity is changed by rounding to a step, so the check itself has to refuse
    // them.
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // The values just past a bound show which way the rounding goes. 94.976 is 1899.52 steps of
    // 0.05, rounds to 1900 and gives 95.0; 94.97 is 1899.4 steps, rounds to 1899 and gives 94.95,
    // which is refused. In the same way 105.03 becomes 105.05 and -10.06 becomes -10.1.
    const Case cases[] = {
        {{}, true},
        {{-10.0, 10.0, 95.0, 105.0}, true},
        {{-10.04, 10.04, 94.976, 105.024}, true}, // on their steps: -10.0, 10.0, 95.0, 105.0
        {{10.1, 0, 100, 100}, false},
        {{0, -10.06, 100, 100}, false},
        {{0, 0, 94.97, 100}, false},
        {{0, 0, 100, 105.03}, false},
        {{nan, 0, 100, 100}, false},
        {{0, 0, inf, 100}, false},
        // A disc's centre: both figures or neither, on the paper's side of 400 mm.
        {{0, 0, 100, 100, 108.5, 62.0}, true},
        {{0, 0, 100, 100, 400.04, 0.04}, false}, // on its step: 400.0, 0.0
        {{0, 0, 100, 100, 105.0, 0}, false},
        {{0, 0, 100, 100, 400.1, 80}, false},
        {{0, 0, 100, 100, -1, 80}, false},
        {{0, 0, 100, 100, nan, 80}, false},
    };
    for (const Case &t : cases) {
        // Stepped first, as the check alone would refuse 10.04.
        const PrinterAdjustment a = onSteps(t.adjustment);
        SCOPED_TRACE(QString("%1 %2 %3 %4")
                         .arg(a.offsetX)
                         .arg(a.offsetY)
                         .arg(a.scaleX)
                         .arg(a.scaleY)
                         .toStdString());
        EXPECT_EQ(adjustmentFault(a).isEmpty(), t.valid) << adjustmentFault(a).toStdString();
    }
    // These go to the check without stepping. The bounds in the messages pass through formatMm and
    // formatScale, hence one decimal for millimetres and two for percent.
    EXPECT_EQ(adjustmentFault({11, 0, 100, 100}), "An offset must be from -10.0 to 10.0 mm.");
    EXPECT_EQ(adjustmentFault({0, 0, 90, 100}), "A scale must be from 95.00 to 105.00 %.");
    // 0 and 80 are both in range, so this gets past the range check and fails on the missing half.
    EXPECT_EQ(adjustmentFault({0, 0, 100, 100, 0, 80}),
              "A disc's centre needs both figures, or neither.");
    EXPECT_EQ(adjustmentFault({0, 0, 100, 100, 500, 80}),
              "A disc's centre must be from 0.0 to 400.0 mm.");
}

TEST(AdjustmentValues, PairsAreTwoNumbersSplitByAComma)
{
    using Pair = std::optional<std::pair<double, double>>;
    // Blanks around a number are trimmed, but other text after it is not accepted, so "2,5 mm"
    // fails on its second part. "2;3" has no comma and stays one part, while 1e400 is too large
    // for a double.
    const std::pair<const char *, Pair> cases[] = {
        {"2,3", std::pair{2.0, 3.0}},
        {" -1.5 , 0.25", std::pair{-1.5, 0.25}},
        {"101,99", std::pair{101.0, 99.0}},
        {"2", std::nullopt},
        {"2,3,4", std::nullopt},
        {"2;3", std::nullopt},
        {"a,b", std::nullopt},
        {",", std::nullopt},
        {"", std::nullopt},
        {"2,5 mm", std::nullopt},
        {"nan,1", std::nullopt},
        {"1e400,1", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(parseNumberPair(text), expected) << text;
}

// The sheet needs 164.6 x 247.5 mm from the printable corner; with 10 pt margins A4 and
// Letter hold it, A5 and A6 do not, and an adjustment can push it over any edge.
TEST(PaperRoom, TheSheetMustFitThePrintableAreaWithItsAdjustment)
{
    struct Case
    {
        const char *name;
        QPageLayout paper;
        PrinterAdjustment adjustment;
        QString refusal; // empty: printed
    };
    // At 105 % and 10 mm the sheet needs 164.6 * 1.05 + 10 = 182.8 mm across and 247.5 * 1.05 + 10
    // = 269.9 mm down. Letter with 3.53 mm margins leaves 272.3 mm and holds it; with 6 mm margins
    // it leaves 267.4 mm and does not.
    const PrinterAdjustment largest{10, 10, 105, 105};
    // The cover's top lies 10.0 mm below the printable corner. At 95 % that is 9.5 mm, and the
    // offset of -10 mm takes it to -0.5 mm, the distance named in the refusal.
    const PrinterAdjustment overTop{0, -10, 95, 95};
    // The expected messages round the need up and the room down, so a sheet that misses by a
    // fraction does not seem to fit: 164.6 mm is told as 165, and the 140.9 mm that A5 leaves as
    // 140.
    const Case cases[] = {
        {"A4", paper(QPageSize::A4), {}, {}},
        {"A4, largest", paper(QPageSize::A4), largest, {}},
        {"A4, over the top", paper(QPageSize::A4), overTop,
         "The printer adjustment moves the cover 0.5 mm past the top edge of what A4 paper "
         "leaves for printing."},
        {"Letter", paper(QPageSize::Letter), {}, {}},
        {"Letter, largest", paper(QPageSize::Letter), largest, {}},
        {"Letter, 6 mm margins, largest", paper(QPageSize::Letter, 6), largest,
         "The cover needs 183 × 270 mm; Letter paper leaves 203 × 267 mm."},
        {"A5",
         paper(QPageSize::A5),
         {},
         "The cover needs 165 × 248 mm; A5 paper leaves 140 × 202 mm."},
        {"A5, moved",
         paper(QPageSize::A5),
         {2, 3, 100, 100},
         "The cover needs 167 × 251 mm; A5 paper leaves 140 × 202 mm."},
        {"A6",
         paper(QPageSize::A6),
         {},
         "The cover needs 165 × 248 mm; A6 paper leaves 97 × 140 mm."},
        {"A6, shrunk",
         paper(QPageSize::A6),
         {0, 0, 95, 95},
         "The cover needs 157 × 236 mm; A6 paper leaves 97 × 140 mm."},
        // A4 on a printer with wide margins: 210 - 2 x 25 leaves 160 mm across.
        {"A4, 25 mm margins",
         paper(QPageSize::A4, 25),
         {},
         "The cover needs 165 × 248 mm; A4 paper leaves 160 × 247 mm."},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        RecordingPrinter printer;
        printer.setPaper(t.paper);
        printer.setAdjustment(t.adjustment);
        // Stays empty when nothing is thrown, which is what a case without a refusal expects.
        QString refused;
        try {
            printCoverSheet(printer, TwoTracks);
        } catch (const PrinterError &error) {
            refused = error.message();
        }
        EXPECT_EQ(refused, t.refusal);
        if (!t.refusal.isEmpty()) {
            EXPECT_TRUE(printer.page().calls().empty()) << "nothing drawn";
            // The refusal comes after the document has been opened and the page units set, so the
            // job has to be aborted rather than ended.
            EXPECT_EQ(printer.log(), QStringList({"beginDoc", "setPageUnits", "abortDoc"}));
        }
        // Holds for printed and refused cases alike: neither may leave a document open.
        EXPECT_FALSE(printer.printing());
    }
}

TEST(PaperRoom, PapersAreNamedAsPeopleNameThem)
{
    EXPECT_EQ(paperName(QPageSize(QPageSize::Letter)), "Letter");
    EXPECT_EQ(paperName(QPageSize(QPageSize::AnsiA)), "Letter"); // as CUPS drivers list it
    // 148.52 x 209.9 mm is not quite A5's 148 x 210 mm; the fuzzy match lets such a size still
    // find its name.
    EXPECT_EQ(paperName(QPageSize(QSizeF(148.52, 209.9), QPageSize::Millimeter, {},
                                  QPageSize::FuzzyMatch)),
              "A5");
    // A size that matches no known paper is named by its measures.
    EXPECT_EQ(paperName(QPageSize(QSizeF(100, 150), QPageSize::Millimeter)), "100 × 150 mm");
}

// Text is measured before the adjustment, so the layout in page units stays as it is; every
// step then moves by the same whole number of dots, and the scale stretches the strip.
TEST(AdjustedSteps, AnOffsetMovesEveryStepAndAScaleStretchesTheStrip)
{
    struct Case
    {
        int dpi;
        QPoint shift; // dots for +1.0 mm
    };
    // One millimetre is dpi / 25.4 dots: 11.81 at 300 dpi, 23.62 at 600 and 47.24 at 1200, rounded
    // to 12, 24 and 47.
    for (const Case &t : {Case{300, {12, 12}}, Case{600, {24, 24}}, Case{1200, {47, 47}}}) {
        SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
        RecordingPrinter plain(t.dpi);
        printCoverSheet(plain, TwoTracks);
        const std::vector<QPoint> before = stepsInDots(plain);

        RecordingPrinter moved(t.dpi);
        moved.setAdjustment({1.0, 1.0, 100, 100});
        printCoverSheet(moved, TwoTracks);
        // The adjustment belongs to the mapping from page units to dots, so the recorded page is
        // the same with and without it.
        EXPECT_TRUE(sameCalls(pageUnitCalls(plain), pageUnitCalls(moved)));
        const std::vector<QPoint> after = stepsInDots(moved);
        ASSERT_EQ(after.size(), before.size());
        // The match is exact, without a tolerance. If the shift of 11.81 dots were added to each
        // point before rounding, some steps would move 11 dots and others 12, and gaps between
        // them would change.
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i] - before[i], t.shift) << "step " << i;

        RecordingPrinter scaled(t.dpi);
        scaled.setAdjustment({0, 0, 101, 101});
        printCoverSheet(scaled, TwoTracks);
        EXPECT_TRUE(sameCalls(pageUnitCalls(plain), pageUnitCalls(scaled)));
        const double mmPerDot = 25.4 / t.dpi;
        // Measures the strip between two opposite corners after the mapping. In page units of 0.1
        // mm it is 1646 - 136 = 1510 wide and 1280 - 100 = 1180 high, so 151.0 x 118.0 mm, and one
        // percent more adds 1.51 mm and 1.18 mm.
        const auto stripMm = [&](RecordingPrinter &p) {
            const QPoint topLeft = p.mapping().toDevice(136, -100);
            const QPoint bottomRight = p.mapping().toDevice(1646, -1280);
            return QSizeF((bottomRight.x() - topLeft.x()) * mmPerDot,
                          (bottomRight.y() - topLeft.y()) * mmPerDot);
        };
        EXPECT_NEAR(stripMm(plain).width(), 151.0, mmPerDot);
        // Each width comes from two corners rounded to whole dots and can be off by one dot, so
        // the difference of two widths can be off by two.
        EXPECT_NEAR(stripMm(scaled).width() - stripMm(plain).width(), 1.51, 2 * mmPerDot);
        EXPECT_NEAR(stripMm(scaled).height() - stripMm(plain).height(), 1.18, 2 * mmPerDot);
    }
}

namespace {

// The test page's solid bars, by their size in page units.
std::vector<Call> bars(RecordingPrinter &printer)
{
    std::vector<Call> out;
    // The pen width tells the bars from rectangles drawn with a pen of 1, such as thin frames.
    for (const Call &c : printer.page().calls(Kind::Rectangle))
        if (c.penWidth > 1)
            out.push_back(c);
    return out;
}

QString drawnText(RecordingPrinter &printer)
{
    // Joined with blanks, so that a sentence spread over several text calls can be looked for in
    // one piece.
    QStringList texts;
    for (const Call &c : printer.page().calls(Kind::TextOut))
        texts << c.text;
    return texts.join(u' ');
}

} // namespace

TEST(TestPage, TwoLinesOfExactly100mmThroughTheAdjustment)
{
    for (int dpi : {300, 600, 1200}) {
        // 100 % checks the drawing itself, and 101 % that the scale reaches the lines, since a
        // user measures them to find the printer's own error.
        for (const double scale : {100.0, 101.0}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi at " + std::to_string(scale) + " %");
            RecordingPrinter printer(dpi);
            printer.setAdjustment({0, 0, scale, scale});
            printTestPage(printer);
            // Takes the length in dots through the mapping and turns it back into millimetres, as
            // a ruler on the paper would find it.
            const auto lengthMm = [&](const Call &c, bool across) {
                const QPoint a = printer.mapping().toDevice(c.x1, c.y1);
                const QPoint b = printer.mapping().toDevice(c.x2, c.y2);
                return std::abs(across ? b.x() - a.x() : b.y() - a.y()) * 25.4 / dpi;
            };
            int across = 0;
            int down = 0;
            for (const Call &bar : bars(printer)) {
                // 1000 page units are 100 mm. y falls towards the foot of the page, so a bar's
                // height is y1 - y2. Bars of other lengths are passed over.
                if (bar.x2 - bar.x1 == 1000) {
                    ++across;
                    // A line of 100 mm at 101 % is 101 mm long, so the scale's figure is also the
                    // length expected, to within one dot.
                    EXPECT_NEAR(lengthMm(bar, true), scale, 25.4 / dpi);
                } else if (bar.y1 - bar.y2 == 1000) {
                    ++down;
                    EXPECT_NEAR(lengthMm(bar, false), scale, 25.4 / dpi);
                }
            }
            // Without these counts the test would pass on a page that has neither line.
            EXPECT_EQ(across, 1);
            EXPECT_EQ(down, 1);
        }
    }
}

TEST(TestPage, SaysWhereTheCornerGoesAndWhatToMeasureInsideTheCover)
{
    RecordingPrinter printer;
    printer.setPaper(paper(QPageSize::Letter, 4.2));
    printer.setAdjustment({1.5, -0.5, 100.5, 99.95});
    printTestPage(printer);
    EXPECT_EQ(printer.log(), QStringList({"beginDoc", "setPageUnits", "endDoc"}));

    const QString text = drawnText(printer);
    // The corner lies 13.6 mm and 10.0 mm from the printable corner, so with margins of 4.2 mm it
    // should be at 17.8 mm and 14.2 mm. The offset and scale set above do not enter into these
    // figures: they say where the corner belongs, not where this adjustment puts it.
    EXPECT_TRUE(text.contains("should lie 17.8 mm from the paper's left edge and 14.2 mm from its "
                              "top edge."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Measure the two lines marked 100 mm")) << text.toStdString();
    // The offset is printed with its sign, plus included, so that its direction can be read off
    // the page.
    EXPECT_TRUE(text.contains("offset of +1.5 mm across and -0.5 mm down, and a scale of "
                              "100.50 % across and 99.95 % down."))
        << text.toStdString();

    // The paper check's box holds everything: the frames, the bars and every text's clip.
    const Canvas::Box extent{136, -100, 1646, -2475};
    // The vertical comparisons are turned round because y is negative below the printable corner:
    // the top is -100 and the foot -2475.
    const auto inside = [&](int x, int y) {
        return x >= extent.x1 && x <= extent.x2 && y <= extent.y1 && y >= extent.y2;
    };
    const auto frames = printer.page().calls(Kind::Rectangle);
    // Makes sure that the loop below has something to check.
    ASSERT_GE(frames.size(), 4u);
    for (const Call &c : frames)
        EXPECT_TRUE(inside(c.x1, c.y1) && inside(c.x2, c.y2));
    for (const Call &c : printer.page().calls(Kind::TextOut)) {
        // Asserted before the next line reads the clip, which would be undefined for a text
        // without one.
        ASSERT_TRUE(c.clip.has_value()) << c.text.toStdString();
        EXPECT_TRUE(inside(c.clip->x1, c.clip->y1) && inside(c.clip->x2, c.clip->y2));
    }
}

TEST(TestPage, RefusedLikeTheCoverWherePaperIsShort)
{
    RecordingPrinter printer;
    printer.setPaper(paper(QPageSize::A5));
    try {
        printTestPage(printer);
        FAIL() << "printed on A5";
    } catch (const PrinterError &error) {
        // The message speaks of the cover here too: the test page is held to the cover's room, so
        // a paper that takes the one takes the other.
        EXPECT_EQ(error.message(), "The cover needs 165 × 248 mm; A5 paper leaves 140 × 202 mm.");
    }
    EXPECT_FALSE(printer.printing());
}

TEST(TestPage, DrawsTheDiscsCirclesAndCrossWhereTheyKeepClearOfTheMarks)
{
    struct Case
    {
        const char *name;
        QPageLayout paper;
        DiscLabel disc;
        std::optional<CornerPlace> drawn; // mm from the paper's corner
    };
    const DiscLabel sheet;
    // Disc sizes and centres are in 0.1 mm and the sizes are diameters: a disc of 118 mm with a
    // hole of 22 mm, its centre 110 mm from the left and 75 mm from the top of the paper.
    const DiscLabel tray{.outer = 1180, .inner = 220, .centreX = 1100, .centreY = 750};
    DiscLabel overLine = sheet;
    overLine.centreY = 1500;
    DiscLabel offPaper = tray;
    // The centre itself is still on A4, but the disc reaches 190 + 59 = 249 mm across a paper of
    // 210 mm.
    offPaper.centreX = 1900;
    const DiscLabel widest{.outer = 1200, .inner = 150};
    const Case cases[] = {
        {"label sheet, its own centre", paper(QPageSize::A4), sheet, CornerPlace{105.0, 80.0}},
        {"printable disc, its own centre", paper(QPageSize::A4), tray, CornerPlace{110.0, 75.0}},
        {"over the line across: the default centre", paper(QPageSize::A4), overLine,
         CornerPlace{105.0, 80.0}},
        {"off the paper: the default centre", paper(QPageSize::A4), offPaper,
         CornerPlace{105.0, 80.0}},
        {"Letter", paper(QPageSize::Letter, 4.2), widest, CornerPlace{105.0, 80.0}},
        // Without margins the widest ring reaches the line across even at the default.
        {"nowhere", paper(QPageSize::A4, 0), widest, std::nullopt},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        // The place is asked for directly as well as drawn below, so that the answer and the page
        // can be held against each other.
        const std::optional<CornerPlace> drawn = testPageDiscCentre(t.paper, t.disc, {});
        // An assertion, because the lines below read both values once the case is known to have a
        // centre.
        ASSERT_EQ(drawn.has_value(), t.drawn.has_value());

        RecordingPrinter printer;
        printer.setPaper(t.paper);
        printTestPage(printer, t.disc);
        const auto circles = printer.page().calls(Kind::Circle);
        const QString text = drawnText(printer);
        if (!t.drawn) {
            // With no room for the disc its circles are left out, and so are the words that would
            // send the user to measure it.
            EXPECT_TRUE(circles.empty());
            EXPECT_FALSE(text.contains("disc's centre"));
            continue;
        }
        // On the label's centre to the printer's dot, as the dialog expects it.
        EXPECT_NEAR(drawn->left, t.drawn->left, 0.05);
        EXPECT_NEAR(drawn->top, t.drawn->top, 0.05);
        const double margin = t.paper.margins(QPageLayout::Millimeter).left();
        // Back from the paper's corner in millimetres to page units from the printable corner:
        // 105.0 mm less 3.53 mm is 101.47 mm, or 1015 units. The vertical figure is negated since
        // y falls down the page.
        const int cx = int(std::lround((drawn->left - margin) * 10));
        const int cy = -int(std::lround((drawn->top - margin) * 10));

        // Each circle's line on the label's side, so that its edge is the label's own diameter.
        ASSERT_EQ(circles.size(), 2u);
        for (const Call &circle : circles) {
            EXPECT_EQ(circle.x1, cx);
            EXPECT_EQ(circle.y1, cy);
        }
        EXPECT_EQ(circles[0].x2, t.disc.outer);
        // The hole's circle has its line outside the hole, so its diameter grows by the pen on
        // both sides: with a pen of 2, a hole of 220 would give 224. The outer circle's line lies
        // inwards and needs no such addition.
        EXPECT_EQ(circles[1].x2, t.disc.inner + 2 * circles[1].penWidth);
        // Lines over the words, drawn after them: neither cuts the other with a white cell.
        const auto &all = printer.page().calls();
        const auto lastText = std::find_if(all.rbegin(), all.rend(),
                                           [](const Call &c) { return c.kind == Kind::TextOut; });
        const auto firstCircle = std::find_if(all.begin(), all.end(),
                                              [](const Call &c) { return c.kind == Kind::Circle; });
        // base() of a reverse iterator points one past the last text, so its distance is that
        // text's index plus one. The one added on the right evens this out, and the check is that
        // the last text comes before the first circle.
        EXPECT_LT(std::distance(all.begin(), lastText.base()),
                  std::distance(all.begin(), firstCircle) + 1);

        // The cross: a bar across and one down, each through the centre and inside the hole.
        int arms = 0;
        for (const Call &c : bars(printer)) {
            // The longer side has to be shorter than the hole, which leaves out the 100 mm lines:
            // they are 1000 units long beside a hole of 220.
            const bool inHole = std::max(c.x2 - c.x1, c.y1 - c.y2) < t.disc.inner;
            // Near edges may lie on the centre and far edges must lie beyond it, so a bar that
            // merely ends at the centre does not count as an arm.
            if (inHole && c.x1 <= cx && c.x2 > cx && c.y1 >= cy && c.y2 < cy)
                ++arms;
        }
        EXPECT_EQ(arms, 2);
        EXPECT_TRUE(text.contains(QStringLiteral("a disc's centre, %1 mm from the left edge and "
                                                 "%2 mm from the top edge")
                                      .arg(formatMm(drawn->left), formatMm(drawn->top))))
            << text.toStdString();
    }
}

namespace {

// A printer that puts a point p mm from the printable corner at e + k (m + s p + o) mm from
// the paper's edge, s and o being the adjustment in effect: what a ruler finds on its page.
struct ModelPrinter
{
    double k;  // its own scale
    double ex; // its own shift, mm
    double ey;
    double margin = 3.5;

    // Gives the two line lengths in millimetres, then the corner's distance from the left and top
    // edges. With a scale of its own of 0.99, a shift of 1.3 mm and no adjustment, the line across
    // measures 99.0 mm and the corner lies at 1.3 + 0.99 * (3.5 + 13.6) = 18.23 mm from the left.
    TestPageMeasures measure(const PrinterAdjustment &a) const
    {
        const double sx = a.scaleX / 100;
        const double sy = a.scaleY / 100;
        return {k * sx * 100, k * sy * 100, ex + k * (margin + sx * 13.6 + a.offsetX),
                ey + k * (margin + sy * 10.0 + a.offsetY)};
    }
};

} // namespace

TEST(TestPageMeasures, TurnIntoTheAdjustmentThatPutsTheCornerInPlace)
{
    // The printable margin plus the corner's place within it: 17.1 mm from the left and 13.5 mm
    // from the top.
    const CornerPlace expected{3.5 + 13.6, 3.5 + 10.0};
    struct Case
    {
        const char *name;
        PrinterAdjustment printedWith;
        TestPageMeasures measured;
        PrinterAdjustment result;
    };
    // The result replaces the adjustment printed with, so an offset of 1.0 with the corner 2.0 mm
    // low ends at -1.0. For the line of 102.0 mm, 100 / 102 is 98.04 %, or 98.05 on its step; the
    // corner, 10.0 mm down, would then rise by 0.2 mm, which the offset gives back.
    const Case cases[] = {
        {"all as it should be", {}, {100, 100, 17.1, 13.5}, {}},
        {"all as it should be, adjusted",
         {1.2, -0.4, 100.5, 99.5},
         {100, 100, 17.1, 13.5},
         {1.2, -0.4, 100.5, 99.5}},
        {"corner 1 mm right, 2 mm low", {}, {100, 100, 18.1, 15.5}, {-1.0, -2.0, 100, 100}},
        {"corner low with an offset already",
         {0.5, 1.0},
         {100, 100, 17.1, 15.5},
         {0.5, -1.0, 100, 100}},
        // 100/99 = 101.01 %; the strip's corner, 13.6 mm out, moves with the scale.
        {"short across", {}, {99.0, 100, 17.1, 13.5}, {-0.1, 0, 101.0, 100}},
        {"long down", {}, {100, 102.0, 17.1, 13.5}, {0, 0.2, 100, 98.05}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        const PrinterAdjustment got = adjustmentFromMeasures(t.printedWith, t.measured, expected);
        // Exact equality works because the results lie on their steps and so are the same doubles
        // as the figures written out in the table.
        EXPECT_EQ(got, t.result) << got.offsetX << " " << got.offsetY << " " << got.scaleX << " "
                                 << got.scaleY;
    }

    // Round trip through printers that scale and shift: the next test page measures right.
    for (const ModelPrinter printer :
         {ModelPrinter{0.99, 1.3, -0.8}, ModelPrinter{1.012, -2.1, 2.6}, ModelPrinter{1.0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(printer.k));
        // Not none, so the calculation also has to allow for what the measured page was already
        // printed with.
        const PrinterAdjustment start{0.3, 0.3, 100, 100};
        const PrinterAdjustment fixed =
            adjustmentFromMeasures(start, printer.measure(start), expected);
        EXPECT_EQ(adjustmentFault(fixed), QString());
        const TestPageMeasures after = printer.measure(fixed);
        // A scale step of 0.05 % leaves at most 0.025 % of rounding, or 0.025 mm on a line of 100
        // mm.
        EXPECT_NEAR(after.lineAcross, 100, 0.05);
        EXPECT_NEAR(after.lineDown, 100, 0.05);
        // Rounding the offset to 0.1 mm can leave 0.05 mm, and the printer's own scale and the
        // rounded page scale add a little to that.
        EXPECT_NEAR(after.cornerLeft, expected.left, 0.06);
        EXPECT_NEAR(after.cornerTop, expected.top, 0.06);
    }

    // Beyond what an adjustment can give: said, not clamped.
    const PrinterAdjustment far = adjustmentFromMeasures({}, {90, 100, 17.1, 13.5}, expected);
    EXPECT_NE(adjustmentFault(far), QString());
}

// A printer's own disc centre: the label and the test page's disc go there, and measures that
// move or scale the page leave it.
TEST(TestPage, TheDiscGoesWhereThePrinterKeepsItsCentre)
{
    const DiscLabel label;
    const PrinterAdjustment tray{0, 0, 100, 100, 100.0, 75.5};
    const DiscLabel placed = discLabelFor(label, tray);
    // The adjustment keeps the centre in millimetres and the label in 0.1 mm, so 100.0 and 75.5
    // become 1000 and 755.
    EXPECT_EQ(placed.centreX, 1000);
    EXPECT_EQ(placed.centreY, 755);
    EXPECT_EQ(placed.outer, label.outer);
    // A centre of 0, 0 means that none is kept, and the label comes back unchanged.
    EXPECT_EQ(discLabelFor(label, {}), label);

    const QPageLayout a4 = paper(QPageSize::A4, 3.5);
    const std::optional<CornerPlace> drawn = testPageDiscCentre(a4, label, tray);
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(drawn->left, 100.0, 0.05);
    EXPECT_NEAR(drawn->top, 75.5, 0.05);
    RecordingPrinter printer;
    printer.setPaper(a4);
    printer.setAdjustment(tray);
    printTestPage(printer, label);
    const auto circles = printer.page().calls(Kind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    // The circle is placed from the printable corner, so the margin of 3.5 mm, 35 units, comes off
    // the centre's distance from the paper's edge.
    EXPECT_EQ(circles[0].x1, 1000 - 35);
    EXPECT_EQ(circles[0].y1, -(755 - 35));

    // The corner is 1 mm too far right and 1 mm too high, so the offsets change; the centre kept
    // for the disc has to come through untouched.
    const PrinterAdjustment measured =
        adjustmentFromMeasures(tray, {100, 100, 21, 19}, CornerPlace{20, 20});
    EXPECT_EQ(measured.discCentreX, 100.0);
    EXPECT_EQ(measured.discCentreY, 75.5);
}

TEST(TestPageMeasures, TheDiscsCentreGivesTheOffsetAndTheLinesTheScale)
{
    const QPageLayout a4 = paper(QPageSize::A4, 3.5);
    const CornerPlace drawn{105.0, 80.0};
    struct Case
    {
        const char *name;
        PrinterAdjustment printedWith;
        TestPageMeasures measured; // the corner's figures are not used
        CornerPlace landed;
        PrinterAdjustment result;
    };
    // The offset follows from where the disc's centre landed: 82.0 mm instead of 80.0 takes 2.0
    // from the offset down. The second case has the corner well out of place but the centre right,
    // and must change nothing.
    const Case cases[] = {
        {"where it was drawn", {}, {100, 100, 17.1, 13.5}, {105.0, 80.0}, {}},
        {"where it was drawn, the corner off", {}, {100, 100, 20.0, 9.0}, {105.0, 80.0}, {}},
        {"1 mm right, 2 mm low", {}, {100, 100, 17.1, 13.5}, {106.0, 82.0}, {-1.0, -2.0}},
        {"low with an offset already",
         {0.5, 1.0},
         {100, 100, 17.1, 13.5},
         {105.0, 82.0},
         {0.5, -1.0}},
        // 100/99 = 101.01 %: the centre, 101.5 mm out, would move 1.0 mm with the scale.
        {"short across, in place", {}, {99.0, 100, 17.1, 13.5}, {105.0, 80.0}, {-1.0, 0, 101.0}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        const PrinterAdjustment got =
            adjustmentFromDiscCentre(t.printedWith, t.measured, a4, drawn, t.landed);
        EXPECT_EQ(got, t.result) << got.offsetX << " " << got.offsetY << " " << got.scaleX << " "
                                 << got.scaleY;
    }

    // Round trip: a printer that scales and shifts puts the next page's centre where drawn.
    for (const ModelPrinter printer :
         {ModelPrinter{0.99, 1.3, -0.8}, ModelPrinter{1.012, -2.1, 2.6}, ModelPrinter{1.0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(printer.k));
        // The same model as ModelPrinter::measure, applied to the disc's centre instead of the
        // strip's corner. The drawn place is from the paper's edge, so the margin of 3.5 mm is
        // taken off before the scale and added again after, as the scale works from the printable
        // corner.
        const auto landed = [&](const PrinterAdjustment &a) {
            return CornerPlace{
                printer.ex + printer.k * (3.5 + a.scaleX / 100 * (drawn.left - 3.5) + a.offsetX),
                printer.ey + printer.k * (3.5 + a.scaleY / 100 * (drawn.top - 3.5) + a.offsetY)};
        };
        const PrinterAdjustment start{0.3, 0.3, 100, 100};
        // The line lengths and the landing place come from the same start, as they would when read
        // off one printed page.
        const PrinterAdjustment fixed =
            adjustmentFromDiscCentre(start, printer.measure(start), a4, drawn, landed(start));
        EXPECT_EQ(adjustmentFault(fixed), QString());
        EXPECT_NEAR(landed(fixed).left, drawn.left, 0.06);
        EXPECT_NEAR(landed(fixed).top, drawn.top, 0.06);
    }

    // 7 mm right and 32 mm down is beyond what an adjustment gives: said, not clamped.
    const PrinterAdjustment far =
        adjustmentFromDiscCentre({}, {}, a4, drawn, {drawn.left + 7, drawn.top + 32});
    EXPECT_EQ(far, (PrinterAdjustment{-7.0, -32.0}));
    EXPECT_NE(adjustmentFault(far), QString());
}

// Settings of a test process of its own, never the user's.
class KeptAdjustment : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = new QTemporaryDir;
        // On Linux, QSettings looks for its native files under this directory. It has to be set
        // before a test first opens the settings, or the user's own file would be read and
        // written.
        qputenv("XDG_CONFIG_HOME", home->path().toUtf8());
    }
    // Deleting the QTemporaryDir also removes the directory and the settings file in it.
    static void TearDownTestSuite() { delete home; }
    // Folder and file name follow from the organisation and application names that
    // StoredAdjustment.cpp gives to QSettings; a change there has to be made here as well.
    static QString file() { return home->filePath("quirewell/quirewell.conf"); }
    static void write(const QByteArray &text)
    {
        // The folder may not exist yet if no test has stored anything. A failed assertion leaves
        // this function only, not the test that called it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file()).path()));
        QFile f(file());
        // Truncating replaces the whole file, so what earlier cases or tests kept is gone.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Shared by the tests of this suite, so what one test stores is there for the next unless it
    // is forgotten or written over.
    static inline QTemporaryDir *home = nullptr;
};

TEST_F(KeptAdjustment, KeptPerQueueAndForgottenWhenNone)
{
    EXPECT_EQ(storedAdjustment("office"), PrinterAdjustment{});
    const PrinterAdjustment office{1.5, -0.3, 100.55, 99.5};
    storeAdjustment("office", office);
    storeAdjustment("home", {0, 2, 100, 100});
    // The values are written as text and stepped when read, and still come back as equal doubles:
    // 100.55 is kept as "100.55" and lies on a step of 0.05.
    EXPECT_EQ(storedAdjustment("office"), office);
    EXPECT_EQ(storedAdjustment("home"), (PrinterAdjustment{0, 2, 100, 100}));
    EXPECT_EQ(storedAdjustment("elsewhere"), PrinterAdjustment{});

    // Storing the default adjustment is how an entry is deleted.
    storeAdjustment("office", {});
    EXPECT_EQ(storedAdjustment("office"), PrinterAdjustment{});
    // Opens the file itself by its path, so that the check does not lean on the functions under
    // test.
    QSettings written(file(), QSettings::IniFormat);
    EXPECT_FALSE(written.childGroups().isEmpty());
    written.beginGroup("PrinterAdjustment");
    // The group for office has to be gone altogether, not left with default values in it.
    EXPECT_EQ(written.childGroups(), QStringList({"home"}));
}

TEST_F(KeptAdjustment, ADiscCentreIsKeptWithTheAdjustment)
{
    const PrinterAdjustment tray{0, 0, 100, 100, 108.5, 62.0};
    storeAdjustment("tray", tray);
    EXPECT_EQ(storedAdjustment("tray"), tray);
    QSettings written(file(), QSettings::IniFormat);
    // Kept as text with one decimal, under a group for the queue within the common group.
    EXPECT_EQ(written.value("PrinterAdjustment/tray/discCentreX").toString(), "108.5");
    // Takes the entry out again, since the settings file is shared with the other tests.
    storeAdjustment("tray", {});
}

TEST_F(KeptAdjustment, DamagedValuesAreReportedNotPrintedWith)
{
    // In an INI file the backslash in a key parts groups, so office\offsetX is the key offsetX in
    // the group office. The half centre is the one case whose value is fine by itself: 105 is a
    // number in range, and it fails because discCentreY stays at 0.
    const std::pair<const char *, QByteArray> cases[] = {
        {"not a number", "[PrinterAdjustment]\noffice\\offsetX=left\n"},
        {"out of range", "[PrinterAdjustment]\noffice\\scaleY=150\n"},
        {"a list", "[PrinterAdjustment]\noffice\\offsetY=1, 2\n"},
        {"infinite", "[PrinterAdjustment]\noffice\\scaleX=inf\n"},
        {"half a disc's centre", "[PrinterAdjustment]\noffice\\discCentreX=105\n"},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        write(text);
        try {
            // Expected to throw, so the line after it is reached only when a damaged value was
            // accepted.
            storedAdjustment("office");
            ADD_FAILURE() << "taken";
        } catch (const Error &error) {
            // The message has to name both the queue and the file, so that the user can find the
            // entry.
            EXPECT_TRUE(error.message().startsWith(
                "The adjustment kept for printer \"office\" in " + file() + " is damaged"))
                << error.message().toStdString();
        }
        // The damage is in the group for office, and reading another queue from the same file must
        // not trip over it.
        EXPECT_EQ(storedAdjustment("home"), PrinterAdjustment{}) << "other printers still print";
    }
    // A value of its own alone leaves the rest at none.
    write("[PrinterAdjustment]\noffice\\offsetX=2.5\n");
    // A key that is not in the file leaves its field at the default, so one kept value makes a
    // full adjustment.
    EXPECT_EQ(storedAdjustment("office"), (PrinterAdjustment{2.5, 0, 100, 100}));
}
