// The disc's label: its measures, how the cover file keeps them, the fit of its lines in the
// ring, and the refusals of a label that cannot be printed.

#include "FitOracle.h"
#include "PictureFixture.h"
#include "RecordingCanvas.h"
#include "cover/CoverFile.h"
#include "layout/DiscDrawing.h"
#include "layout/DiscSheet.h"
#include "layout/SmallTexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(DiscSize, takesEveryHalfMillimetreInRangeAndRefusesTheRest)
{
    struct Case
    {
        // Diameters are whole tenths of a millimetre, so 1175 stands for 117.5 mm and the
        // half-millimetre step is a multiple of 5.
        int outer, inner;
        bool fine;
    };
    // Both ends of each range are taken: 1000 and 1200 for the disc, 150 and 460 for the hole. 995
    // and 1205 are on the step but out of range, while 1172 and 413 are in range but off the step.
    // A hole as wide as the disc is refused too.
    const Case cases[] = {
        {1170, 410, true},  {1180, 220, true},  {1000, 150, true},  {1200, 460, true},
        {1175, 225, true},  {995, 410, false},  {1205, 410, false}, {1172, 410, false},
        {1170, 145, false}, {1170, 465, false}, {1170, 413, false}, {400, 500, false},
        {500, 500, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << "/" << c.inner);
        EXPECT_EQ(!discSizeFault(c.outer, c.inner), c.fine);
    }
    // This pair also breaks both ranges, so the sentence expected here fixes the order of the
    // checks: hole against disc first, then each diameter by itself.
    EXPECT_EQ(discSizeFault(400, 500),
              "The hole (50.0 mm) must be smaller than the disc (40.0 mm).");
    EXPECT_EQ(discSizeFault(1172, 410), "The disc's diameter must be 100.0 to 120.0 mm in steps of "
                                        "0.5 mm, not 117.2 mm.");
    EXPECT_EQ(discSizeFault(1170, 465), "The hole's diameter must be 15.0 to 46.0 mm in steps of "
                                        "0.5 mm, not 46.5 mm.");
    // The presets are labels that can be printed, and are found again by their diameters.
    for (const DiscPreset &preset : discPresets()) {
        EXPECT_FALSE(discSizeFault(preset.outer, preset.inner)) << preset.name.toStdString();
        // The lookup has just the two diameters to go by, so two presets with equal diameters and
        // different names could not both pass.
        EXPECT_EQ(discPresetOf({preset.outer, preset.inner})->name, preset.name);
    }
    // A size can be printable without being a preset: 1175/410 passes the size rules, yet the
    // lookup must come back empty.
    EXPECT_FALSE(discPresetOf({1175, 410}));
}

TEST(DiscSize, readsPairsOfMillimetres)
{
    using Pair = std::optional<std::pair<int, int>>;
    EXPECT_EQ(parseDiscPair("118,22"), Pair({1180, 220}));
    EXPECT_EQ(parseDiscPair(" 117.5 , 41 "), Pair({1175, 410}));
    // Parsing does not judge the measures. A negative number is read as it stands, and range is a
    // matter for discSizeFault.
    EXPECT_EQ(parseDiscPair("-3,4"), Pair({-30, 40}));
    // "nan" and "inf" are words that number parsers often accept, and 1e9 mm would be 1e10 tenths,
    // more than a 32-bit int holds.
    for (const char *bad : {"", "118", "118;22", "1,2,3", "a,b", "nan,1", "inf,1", "1e9,1", "1,"})
        EXPECT_FALSE(parseDiscPair(bad)) << bad;
}

// A cover keeps its own label, and one without keeps none: files made before open unchanged.
TEST(DiscCoverFile, keepsTheLabelOnlyWhereTheCoverHasOne)
{
    Cover cover{{"One", "Two"}, "Artist", "Title"};
    const QByteArray plain = coverFileBytes(cover);
    EXPECT_FALSE(QJsonDocument::fromJson(plain).object().contains("disc"));
    EXPECT_EQ(parseCoverFile(plain, "c"), cover);

    // Measures ending in 5 are used because the file holds millimetres: 1175 has to go out as
    // 117.5 and come back as 1175, with the half neither cut off nor rounded.
    cover.disc = DiscLabel{1175, 215, 1000, 1505, true};
    EXPECT_EQ(parseCoverFile(coverFileBytes(cover), "c"), cover);
}

TEST(DiscCoverFile, refusesALabelThatIsNotOne)
{
    // The JSON is put together by hand because coverFileBytes starts from a DiscLabel, which
    // cannot hold a string for a diameter or a centre with one coordinate.
    const auto withDisc = [](const char *disc) {
        return QByteArray(R"({"format":"quirewell-cover","version":1,"disc":)") + disc + "}";
    };
    // The first case is well formed but impossible, and gets the same sentence as discSizeFault
    // gives. The others have the wrong shape, type or range, such as 1e300, which no int can hold.
    const struct
    {
        const char *disc;
        const char *reason;
    } cases[] = {
        {R"({"outer":40,"inner":50,"centre":[105,80]})",
         "The hole (50.0 mm) must be smaller than the disc (40.0 mm)."},
        {R"({"outer":117,"inner":41,"centre":[105]})", "\"disc\" is not a disc label's measures"},
        {R"({"outer":"117","inner":41,"centre":[105,80]})",
         "\"disc\" is not a disc label's measures"},
        {R"({"outer":117,"inner":41,"centre":[105,1e300]})",
         "\"disc\" is not a disc label's measures"},
        {R"({"outer":117,"inner":41,"centre":[-1,80]})", "\"disc\" is not a disc label's measures"},
        {R"([117,41])", "\"disc\" is not a disc label's measures"},
        {R"({"outer":117,"inner":41,"centre":[105,80],"tracks":1})",
         "\"tracks\" is not true or false"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.disc);
        try {
            parseCoverFile(withDisc(c.disc), "c.quirewell");
            // Reached only when parseCoverFile returns normally. Without it, a label wrongly
            // accepted would pass the test unnoticed.
            ADD_FAILURE() << "taken";
        } catch (const CoverFileError &error) {
            EXPECT_EQ(error.message(),
                      QString("Cannot open cover \"c.quirewell\": ") + QString(c.reason));
        }
    }
}

TEST(DiscBand, roomIsTheChordAtTheLinesFarEdge)
{
    const struct
    {
        // The room is twice the half chord, and the half is rounded down first. With diameter
        // 1000, margin 100 and far 300, the half is sqrt(400² - 300²) = 264.6, cut to 264, so the
        // room is 528 and not 529. An edge on or past the circle, or a negative one, leaves 0.
        int diameter, margin, far, room;
    } cases[] = {
        {1000, 0, 0, 1000}, {1000, 0, 300, 800}, {1000, 100, 300, 528}, {1000, 0, 499, 62},
        {1000, 0, 500, 0},  {1000, 0, 700, 0},   {1000, 0, -1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(discLineRoom(c.diameter, c.margin, c.far), c.room)
            << c.diameter << " " << c.margin << " " << c.far;
}

QStringList tracks(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString("%1. A track whose title runs on a while").arg(i);
    return lines;
}

// Whether a cell lies inside the circle of `outer` less the margin, and clear of the hole
// and its margin.
bool cellInRing(const DiscPiece &piece, const QRect &cell)
{
    const double out = piece.outer / 2.0 - piece.margin;
    const double in = piece.inner / 2.0 + piece.margin;
    // QRect's right and bottom are the last unit inside, so 1 is added to reach the true edge. A
    // circle is convex: with all four corners inside it, the whole cell is.
    for (const QPoint &corner :
         {cell.topLeft(), cell.topRight() + QPoint(1, 0), cell.bottomLeft() + QPoint(0, 1),
          cell.bottomRight() + QPoint(1, 1)}) {
        if (std::hypot(corner.x() - piece.centreX, corner.y() - piece.centreY) > out)
            return false;
    }
    // The nearest point of the cell to the centre.
    const double nx = std::clamp(piece.centreX, cell.left(), cell.right() + 1);
    // Corners are not enough for the hole, since a wide cell can cross it with all four corners
    // outside. Clamping the centre into the cell gives the nearest point; if the cell covers the
    // centre, the distance is 0 and the cell fails.
    const double ny = std::clamp(piece.centreY, cell.top(), cell.bottom() + 1);
    return std::hypot(nx - piece.centreX, ny - piece.centreY) >= in;
}

// Every line of every ring lies inside it and off the hole, above the hole for the artist and
// title and below it for the tracks; a short title keeps its start size and a long one steps
// down until it fits.
TEST(DiscBand, everyLineFitsInsideTheRingAndOffTheHole)
{
    // 1000/460 is the narrowest band the size rules allow, 27 mm, and 1200/150 the widest, 52.5
    // mm.
    const struct
    {
        int outer, inner;
    } rings[] = {{1170, 410}, {1180, 220}, {1000, 460}, {1200, 150}};
    const struct
    {
        const char *artist;
        const char *title;
        int tracks;
    } texts[] = {
        {"Artist", "Title", 0},
        {"An artist whose name runs on and on and on", "Title", 3},
        {"", "A title so long that no ring of any size holds it at the size lines start at", 20},
        {"Artist", "", 60},
    };
    for (const auto &ring : rings) {
        for (const auto &text : texts) {
            SCOPED_TRACE(testing::Message() << ring.outer << "/" << ring.inner << " " << text.title
                                            << " " << text.tracks);
            // On the page, 0.1 mm a unit, y downward here to keep the test plain.
            const DiscPiece piece{1500, 1500, 1, ring.outer, ring.inner, 24, 12, 20, 10};
            // At 254 units to the inch one unit is 0.1 mm, so the piece's tenths need no scaling.
            RecordingCanvas canvas(3000, 3000, 254);
            Cover cover{tracks(text.tracks), text.artist, text.title};
            const DiscFit fit = fitDiscLabel(canvas, piece, cover, true);
            // Whatever the fitting left on the canvas must go, or it would be counted with the
            // drawing below.
            canvas.clear();
            drawDiscLabel(canvas, piece, cover, fit);

            const auto rings = canvas.calls(RecordingCanvas::Kind::Ring);
            ASSERT_EQ(rings.size(), 1u);
            // A ring call keeps its centre in x1, y1 and its diameters in x2, y2. QRect serves
            // here just to compare four numbers at once.
            EXPECT_EQ(QRect(rings[0].x1, rings[0].y1, rings[0].x2, rings[0].y2),
                      QRect(1500, 1500, ring.outer, ring.inner));
            const auto out = canvas.calls(RecordingCanvas::Kind::TextOut);
            // Adds two bools to count the empty texts, which must draw no line. No artist, a title
            // and 20 tracks make 2 - 1 + 20 = 21 lines, so no track may be dropped for want of
            // room.
            const qsizetype titles = QString(text.artist).isEmpty() + QString(text.title).isEmpty();
            ASSERT_EQ(qsizetype(out.size()), 2 - titles + text.tracks);
            for (const RecordingCanvas::Call &call : out) {
                // Rebuilds the cell from the font: half the em height for each character, six
                // fifths of it in height. The check holds only as far as this agrees with the
                // canvas's own measures.
                const int width = int(call.text.size()) * (call.font.height / 2);
                const QRect cell(call.x1, call.y1, width, call.font.height * 6 / 5);
                EXPECT_TRUE(cellInRing(piece, cell)) << call.text.toStdString();
                const bool isTrack = cover.lines.contains(call.text);
                // Checks both ways: a track must start below the centre, and an artist or title
                // must not.
                EXPECT_EQ(cell.top() > piece.centreY, isTrack) << call.text.toStdString();
            }
            // This leaves out the 1000/460 ring, whose narrow band is not held to the start size.
            if (text.tracks == 0 && QString(text.title) == "Title" && ring.inner <= 410) {
                EXPECT_EQ(out[0].size, 24);
            }
            // The artist is empty in this case, so the first line drawn is the title, provided
            // titles are drawn before tracks.
            if (QString(text.title).size() > 40) {
                EXPECT_LT(out[0].size, 24);
            }
        }
    }
}

// On paper at 1200 dpi, where a point is 1.7 mm of em, the label sheet's tracks: larger than the
// one column stepped a point at a time set them (4.8 pt for 12 of these lines, 2.8 for 30), in
// two columns where those are larger, and named where still under 6 pt.
TEST(DiscBand, tracksTakeTheBandBelowTheHoleAtTheirLargest)
{
    const struct
    {
        int count;
        bool shortTitles;
        int columns;
        double atLeast; // pt
    } cases[] = {
        {3, false, 1, 14.0}, {12, false, 2, 6.0}, {30, false, 2, 4.0},
        {12, true, 2, 12.0}, {30, true, 2, 5.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.shortTitles ? " short" : " long"));
        oracle::PdfPage page(1200);
        Canvas &canvas = page.canvas();
        canvas.font().setName("arial");
        const DiscPiece piece = Disc::sheetPiece(DiscLabel{}, 0, 0);
        QStringList lines = tracks(c.count);
        if (c.shortTitles)
            for (int i = 0; i < c.count; ++i)
                lines[i] = QString("%1. Song").arg(i + 1);
        const DiscFit fit = fitDiscLabel(canvas, piece, {lines, "Artist", "Title"}, true);
        ASSERT_TRUE(fit.trackFont);
        const double points = pointsOnPaper(fit.trackFont->height());
        std::printf("%d%s tracks: %.2f pt in %d columns\n", c.count, c.shortTitles ? " short" : "",
                    points, fit.trackColumns);
        EXPECT_EQ(fit.trackColumns, c.columns);
        EXPECT_GE(points, c.atLeast);
    }
}

// The picture alone over the ring: no line, whatever the cover holds.
TEST(DiscBand, aPictureFillsTheRingAlone)
{
    const DiscPiece piece{600, 600, 1, 1170, 410, 24, 12, 20, 10};
    RecordingCanvas canvas(1200, 1200, 254);
    // Artist, title and tracks are all filled in, so the absence of text at the end is due to the
    // picture.
    Cover cover{tracks(5), "Artist", "Title"};
    cover.picture = pictures::picture(pictures::quadrants({64, 48}));
    drawDiscLabel(canvas, piece, cover, fitDiscLabel(canvas, piece, cover, true));
    const auto drawn = canvas.calls(RecordingCanvas::Kind::RingPicture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(QRect(drawn[0].x1, drawn[0].y1, drawn[0].x2, drawn[0].y2),
              QRect(600, 600, 1170, 410));
    EXPECT_EQ(drawn[0].picture, QSize(64, 48));
    EXPECT_TRUE(canvas.calls(RecordingCanvas::Kind::TextOut).empty());
}

// A ring that reaches off the printable area, as the paper and the adjustment put it, is
// refused in one sentence; so are diameters out of range.
TEST(DiscPlace, refusesARingOffThePrintableArea)
{
    // A4 is 210 by 297 mm, so these margins leave 3.5 to 206.5 across and 3.5 to 293.5 down. With
    // a radius of 58.5, the centre may lie from 62.0 to 148.0 across and from 62.0 to 235.0 down,
    // touching the limits included. An offset of -1.0 moves the ring up 1 mm, which 620 cannot
    // spare but 800 can.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                         QMarginsF(3.5, 3.5, 3.5, 3.5), QPageLayout::Millimeter);
    const struct
    {
        int x, y;
        PrinterAdjustment adjustment;
        bool fine;
    } cases[] = {
        {1050, 800, {}, true},
        {1050, 620, {}, true},
        {1050, 615, {}, false},
        {620, 800, {}, true},
        {610, 800, {}, false},
        {1480, 800, {}, true},
        {1490, 800, {}, false},
        {1050, 2350, {}, true},
        {1050, 2360, {}, false},
        {1050, 620, {0.0, -1.0, 100, 100}, false},
        {1050, 800, {0.0, -1.0, 100, 100}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.adjustment.offsetY);
        DiscLabel label;
        label.centreX = c.x;
        label.centreY = c.y;
        EXPECT_EQ(!discLabelFault(label, a4, c.adjustment), c.fine);
    }
    DiscLabel off;
    // The top of the ring would lie at 50.0 - 58.5 = -8.5 mm, above the 3.5 mm limit, while its
    // width still fits.
    off.centreY = 500;
    EXPECT_EQ(discLabelFault(off, a4, {}),
              "A disc 117.0 mm across centred 105.0 mm from the left edge and 50.0 mm from the "
              "top edge reaches off what A4 paper leaves for printing (3.5 to 206.5 mm across, "
              "3.5 to 293.5 mm down).");
    DiscLabel wrong;
    // Wider than the default disc of 1170, so the label is refused for its size with the sentence
    // discSizeFault uses.
    wrong.inner = 1200;
    EXPECT_EQ(discLabelFault(wrong, a4, {}),
              "The hole (120.0 mm) must be smaller than the disc (117.0 mm).");
}

} // namespace
