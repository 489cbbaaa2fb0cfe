#include "PictureFixture.h"
#include "RecordingPrinter.h"
#include "base/Errors.h"
#include "layout/CaseSheet.h"
#include "layout/CoverSheet.h"
#include "layout/CutLines.h"
#include "page/PaperRoom.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordingCanvas::Kind;
using Call = RecordingCanvas::Call;

// A piece's place across the card and its size, in millimetres.
struct Span
{
    double left, width, height;
};

Span spanOf(const PieceBox &piece, int trimLeft)
{
    return {(piece.box.x1 - trimLeft) / 10.0, piece.width() / 10.0, piece.height() / 10.0};
}

void expectSpan(const Span &actual, const Span &expected, const char *what)
{
    EXPECT_DOUBLE_EQ(actual.left, expected.left) << what;
    EXPECT_DOUBLE_EQ(actual.width, expected.width) << what;
    EXPECT_DOUBLE_EQ(actual.height, expected.height) << what;
}

TEST(CaseGeometry, eachPieceInMillimetres)
{
    struct Row
    {
        CaseKind kind;
        Span trim;
        std::vector<double> folds;
        Span back;
        std::optional<Span> spine;
        Span front;
    };
    const Row rows[] = {
        {CaseKind::Slim,
         {0, 241.0, 119.5},
         {120.5},
         {0, 120.5, 119.5},
         std::nullopt,
         {120.5, 120.5, 119.5}},
        {CaseKind::Dvd,
         {0, 273.0, 183.0},
         {129.5, 143.5},
         {0, 129.5, 183.0},
         Span{129.5, 14.0, 183.0},
         {143.5, 129.5, 183.0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.kind));
        const CaseLayout layout = CaseLayouts::of(row.kind);
        const int left = layout.trim.box.x1;
        expectSpan(spanOf(layout.trim, left), row.trim, "trim");
        ASSERT_EQ(layout.folds.size(), row.folds.size());
        for (std::size_t i = 0; i < row.folds.size(); ++i)
            EXPECT_DOUBLE_EQ(layout.folds[i].at / 10.0, row.folds[i]);
        expectSpan(spanOf(layout.back.card, left), row.back, "back");
        ASSERT_EQ(layout.spine.has_value(), row.spine.has_value());
        if (row.spine)
            expectSpan(spanOf(layout.spine->strip, left), *row.spine, "spine");
        expectSpan(spanOf(layout.front.card, left), row.front, "front");
        // The panels take the whole card between them, top to bottom.
        EXPECT_EQ(layout.back.card.box.y1, layout.trim.box.y1);
        EXPECT_EQ(layout.front.card.box.y2, layout.trim.box.y2);
        EXPECT_EQ(layout.front.card.box.x2, layout.trim.box.x2);
    }
    // The jewel case's pieces as they always were: tray card 6.4 | 138.2 | 6.4 by 118.0, front
    // card 120.5 by 119.5.
    const int jewelLeft = JewelCase::LeftSpine.box.x1;
    expectSpan(spanOf(JewelCase::LeftSpine, jewelLeft), {0, 6.4, 118.0}, "left spine");
    expectSpan(spanOf(JewelCase::BackCard, jewelLeft), {6.4, 138.2, 118.0}, "back card");
    expectSpan(spanOf(JewelCase::RightSpine, jewelLeft), {144.6, 6.4, 118.0}, "right spine");
    expectSpan(spanOf(JewelCase::FrontCard, jewelLeft), {0, 120.5, 119.5}, "front card");
}

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString("%1. Track number %1 of the disc").arg(i);
    return lines;
}

bool inside(const Canvas::Box &inner, const Canvas::Box &outer)
{
    return inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 <= outer.y1 &&
           inner.y2 >= outer.y2;
}

class CaseSheet : public ::testing::Test
{
protected:
    void print(const Cover &cover)
    {
        printer.page().clear();
        printCaseSheet(printer, cover);
    }
    Cover cover(CaseKind kind, int tracks = 3, bool cropMarks = false)
    {
        Cover c;
        c.lines = numbered(tracks);
        c.artist = "The Artist";
        c.title = "The Title";
        c.caseKind = kind;
        c.cropMarks = cropMarks;
        return c;
    }
    std::vector<Call> rectangles() { return printer.page().calls(Kind::Rectangle); }

    RecordingPrinter printer{600};
};

// One unit wide lines down the fold's column, starting on the top edge and ending on the
// bottom edge, with gaps between them.
TEST_F(CaseSheet, foldsAreDashedFromEdgeToEdge)
{
    for (const CaseKind kind : {CaseKind::Slim, CaseKind::Dvd}) {
        SCOPED_TRACE(int(kind));
        print(cover(kind));
        const CaseLayout layout = placedCase(kind, false);
        const std::vector<Call> drawn = rectangles();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ((Canvas::Box{drawn[0].x1, drawn[0].y1, drawn[0].x2, drawn[0].y2}),
                  layout.trim.box);
        for (const Fold &fold : layout.folds) {
            const int x = layout.trim.box.x1 + fold.at;
            std::vector<Call> dashes;
            for (const Call &c : drawn)
                if (c.x1 == x && c.x2 == x + 1)
                    dashes.push_back(c);
            ASSERT_GT(dashes.size(), 10u);
            EXPECT_EQ(dashes.front().y1, layout.trim.box.y1);
            EXPECT_EQ(dashes.back().y2, layout.trim.box.y2);
            int ink = 0;
            for (std::size_t i = 0; i < dashes.size(); ++i) {
                ink += dashes[i].y1 - dashes[i].y2;
                if (i > 0) {
                    EXPECT_LT(dashes[i].y1, dashes[i - 1].y2);
                }
            }
            EXPECT_LT(ink, layout.trim.height() * 7 / 10);
        }
    }
}

// Every text stays inside its panel, clear of the folds' columns, however many tracks.
TEST_F(CaseSheet, textsStayInTheirPanelsClearOfTheFolds)
{
    for (const CaseKind kind : {CaseKind::Slim, CaseKind::Dvd}) {
        for (const int tracks : {3, 41, 99}) {
            for (const bool marks : {false, true}) {
                SCOPED_TRACE(
                    QString("%1 %2 %3").arg(int(kind)).arg(tracks).arg(marks).toStdString());
                print(cover(kind, tracks, marks));
                const CaseLayout layout = placedCase(kind, marks);
                std::vector<Canvas::Box> panels = {layout.back.card.box, layout.front.card.box};
                if (layout.spine)
                    panels.push_back(layout.spine->strip.box);
                int lines = 0;
                for (const Call &c : printer.page().calls(Kind::TextOut)) {
                    ASSERT_TRUE(c.clip.has_value()) << c.text.toStdString();
                    const bool inAPanel =
                        std::any_of(panels.begin(), panels.end(),
                                    [&](const Canvas::Box &p) { return inside(*c.clip, p); });
                    EXPECT_TRUE(inAPanel) << c.text.toStdString();
                    for (const Fold &fold : layout.folds) {
                        const int x = layout.trim.box.x1 + fold.at;
                        EXPECT_FALSE(c.clip->x1 <= x && x < c.clip->x2) << c.text.toStdString();
                    }
                    lines += c.text.contains("Track number");
                }
                EXPECT_EQ(lines, tracks);
            }
        }
    }
}

// With crop marks no frame and no fold is drawn: only 5 mm ticks, 2 mm outside each corner
// along its edges and outside each end of each fold.
TEST_F(CaseSheet, cropMarksReplaceTheFrameAndFolds)
{
    for (const CaseKind kind : {CaseKind::Slim, CaseKind::Dvd}) {
        SCOPED_TRACE(int(kind));
        print(cover(kind, 3, true));
        const CaseLayout layout = placedCase(kind, true);
        const Canvas::Box &t = layout.trim.box;
        std::vector<Canvas::Box> expected;
        for (const int x : {t.x1, t.x2 - 1}) {
            expected.push_back({x, t.y1 + 70, x + 1, t.y1 + 20});
            expected.push_back({x, t.y2 - 20, x + 1, t.y2 - 70});
        }
        for (const int y : {t.y1, t.y2 + 1}) {
            expected.push_back({t.x1 - 70, y, t.x1 - 20, y - 1});
            expected.push_back({t.x2 + 20, y, t.x2 + 70, y - 1});
        }
        for (const Fold &fold : layout.folds) {
            const int x = t.x1 + fold.at;
            expected.push_back({x, t.y1 + 70, x + 1, t.y1 + 20});
            expected.push_back({x, t.y2 - 20, x + 1, t.y2 - 70});
        }
        std::vector<Canvas::Box> drawn;
        for (const Call &c : rectangles())
            drawn.push_back({c.x1, c.y1, c.x2, c.y2});
        EXPECT_EQ(drawn, expected);
        // The page holds the marks: the trim starts 7 mm in from the printable area's corner.
        EXPECT_EQ(t.x1, 70);
        EXPECT_EQ(t.y1, -70);
    }
}

TEST_F(CaseSheet, aPictureFillsTheFrontPanelAlone)
{
    for (const CaseKind kind : {CaseKind::Slim, CaseKind::Dvd}) {
        Cover c = cover(kind);
        c.picture = pictures::picture(pictures::quadrants({64, 48}), "png");
        print(c);
        const std::vector<Call> pictures = printer.page().calls(Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        const Canvas::Box front = placedCase(kind, false).front.card.box;
        EXPECT_EQ((Canvas::Box{pictures[0].x1, pictures[0].y1, pictures[0].x2, pictures[0].y2}),
                  front);
        for (const Call &text : printer.page().calls(Kind::TextOut))
            EXPECT_NE(text.text, "The Artist: ");
    }
}

// The jewel case takes the other cases' crop marks too: none lies on a card where cards touch,
// and the four frames give way to them.
TEST_F(CaseSheet, theJewelCaseTakesCropMarksOffItsCards)
{
    Cover c = cover(CaseKind::Jewel);
    printCoverSheet(printer, c);
    const std::size_t frames = rectangles().size();
    printer.page().clear();
    c.cropMarks = true;
    printCoverSheet(printer, c);
    EXPECT_EQ(frames, 4u);
    const std::vector<Call> ticks = rectangles();
    EXPECT_GT(ticks.size(), 12u);
    for (const Call &tick : ticks) {
        const int length = std::max(std::abs(tick.x2 - tick.x1), std::abs(tick.y2 - tick.y1));
        const int width = std::min(std::abs(tick.x2 - tick.x1), std::abs(tick.y2 - tick.y1));
        EXPECT_EQ(length, 50);
        EXPECT_EQ(width, 1);
        for (const PieceBox &card : {JewelCase::BackCard, JewelCase::LeftSpine,
                                     JewelCase::RightSpine, JewelCase::FrontCard})
            EXPECT_FALSE(inside({tick.x1, tick.y1, tick.x2, tick.y2}, card.box));
    }
}

// A card wider than tall is laid across the paper; where nothing holds it, the one line says so
// and what would.
TEST(CasePaper, aWideCardIsLaidAcrossOrRefusedWithWhatWouldHoldIt)
{
    const auto paper = [](QPageSize::PageSizeId id) {
        return QPageLayout(QPageSize(id), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Point);
    };
    struct Row
    {
        const char *name;
        CaseKind kind;
        bool cropMarks;
        QPageSize::PageSizeId paper;
        const char *message; // none: laid across
    };
    const Row rows[] = {
        {"slim on A4", CaseKind::Slim, false, QPageSize::A4, nullptr},
        {"dvd on A4", CaseKind::Dvd, false, QPageSize::A4, nullptr},
        {"dvd with marks on A4", CaseKind::Dvd, true, QPageSize::A4, nullptr},
        {"dvd on Letter", CaseKind::Dvd, false, QPageSize::Letter,
         "The cover needs 273 × 183 mm; Letter paper laid across leaves 272 × 208 mm. Print it "
         "on A4 paper, or with a borderless setting."},
        {"slim on A5", CaseKind::Slim, false, QPageSize::A5,
         "The cover needs 241 × 120 mm; A5 paper laid across leaves 202 × 140 mm. Print it on "
         "A4 paper."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingPrinter printer;
        printer.setPaper(paper(row.paper));
        Cover cover;
        cover.caseKind = row.kind;
        cover.cropMarks = row.cropMarks;
        try {
            printCaseSheet(printer, cover);
            EXPECT_EQ(row.message, nullptr);
            EXPECT_EQ(printer.paper().orientation(), QPageLayout::Landscape);
        } catch (const PrinterError &error) {
            ASSERT_NE(row.message, nullptr) << error.message().toStdString();
            EXPECT_EQ(error.message(), QString::fromUtf8(row.message));
            EXPECT_FALSE(printer.printing());
        }
    }
}

} // namespace
