#include "PictureFixture.h"
#include "RecordingPrinter.h"
#include "base/Errors.h"
#include "layout/CasePreview.h"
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

// The booklet's two sheets, its fold, its front page and the pages its track list takes.
TEST(CaseGeometry, theBookletInMillimetres)
{
    const BookletLayout booklet = CaseLayouts::booklet();
    const int left = booklet.outside.box.x1;
    expectSpan(spanOf(booklet.outside, left), {0, 241.0, 119.5}, "outside");
    expectSpan(spanOf(booklet.inside, left), {0, 241.0, 119.5}, "inside");
    EXPECT_DOUBLE_EQ(booklet.fold.at / 10.0, 120.5);
    expectSpan(spanOf(booklet.front.card, left), {120.5, 120.5, 119.5}, "page 1");
    expectSpan(spanOf(booklet.list.first.card, left), {0, 120.5, 119.5}, "page 2");
    expectSpan(spanOf(booklet.list.second, left), {120.5, 120.5, 119.5}, "page 3");
    expectSpan(spanOf(booklet.list.both.card, left), {0, 241.0, 119.5}, "pages 2 and 3");
    // Page 1 is the front card in size and measures, as the slim case's front panel is.
    const FrontPiece slimFront = CaseLayouts::slim().front;
    EXPECT_EQ(booklet.front.lineLimit, slimFront.lineLimit);
    EXPECT_EQ(booklet.front.artistTop, slimFront.artistTop);
    // Two columns over both pages end 5 mm before the fold and start 5 mm after it.
    const TrackListPiece &both = booklet.list.both;
    const Columns two = columnsOver(both.card.width() - 2 * both.inset, both.columnGap, 2, 10);
    EXPECT_EQ(both.inset + two.width, booklet.fold.at - 50);
    EXPECT_EQ(both.inset + two.pitch, booklet.fold.at + 50);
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
    // The layout as the last sheet printed it: moved from the printable area's corner to the
    // middle of the paper it took.
    CaseLayout printedCase(CaseKind kind, bool cropMarks)
    {
        CaseLayout layout = placedCase(kind, cropMarks);
        const Canvas::Box &trim = layout.trim.box;
        const QPageLayout paper = printer.pagePapers().at(0);
        const QRectF area = paper.paintRect(QPageLayout::Millimeter);
        const QRectF full = paper.fullRect(QPageLayout::Millimeter);
        const int left = qRound((full.width() * 10 - trim.x2 + trim.x1) / 2 - area.left() * 10);
        const int top = qRound((full.height() * 10 - trim.y1 + trim.y2) / 2 - area.top() * 10);
        const int dx = left - trim.x1, dy = -top - trim.y1;
        for (PieceBox *piece : {&layout.trim, &layout.back.card, &layout.front.card})
            piece->box = {piece->box.x1 + dx, piece->box.y1 + dy, piece->box.x2 + dx,
                          piece->box.y2 + dy};
        if (layout.spine) {
            Canvas::Box &b = layout.spine->strip.box;
            b = {b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy};
        }
        return layout;
    }

    RecordingPrinter printer{600};
};

// One unit wide lines down the fold's column, starting on the top edge and ending on the
// bottom edge, with gaps between them.
TEST_F(CaseSheet, foldsAreDashedFromEdgeToEdge)
{
    for (const CaseKind kind : {CaseKind::Slim, CaseKind::Dvd}) {
        SCOPED_TRACE(int(kind));
        print(cover(kind));
        const CaseLayout layout = printedCase(kind, false);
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
                const CaseLayout layout = printedCase(kind, marks);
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
        const CaseLayout layout = printedCase(kind, true);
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
    }
}

// The card lies in the middle of its paper, with crop marks or without, as the booklet's sheets
// do; the marks still keep clear of the paper's edges.
TEST_F(CaseSheet, theCardIsCentredOnItsPaper)
{
    struct Row
    {
        const char *name;
        CaseKind kind;
        bool cropMarks;
        QPageSize::PageSizeId paper;
        double margin; // mm
    };
    // A DVD wrap with its marks is wider than Letter paper.
    const Row rows[] = {
        {"slim on A4", CaseKind::Slim, false, QPageSize::A4, 3.5},
        {"slim with marks on A4", CaseKind::Slim, true, QPageSize::A4, 3.5},
        {"slim on Letter", CaseKind::Slim, false, QPageSize::Letter, 6.35},
        {"slim with marks on Letter", CaseKind::Slim, true, QPageSize::Letter, 6.35},
        {"dvd on A4", CaseKind::Dvd, false, QPageSize::A4, 3.5},
        {"dvd with marks on A4", CaseKind::Dvd, true, QPageSize::A4, 3.5},
        {"dvd on borderless Letter", CaseKind::Dvd, false, QPageSize::Letter, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const double m = row.margin;
        printer.setPaper(QPageLayout(QPageSize(row.paper), QPageLayout::Portrait,
                                     QMarginsF(m, m, m, m), QPageLayout::Millimeter));
        print(cover(row.kind, 3, row.cropMarks));
        const QPageLayout paper = printer.pagePapers().at(0);
        EXPECT_EQ(paper.orientation(), QPageLayout::Landscape);
        const QRectF area = paper.paintRect(QPageLayout::Millimeter);
        const QRectF full = paper.fullRect(QPageLayout::Millimeter);
        const Canvas::Box trim = placedCase(row.kind, false).trim.box;
        const std::vector<Call> drawn = rectangles();
        ASSERT_FALSE(drawn.empty());
        // The frame first, or the top-left corner's first tick, on the trim's left edge 7 mm
        // above its top.
        const int left = drawn[0].x1;
        const int top = -drawn[0].y1 + (row.cropMarks ? 70 : 0);
        // The trim from the paper's four edges, in 0.1 mm: the same on both sides.
        const double fromLeft = area.left() * 10 + left;
        const double fromTop = area.top() * 10 + top;
        const double fromRight = full.width() * 10 - fromLeft - (trim.x2 - trim.x1);
        const double fromBottom = full.height() * 10 - fromTop - (trim.y1 - trim.y2);
        EXPECT_NEAR(fromLeft, fromRight, 1.0);
        EXPECT_NEAR(fromTop, fromBottom, 1.0);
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
        const Canvas::Box front = printedCase(kind, false).front.card.box;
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

// The booklet and its tray card on three pages: the outside (page 4 empty, page 1 the front),
// the inside (the track list, continued onto page 3 where page 2 would set it too small), then
// the tray card as the jewel case's sheet has it.
class BookletSheets : public CaseSheet
{
protected:
    // The calls of one page of the last document.
    std::vector<Call> onPage(std::size_t page, Kind kind)
    {
        const std::vector<std::size_t> &starts = printer.pageStarts();
        const std::vector<Call> &all = printer.page().calls();
        const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : all.size();
        std::vector<Call> found;
        for (std::size_t i = starts.at(page); i < end; ++i)
            if (all[i].kind == kind)
                found.push_back(all[i]);
        return found;
    }
    static Canvas::Box boxOf(const Call &c) { return {c.x1, c.y1, c.x2, c.y2}; }
};

TEST_F(BookletSheets, threePagesInTheirOrderAndOrientation)
{
    print(cover(CaseKind::Booklet, 3));
    EXPECT_EQ(printer.log(),
              (QStringList{"beginDoc", "setPageUnits", "setPageUnits", "newPage", "setPageUnits",
                           "setPageUnits", "newPage", "setPageUnits", "endDoc"}));
    ASSERT_EQ(printer.pagePapers().size(), 3u);
    EXPECT_EQ(printer.pagePapers()[0].orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pagePapers()[1].orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pagePapers()[2].orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(printer.printing());

    // The outside: the frame, the fold's dashes and the front on page 1 alone.
    const std::vector<Call> outsideTexts = onPage(0, Kind::TextOut);
    ASSERT_EQ(outsideTexts.size(), 2u);
    EXPECT_EQ(outsideTexts[0].text, "The Artist: ");
    EXPECT_EQ(outsideTexts[1].text, "The Title");
    // The inside: the tracks only.
    QStringList inside;
    for (const Call &c : onPage(1, Kind::TextOut))
        inside << c.text;
    EXPECT_EQ(inside, numbered(3));
    // The tray card: its three frames, the tracks and the spines' text, no front card.
    EXPECT_EQ(onPage(2, Kind::Rectangle).size(), 3u);
    QStringList tray;
    for (const Call &c : onPage(2, Kind::TextOut))
        tray << c.text;
    const QStringList expected = numbered(3) << "The Artist: The Title"
                                             << "The Artist: The Title";
    EXPECT_EQ(tray, expected);
}

// Both sheets lie in the middle of their paper, at the same place, so the inside printed on the
// outside's back lies over it whichever edge the sheet is turned over on.
TEST_F(BookletSheets, bothSheetsAreCentredOnTheirPaper)
{
    for (const bool marks : {false, true}) {
        SCOPED_TRACE(marks);
        print(cover(CaseKind::Booklet, 3, marks));
        const QPageLayout paper = printer.pagePapers()[0];
        const QRectF area = paper.paintRect(QPageLayout::Millimeter);
        const QRectF full = paper.fullRect(QPageLayout::Millimeter);
        const int left = qRound((full.width() * 10 - 2410) / 2 - area.left() * 10);
        const int top = qRound((full.height() * 10 - 1195) / 2 - area.top() * 10);
        const Canvas::Box trim{left, -top, left + 2410, -top - 1195};
        for (std::size_t page : {0u, 1u}) {
            const std::vector<Call> lines = onPage(page, Kind::Rectangle);
            ASSERT_FALSE(lines.empty());
            if (!marks) {
                EXPECT_EQ(boxOf(lines[0]), trim);
                continue;
            }
            // Ticks only, none on the trim; the top-left corner's first tick 2 mm above it.
            for (const Call &tick : lines)
                EXPECT_FALSE(
                    inside(boxOf(tick), {trim.x1 + 1, trim.y1 - 1, trim.x2 - 1, trim.y2 + 1}));
            EXPECT_EQ(boxOf(lines[0]),
                      (Canvas::Box{trim.x1, trim.y1 + 70, trim.x1 + 1, trim.y1 + 20}));
        }
    }
}

// Every line of the inside within its page, clear of the fold; a long list goes on over page 3
// in as many columns as on page 2, a short one stays on page 2.
TEST_F(BookletSheets, theTrackListContinuesOntoPageThreeOnlyWhenLong)
{
    for (const int tracks : {3, 41, 99}) {
        for (const bool lengths : {false, true}) {
            SCOPED_TRACE(QString("%1 %2").arg(tracks).arg(lengths).toStdString());
            Cover c = cover(CaseKind::Booklet, tracks);
            if (lengths)
                for (int i = 0; i < tracks; ++i)
                    c.lineInfo << LineInfo{180000 + i * 1000, false};
            print(c);
            const QPageLayout paper = printer.pagePapers()[1];
            const QRectF area = paper.paintRect(QPageLayout::Millimeter);
            const QRectF full = paper.fullRect(QPageLayout::Millimeter);
            const int dx = qRound((full.width() * 10 - 2410) / 2 - area.left() * 10);
            const int dy = qRound((full.height() * 10 - 1195) / 2 - area.top() * 10);
            BookletLayout layout = placedBooklet(false);
            const auto moved = [&](const PieceBox &p) {
                return Canvas::Box{p.box.x1 + dx, p.box.y1 - dy, p.box.x2 + dx, p.box.y2 - dy};
            };
            const Canvas::Box page2 = moved(layout.list.first.card);
            const Canvas::Box page3 = moved(layout.list.second);
            const int fold = page2.x2;
            int onPage2 = 0, onPage3 = 0;
            for (const Call &t : onPage(1, Kind::TextOut)) {
                ASSERT_TRUE(t.clip.has_value());
                const bool in2 = inside(*t.clip, page2);
                const bool in3 = inside(*t.clip, page3);
                EXPECT_TRUE(in2 || in3) << t.text.toStdString();
                EXPECT_FALSE(t.clip->x1 <= fold && fold < t.clip->x2);
                // Where the line starts, it keeps about the page's 5 mm margin from the fold.
                EXPECT_TRUE(in2 ? t.x1 < fold - 45 : t.x1 >= fold + 45) << t.text.toStdString();
                onPage2 += in2 && t.text.contains("Track number");
                onPage3 += in3 && t.text.contains("Track number");
            }
            EXPECT_EQ(onPage2 + onPage3, tracks);
            if (tracks == 3) {
                EXPECT_EQ(onPage3, 0);
            }
            if (tracks == 99) {
                EXPECT_GT(onPage3, 0);
                EXPECT_GE(onPage2, onPage3);
            }
        }
    }
}

TEST_F(BookletSheets, aPictureFillsPageOne)
{
    Cover c = cover(CaseKind::Booklet);
    c.picture = pictures::picture(pictures::quadrants({64, 48}), "png");
    print(c);
    const std::vector<Call> drawn = onPage(0, Kind::Picture);
    ASSERT_EQ(drawn.size(), 1u);
    const Canvas::Box trim = boxOf(onPage(0, Kind::Rectangle)[0]);
    EXPECT_EQ(boxOf(drawn[0]), (Canvas::Box{trim.x1 + 1205, trim.y1, trim.x2, trim.y2}));
    EXPECT_TRUE(onPage(0, Kind::TextOut).empty());
    EXPECT_TRUE(onPage(1, Kind::Picture).empty());
    EXPECT_TRUE(onPage(2, Kind::Picture).empty());
}

// The preview shows the booklet's list on the pages paper has it on, decided on paper's measures.
TEST(BookletPreview, continuesTheListWherePaperDoes)
{
    for (const int tracks : {3, 41, 99}) {
        SCOPED_TRACE(tracks);
        Cover cover;
        cover.lines = numbered(tracks);
        cover.caseKind = CaseKind::Booklet;
        const QSize size = casePreviewSize(CaseKind::Booklet);
        RecordingCanvas preview(size.width(), size.height());
        const BookletLayout shown = bookletPreviewLayout();
        EXPECT_EQ(qRound(shown.outside.width() * casePreviewScale(CaseKind::Booklet)),
                  size.width());
        // In the page's units, y upward: the inside below the outside.
        EXPECT_LT(shown.inside.box.y1, shown.outside.box.y2);
        RecordingPrinter printer(600);
        printBookletSheets(printer, cover);
        const std::vector<std::size_t> &starts = printer.pageStarts();
        const std::vector<Call> &all = printer.page().calls();
        // On paper, the inside's lines are cut at one page's edges, or at each of two pages'.
        int paperLines = 0;
        std::vector<Canvas::Box> paperPages;
        for (std::size_t i = starts[1]; i < starts[2]; ++i) {
            if (all[i].kind != Kind::TextOut)
                continue;
            ++paperLines;
            if (std::find(paperPages.begin(), paperPages.end(), *all[i].clip) == paperPages.end())
                paperPages.push_back(*all[i].clip);
        }

        drawBookletPreview(preview, cover);
        int onPage2 = 0, onPage3 = 0;
        for (const Call &c : preview.calls(Kind::TextOut)) {
            if (!c.text.contains("Track number"))
                continue;
            EXPECT_TRUE(c.clip.has_value());
            onPage2 += inside(*c.clip, shown.list.first.card.box);
            onPage3 += inside(*c.clip, shown.list.second.box);
        }
        EXPECT_EQ(onPage2 + onPage3, tracks);
        EXPECT_EQ(paperLines, tracks);
        EXPECT_EQ(paperPages.size(), onPage3 > 0 ? 2u : 1u);
        if (tracks == 99) {
            EXPECT_GT(onPage3, 0);
        }
    }
}

// On paper too small for a sheet the one line says so before anything is drawn, and nothing is
// left open.
TEST_F(BookletSheets, paperTooSmallIsRefusedWithNothingOpen)
{
    printer.setPaper(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                 QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    try {
        print(cover(CaseKind::Booklet));
        FAIL() << "printed on A5";
    } catch (const PrinterError &error) {
        EXPECT_EQ(error.message(), "The cover needs 241 × 120 mm; A5 paper laid across leaves "
                                   "202 × 140 mm. Print it on A4 paper.");
    }
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(printer.log().last(), "abortDoc");
    EXPECT_TRUE(printer.page().calls(Kind::TextOut).empty());
}

// A printer that takes one page a document refuses the booklet, and nothing stays open.
TEST(BookletPaper, aPrinterOfOnePageADocumentRefusesIt)
{
    struct OnePagePrinter : RecordingPrinter
    {
        void newPage() override { Printer::newPage(); }
    } printer;
    Cover cover;
    cover.caseKind = CaseKind::Booklet;
    EXPECT_THROW(printCaseSheet(printer, cover), PrinterError);
    EXPECT_THROW(printCoverSheet(printer, cover), PrinterError);
    EXPECT_FALSE(printer.printing());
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
