/*
 * Prints covers to a recording printer and checks the calls its page collected: which texts,
 * frames and pictures were drawn, in what order, where, in which font and with what clipping. Page
 * y runs downward as negative numbers, and the expected positions are written out from the card
 * edges. Texts arrive as tracks first, then artist, title, left spine and right spine, and many
 * checks index the recorded calls by that order. Cover settings partly live in globals, so they
 * are reset before a test and again before a print on a fresh printer. Fitting is checked by
 * swapping the page's text metrics or by varying the resolution.
 */
#include "CoverFixture.h"
#include "PictureFixture.h"
#include "RecordingPrinter.h"
#include "canvas/MulDiv.h"
#include "layout/CoverSheet.h"

#include <functional>
#include <map>

namespace {

// The fixture's printer and the conversion below share this resolution; a font made at another
// resolution would be converted to the wrong point size.
constexpr int Dpi = 600;

// Turns an em height in printer units back into points, so a rigged metric can depend on the size
// being tried. At 600 dpi a height of 375 gives 375 * 72 / 600 = 45.
int pointsOf(const FontRecord &font)
{
    return mulDiv(font.height, 72, Dpi);
}
// Holds one printer for the whole test, so its log grows over several prints while the page is
// emptied before each one. Track lines, artist and title are members; the font name and centring
// come from globals and must be set before printing.
class Sheet : public ::testing::Test
{
protected:
    void SetUp() override { resetCoverState(); }

    // The global count is set together with the list, so the two agree when the sheet is printed.
    void setTracks(const QStringList &lines)
    {
        tracks = lines;
        TrackCount = int(lines.size());
    }
    void print(bool swapTurns = false)
    {
        // Clearing drops the calls of the previous print but must leave rigged metrics in place,
        // because tests install them before calling this. The printer's log is not cleared, which
        // is why tests that print twice look at its last entry.
        printer.page().clear();
        printCoverSheet(printer, {tracks, artist, title, FontName, Centered, swapTurns});
    }
    RecordingCanvas &page() { return printer.page(); }
    std::vector<Call> drawn() { return page().calls(Kind::TextOut); }
    // Returns a copy of the first match, since the list searched is a temporary. Both spines carry
    // the same text, so this finds the left one. A missing text throws and fails the test instead
    // of yielding an empty call.
    Call drawnText(const QString &text)
    {
        for (const Call &c : drawn())
            if (c.text == text)
                return c;
        throw std::runtime_error("not drawn: " + text.toStdString());
    }

    RecordingPrinter printer{Dpi};
    QStringList tracks;
    QString artist = "Band";
    QString title = "Album";
};

} // namespace

TEST_F(Sheet, FourFramesInOrderInPageUnitsBetweenStartAndEnd)
{
    setTracks({"1. x"});
    print();
    EXPECT_EQ(printer.log(), QStringList({"beginDoc", "setPageUnits", "endDoc"}));
    const auto frames = page().calls(Kind::Rectangle);
    ASSERT_EQ(frames.size(), 4u);
    // Back card, left spine, right spine, front card. Neighbours share an edge: the left spine
    // ends at x 200 where the back card begins, and the front card starts at y -1280 where the
    // back card ends. Both spine strips are 1646 - 1582 = 64 wide.
    const int expected[4][4] = {{200, -100, 1582, -1280},
                                {136, -100, 200, -1280},
                                {1582, -100, 1646, -1280},
                                {136, -1280, 1341, -2475}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((std::array{frames[i].x1, frames[i].y1, frames[i].x2, frames[i].y2}),
                  (std::array{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}));
        EXPECT_EQ(frames[i].penWidth, 1);
    }
    EXPECT_FALSE(printer.printing());
}

// Pins each fit's comparison: a measure equal to its limit is already too large. The rigged
// measure equals the limit at the start size and is one less below it, so the font must step once,
// from 50 to 49 for a track. With offset -1 the start size measures limit - 1 and has to stay.
TEST_F(Sheet, MeasureAtItsLimitTakesAStep)
{
    struct Case
    {
        const char *fit;
        QString text; // whose final size tells whether the font stepped
        int startSize;
        int limit;
        std::function<void(RecordingCanvas &, RecordingCanvas::Metric)> rig;
    };
    // Rigs the width of one text and leaves the others on the default metric, so that no other fit
    // steps and blurs the result. Text and metric are captured by copy because the page keeps the
    // function after this call returns.
    const auto width = [](const QString &only) {
        return [only](RecordingCanvas &page, RecordingCanvas::Metric m) {
            page.setWidthMetric([=](const QString &t, const FontRecord &f) {
                return only.isEmpty() || t == only ? m(t, f) : defaultWidth(t, f);
            });
        };
    };
    const auto height = [](RecordingCanvas &page, RecordingCanvas::Metric m) {
        page.setHeightMetric(m);
    };
    // Tracks start at 50 points, front lines and spines at 20. The track block's limit of 1175 is
    // the room from the first line at 105 down to the card's end at 1280, and the spine height
    // limit of 64 is the width of its strip.
    const std::vector<Case> cases = {
        {"track block", "1. x", 50, 1175, height},
        {"widest line", "1. x", 50, 1100, width("1. x")},
        {"artist line", "Band: ", 20, 1150, width("Band: ")},
        {"title line", "Album", 20, 1150, width("Album")},
        {"spine height", "Band: Album", 20, 64,
         [](RecordingCanvas &page, RecordingCanvas::Metric m) {
             // Only the spine text is rigged; a height of about 64 given to the other texts would
             // alter their fits as well.
             page.setHeightMetric([=](const QString &t, const FontRecord &f) {
                 return t == "Band: Album" ? m(t, f) : defaultHeight(t, f);
             });
         }},
        {"spine width", "Band: Album", 20, 1100,
         [width](RecordingCanvas &page, RecordingCanvas::Metric m) {
             // A flat height of 10 keeps the spine well below its height limit of 64. Otherwise
             // the height would force steps before the width was put to the test.
             page.setHeightMetric([](const QString &, const FontRecord &) { return 10; });
             width("Band: Album")(page, m);
         }},
    };
    for (const Case &t : cases) {
        for (int offset : {0, -1}) {
            SCOPED_TRACE(std::string(t.fit) + (offset ? " under" : " at") + " its limit");
            RecordingPrinter fresh(Dpi);
            // The metric refers to the current case and offset by reference. That holds because
            // the printer using it lives only within the same pass of the loop.
            t.rig(fresh.page(), [&](const QString &, const FontRecord &f) {
                return pointsOf(f) >= t.startSize ? t.limit + offset : t.limit + offset - 1;
            });
            resetCoverState();
            TrackCount = 1;
            printCoverSheet(fresh, {.lines = {"1. x"}, .artist = "Band", .title = "Album"});
            const auto calls = fresh.page().calls(Kind::TextOut);
            const auto it = std::find_if(calls.begin(), calls.end(),
                                         [&](const Call &c) { return c.text == t.text; });
            // Stops here if the text was not drawn, as the next line reads through the iterator.
            ASSERT_NE(it, calls.end());
            EXPECT_EQ(it->size, offset == 0 ? t.startSize - 1 : t.startSize);
        }
    }
}

TEST_F(Sheet, LeftLinesStartAt250AndStepDownTheCard)
{
    setTracks(numberedTracks({"a", "bb", "ccc"}));
    print();
    const auto lines = drawn();
    // One cell height is the line step. All lines share one fitted font, so the first line's font
    // serves for the three of them.
    const int s = defaultHeight({}, lines[0].font);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].text, tracks[i]);
        EXPECT_EQ(lines[i].x1, 250);
        EXPECT_EQ(lines[i].y1, -(105 + i * s));
    }
}

// 891 is the middle of the back card, (200 + 1582) / 2. The first line measures 2000 from 45
// points up, which pushes the shared size down to 44, where it measures 501. Centring with a width
// kept from a larger size would start it at 891 - 1000 instead of 891 - 250.
TEST_F(Sheet, CentredLinesAreCentredOn891ByTheirWidthsAtTheFittedSize)
{
    setTracks({"1. a", "2. b"});
    Centered = true;
    page().setWidthMetric([](const QString &t, const FontRecord &f) {
        if (t == "1. a")
            return pointsOf(f) >= 45 ? 2000 : 501;
        return t.startsWith("2.") ? 500 : defaultWidth(t, f);
    });
    print();
    EXPECT_EQ(drawnText("1. a").size, 44);
    EXPECT_EQ(drawnText("1. a").x1, 891 - 250);
    // Widths 501 and 500 both halve to 250 in integer division, so the two lines start at the same
    // x.
    EXPECT_EQ(drawnText("2. b").x1, 891 - 250);
}

// 738 is the front card's middle, (136 + 1341) / 2 rounded down. The title starts one cell height
// plus 15 units below the artist line, and the blank that ends "Band: " counts towards the width
// being centred.
TEST_F(Sheet, FrontLinesAreCentredOn738BelowTheBackCard)
{
    print();
    const Call artistLine = drawnText("Band: ");
    const Call titleLine = drawnText("Album");
    const int h = defaultHeight({}, artistLine.font);
    EXPECT_EQ(artistLine.x1, 738 - defaultWidth("Band: ", artistLine.font) / 2);
    EXPECT_EQ(artistLine.y1, -1740);
    EXPECT_EQ(titleLine.x1, 738 - defaultWidth("Album", titleLine.font) / 2);
    EXPECT_EQ(titleLine.y1, -(1755 + h));
}

TEST_F(Sheet, SpinesAreTurnedOppositeWaysAndTheCheckBoxSwapsThem)
{
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped" : "as is");
        print(swap);
        const auto spines = drawn();
        ASSERT_GE(spines.size(), 2u);
        // The spines are the last two texts, left before right, so they are counted from the end.
        const Call left = spines[spines.size() - 2];
        const Call right = spines.back();
        // Measures with the font the page was left with. This works because the spines are drawn
        // last; another text drawn after them in a different font would spoil the expected values.
        const int w = page().textWidth("Band: Album");
        // Turned the other way, a text starts at the far corner of the same cell.
        const int h = swap ? page().textHeight("Band: Album") : 0;
        // 690 is the middle of the strip, (100 + 1280) / 2. Turned by 900 the left text runs up
        // from w / 2 below the middle; turned by -900 it starts w higher and h further right and
        // runs down through the same cell.
        EXPECT_EQ(std::pair(left.x1, left.y1), std::pair(137 + h, -(690 + w / 2) + (swap ? w : 0)));
        EXPECT_EQ(std::pair(right.x1, right.y1), std::pair(1640 - h, w / 2 - 690 - (swap ? w : 0)));
        EXPECT_EQ(left.font.escapement, swap ? -900 : 900);
        EXPECT_EQ(left.font.orientation, swap ? -900 : 900);
        EXPECT_EQ(right.font.escapement, swap ? 900 : -900);
        EXPECT_EQ(left.font.face, "arial");
        EXPECT_EQ(left.size, right.size);
    }
}

// Where a spine text's cell lies on the page: it runs up from its start when turned by 900,
// down when turned by -900, and lies on the other side of its start from where it runs.
Canvas::Box spineCell(const Call &text, int width, int height)
{
    // For a cell 100 long and 60 high, a start at (137, -740) turned by 900 gives 137 to 197
    // across and -740 to -640 up. Turned by -900 the start is (197, -640), and subtracting gives
    // the same box.
    if (text.font.escapement == 900)
        return {text.x1, text.y1, text.x1 + height, text.y1 + width};
    return {text.x1 - height, text.y1 - width, text.x1, text.y1};
}

// Either way the check box has it, each spine's text takes the same cell in its own strip,
// centred on the strips' middle, at every resolution and for short and long texts alike.
TEST_F(Sheet, SpineTextsKeepTheirCellsEitherWayTheyAreTurned)
{
    for (const QString &words : {QString("Band"), QString(60, 'w')}) {
        for (int dpi : {300, 600, 1200, 2400}) {
            SCOPED_TRACE(QString("%1, %2 dpi").arg(words).arg(dpi).toStdString());
            // Indexed by the swap flag, with the left cell pushed before the right one, so the two
            // arrays can be compared directly.
            std::vector<Canvas::Box> cells[2];
            for (bool swap : {false, true}) {
                RecordingPrinter fresh(dpi);
                resetCoverState();
                printCoverSheet(fresh, {.artist = words, .title = "Album", .swapSpines = swap});
                const auto texts = fresh.page().calls(Kind::TextOut);
                ASSERT_EQ(texts.size(), 4u);
                for (int side = 0; side < 2; ++side) {
                    // Without tracks the page holds artist, title, left spine and right spine,
                    // which puts the spines at 2 and 3.
                    const Call &text = texts[2 + side];
                    // The left spine turns by 900 when not swapped, the right one when swapped;
                    // comparing side with flag covers the four combinations.
                    EXPECT_EQ(text.font.escapement, (side == 0) != swap ? 900 : -900);
                    cells[swap].push_back(spineCell(text, defaultWidth(text.text, text.font),
                                                    defaultHeight(text.text, text.font)));
                }
            }
            EXPECT_EQ(cells[true], cells[false]);
            const Canvas::Box left = cells[true][0];
            const Canvas::Box right = cells[true][1];
            EXPECT_EQ(left.x1, 137);
            EXPECT_LE(left.x2, 200);
            EXPECT_EQ(right.x2, 1640);
            // The spine fit keeps a cell below 64 units high. At 63 the left cell ends at 137 + 63
            // = 200, while the right one begins at 1640 - 63 = 1577, hence the 5 units of slack.
            EXPECT_GE(right.x1, 1582 - 5);
            for (const Canvas::Box &cell : {left, right}) {
                EXPECT_GT(cell.y1, -1280);
                EXPECT_LT(cell.y2, -100);
                // Halving an odd length leaves the cell one unit off centre. A length of 101 spans
                // -740 to -639 on the left, and the sum -1379 + 1380 is 1.
                EXPECT_LE(std::abs(cell.y1 + cell.y2 + 2 * 690), 1) << "centred on -690";
            }
        }
    }
}

TEST_F(Sheet, FaceIsArialUnlessOneWasChosenOnEveryPrint)
{
    setTracks({"1. x"});
    // The third print, again without a name, shows that a chosen face does not linger from the
    // print before. Spines stay in arial whichever face is set, and tracks are upright even though
    // the preceding print ended with turned texts.
    for (const QString &face : {QString(), QStringLiteral("Chosen"), QString()}) {
        FontName = face;
        print();
        const QString expected = face.isEmpty() ? "arial" : face;
        EXPECT_EQ(drawnText("1. x").font.face, expected);
        EXPECT_EQ(drawnText("Band: ").font.face, expected);
        EXPECT_EQ(drawnText("Band: Album").font.face, "arial");
        EXPECT_EQ(drawnText("1. x").font.escapement, 0) << "the size makes the font upright";
    }
}

// A printer that fails at the start gets nothing; once it works, the cover's artist and title
// reach the front card and both spines whole, however long.
TEST_F(Sheet, NothingBeforeTheStartThenTheTextsWhole)
{
    // Replacing as many characters as are put in keeps the lengths at 300 and 200, while the
    // distinct beginnings show which text ended up where.
    artist = QString(300, u'a').replace(0, 5, QStringLiteral("Front"));
    title = QString(200, u't').replace(0, 4, QStringLiteral("Back"));
    printer.failOn("beginDoc", "There is no default printer currently selected");
    EXPECT_THROW(print(), PrinterError);
    EXPECT_TRUE(page().calls().empty());
    EXPECT_FALSE(printer.printing());

    // Empty arguments lift the failure, so the same printer can be used again.
    printer.failOn({}, {});
    print();
    QStringList texts;
    for (const Call &c : drawn())
        texts << c.text;
    EXPECT_EQ(texts,
              QStringList({artist + ": ", title, artist + ": " + title, artist + ": " + title}));
}

TEST_F(Sheet, AnErrorAfterTheStartDropsTheDocumentSoTheNextPrintWorks)
{
    setTracks({"1. x"});
    // This step comes after the document was begun, so the failure has to be followed by an abort.
    // A document left open would still report printing and stand in the way of the next one.
    printer.failOn("setPageUnits", "boom");
    EXPECT_THROW(print(), PrinterError);
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(printer.log().back(), "abortDoc");

    printer.failOn({}, {});
    print();
    EXPECT_EQ(printer.log().back(), "endDoc");
    // One track plus artist, title and two spines. The page was cleared first, so nothing from the
    // aborted print is counted.
    EXPECT_EQ(drawn().size(), 5u);
}

TEST_F(Sheet, NoTracksPrintsFramesFrontAndSpinesWithoutError)
{
    print();
    EXPECT_EQ(page().calls(Kind::Rectangle).size(), 4u);
    QStringList texts;
    for (const Call &c : drawn())
        texts << c.text;
    // With no tracks these four remain, in the order that index-based checks elsewhere rely on.
    EXPECT_EQ(texts, QStringList({"Band: ", "Album", "Band: Album", "Band: Album"}));
}

TEST_F(Sheet, LongListsArePrintedWhole)
{
    QStringList texts;
    for (int i = 0; i < 100; ++i)
        texts << "t";
    setTracks(numberedTracks(texts));
    print();
    EXPECT_EQ(drawn().size(), 100u + 4u);
    // In three columns of 34 lines at most.
    EXPECT_LT(defaultHeight({}, drawn()[0].font) * 34, 1175);
    // 100 lines in three columns make 34 rows, so the third column begins at index 68 and index 99
    // lies in its row 99 - 68 = 31.
    EXPECT_EQ(drawn()[99].y1, -(105 + 31 * defaultHeight({}, drawn()[0].font)));
}

// The globals hold measures that belong to the on-screen preview. Printing fits at the printer's
// resolution and must keep its results to itself, or a preview drawn afterwards would use paper
// sizes. The global artist stays empty too, though the printed cover has one.
TEST_F(Sheet, PreviewMeasuresAreLeftAlone)
{
    setTracks({"1. x"});
    LineHeight = 11;
    FrontLineHeight = 12;
    WidestWidth = 13;
    TrackWidths[0] = 14;
    print();
    EXPECT_EQ((std::array{LineHeight, FrontLineHeight, WidestWidth, TrackWidths[0]}),
              (std::array{11, 12, 13, 14}));
    EXPECT_TRUE(Artist.isEmpty());
}

TEST_F(Sheet, TextsAreCutToTheInsideOfTheirPieces)
{
    setTracks({"1. x"});
    print();
    // Each clip lies one unit inside its frame, so the back card's 200 to 1582 becomes 201 to
    // 1581. Text that is too long is cut before it can run over the frame line.
    const std::map<QString, Canvas::Box> expected = {
        {"1. x", {201, -101, 1581, -1279}},
        {"Band: ", {137, -1281, 1340, -2474}},
        {"Album", {137, -1281, 1340, -2474}},
    };
    const auto texts = drawn();
    for (const Call &c : texts) {
        ASSERT_TRUE(c.clip.has_value());
        if (expected.count(c.text)) {
            EXPECT_EQ(*c.clip, expected.at(c.text)) << c.text.toStdString();
        }
    }
    // Both spines have the same text and differ only in their clip, so they are told apart by
    // position and not through the map.
    EXPECT_EQ(*texts[texts.size() - 2].clip, (Canvas::Box{137, -101, 199, -1279}));
    EXPECT_EQ(*texts.back().clip, (Canvas::Box{1583, -101, 1645, -1279}));
}

// Size 20 at 1200 dpi and above makes a cell so tall that the title line would end below
// the front card; the fit then also takes the two lines' height. Where the width fit already
// keeps them inside, nothing changes.
TEST_F(Sheet, FrontLinesEndInsideTheFrontCardAtEveryResolution)
{
    struct Case
    {
        int dpi;
        QString title;
        int size;
    };
    // The title cell ends at 1755 + 2h and must stay above 2475, so 2h has to be below 720. At
    // 1200 dpi, 18 points is 300 units with a 360 cell, and 720 is too much; 17 points is 283 with
    // a 339 cell, and 678 fits. The twelve characters already stop at 11 points, as at 12 they are
    // 1200 wide against a limit of 1150.
    const Case cases[] = {
        {300, "Album", 20}, {600, "Album", 20},         {1200, "Album", 17},
        {2400, "Album", 8}, {1200, "Twelve chars", 11}, // the width fit alone is low enough
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(std::to_string(t.dpi) + " dpi, " + t.title.toStdString());
        RecordingPrinter fresh(t.dpi);
        resetCoverState();
        printCoverSheet(fresh, {.artist = "Band", .title = t.title});
        const auto texts = fresh.page().calls(Kind::TextOut);
        ASSERT_GE(texts.size(), 2u);
        const Call artistLine = texts[0];
        const Call titleLine = texts[1];
        const int h = defaultHeight({}, titleLine.font);
        EXPECT_EQ(titleLine.size, t.size);
        EXPECT_EQ(artistLine.size, t.size);
        EXPECT_EQ(artistLine.y1, -1740);
        EXPECT_EQ(titleLine.y1, -(1755 + h));
        EXPECT_EQ(titleLine.x1, 738 - defaultWidth(t.title, titleLine.font) / 2);
        EXPECT_GT(titleLine.y1 - h, -2475) << "the title cell ends inside the card";
        if (t.size < 20) {
            // Tries the next larger size to show that the fit stopped no sooner than needed: one
            // of the two limits must be reached there.
            Font larger(t.dpi);
            larger.setSize(t.size + 1);
            const bool tooWide = defaultWidth(t.title, larger.record()) >= 1150;
            EXPECT_TRUE(tooWide || 2 * defaultHeight({}, larger.record()) >= 720);
        }
    }
}

// 99 lines of 40 characters go into two columns of 50. At 2400 dpi 1 point is too tall for a
// column; the fit goes on by units of em height. Below that it ends at a point size.
TEST_F(Sheet, NinetyNineTracksPrintWholeAtEveryResolution)
{
    QStringList texts;
    // The padding shrinks by the digits of the number, since the numbering in front grows by as
    // many. For 99 that is 36 characters plus the 4 of its prefix.
    for (int i = 1; i <= 99; ++i)
        texts << QString("Song %1 ").arg(i).leftJustified(38 - QString::number(i).size(), 'x');
    const QStringList lines = numberedTracks(texts);
    ASSERT_EQ(lines.last().size(), 40);

    struct Case
    {
        int dpi;
        int size;
        int height;
    };
    // A column of 50 lines needs 50 cells to stay below 1175. A height of 17 gives a cell of 20
    // and 1000 in all, and the next point size is too tall at 300 and 600 dpi. At 2400 dpi one
    // point is 33 units, so the fit goes on down to 19, whose cell of 22 makes 1100; 20 would make
    // 1200.
    for (const Case &t :
         {Case{300, 4, 17}, Case{600, 2, 17}, Case{1200, 1, 17}, Case{2400, 1, 19}}) {
        SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
        RecordingPrinter fresh(t.dpi);
        resetCoverState();
        TrackCount = 99;
        printCoverSheet(fresh, {.lines = lines, .artist = "Band", .title = "Album"});
        const auto drawn = fresh.page().calls(Kind::TextOut);
        ASSERT_EQ(drawn.size(), 99u + 4u);
        const int s = defaultHeight({}, drawn[0].font);
        for (int i = 0; i < 99; ++i) {
            EXPECT_EQ(drawn[i].text, lines[i]);
            EXPECT_EQ(drawn[i].y1, -(105 + i % 50 * s));
            // The 1280 units between the margins, less a gap of 40, leave two columns of 620.
            EXPECT_LT(defaultWidth(lines[i], drawn[i].font), 621);
        }
        EXPECT_EQ(drawn[0].font.height, t.height);
        // At 2400 dpi a height of 19 is 0.57 points and is reported as 1, which is why the height
        // is checked as well.
        EXPECT_EQ(drawn[0].size, t.size);
        EXPECT_GT(drawn[49].y1 - s, -1280) << "a column's last line ends inside the back card";
    }
}

// A text that never fits ends its loop at 1 unit of height on paper.
TEST_F(Sheet, TextsThatNeverFitEndAtOneUnit)
{
    // Stays above every limit at whatever size is tried, so each fitting loop has to stop at its
    // own floor. Without one the test would not return.
    const auto never = [](const QString &, const FontRecord &) { return 100000; };
    page().setWidthMetric(never);
    page().setHeightMetric(never);
    setTracks({"1. x"});
    print();
    for (const Call &c : drawn())
        EXPECT_EQ(c.font.height, 1) << c.text.toStdString();
}

namespace {

// Numbered lines of about the length a track title has, the longest given.
QStringList typicalTracks(int count, int longest = 24)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << QString("Song title number %1").arg(i).leftJustified(longest - 4, u'.');
    return numberedTracks(texts);
}

// The left edges of the columns the lines were drawn in, left to right.
std::vector<int> columnLefts(const std::vector<Call> &lines)
{
    // Collects the distinct start positions. This counts columns only for left-aligned lines, as
    // centred ones of different widths start at different places.
    std::vector<int> lefts;
    for (const Call &line : lines)
        if (std::find(lefts.begin(), lefts.end(), line.x1) == lefts.end())
            lefts.push_back(line.x1);
    std::sort(lefts.begin(), lefts.end());
    return lefts;
}

} // namespace

// Above 41 tracks a list that one column would set below a readable size goes into two or
// three columns of equal width, filled top to bottom, then left to right; at every resolution
// every line stays inside its column and the back card.
TEST_F(Sheet, LongListsAreSetInColumnsInsideTheBackCard)
{
    struct Case
    {
        const char *what;
        QStringList lines;
        int columns;
    };
    // The last case shows when columns do not pay: 90 characters in a column of 620 fit at an em
    // height of about 13, while one column takes the 42 lines at about 23.
    const Case cases[] = {
        {"41 tracks", typicalTracks(41), 1},
        // One column still sets 42 at a readable size; 43 would end below it.
        {"42 tracks", typicalTracks(42), 1},
        {"43 tracks", typicalTracks(43), 2},
        {"60 tracks", typicalTracks(60), 3},
        {"99 tracks", typicalTracks(99), 3},
        {"200 tracks", typicalTracks(200), 3},
        // Lines so long that columns would only make them smaller.
        {"42 long tracks", typicalTracks(42, 90), 1},
    };
    for (const Case &t : cases) {
        for (int dpi : {300, 600, 1200, 2400}) {
            SCOPED_TRACE(std::string(t.what) + ", " + std::to_string(dpi) + " dpi");
            RecordingPrinter fresh(dpi);
            resetCoverState();
            printCoverSheet(fresh, {.lines = t.lines, .artist = "Band", .title = "Album"});
            const auto texts = fresh.page().calls(Kind::TextOut);
            ASSERT_EQ(texts.size(), std::size_t(t.lines.size() + 4));
            // Tracks are drawn before the front card and the spines, so the first texts are the
            // lines.
            const std::vector<Call> lines(texts.begin(), texts.begin() + t.lines.size());
            const std::vector<int> lefts = columnLefts(lines);
            // Must stop the test on a mismatch, since the column starts are indexed by line number
            // below.
            ASSERT_EQ(lefts.size(), std::size_t(t.columns));

            // Rounds up, so the last column may be shorter: 43 lines in two columns make 22 rows,
            // and line index 22 opens the second column.
            const int rows = int((t.lines.size() + t.columns - 1) / t.columns);
            const int s = defaultHeight({}, lines[0].font);
            for (int i = 0; i < int(lines.size()); ++i) {
                const Call &line = lines[i];
                EXPECT_EQ(line.text, t.lines[i]);
                EXPECT_EQ(line.x1, lefts[i / rows]) << "filled top to bottom, left to right";
                EXPECT_EQ(line.y1, -(105 + (i % rows) * s));
                const int right = line.x1 + defaultWidth(line.text, line.font);
                // A line must end before the next column starts, or in the last column before the
                // right edge of the card's clip at 1581.
                const int columnEnd = i / rows + 1 < t.columns ? lefts[i / rows + 1] : 1581;
                EXPECT_LT(right, columnEnd) << line.text.toStdString();
                EXPECT_GT(line.x1, 200);
                EXPECT_GT(line.y1 - s, -1280) << "ends inside the back card";
            }
        }
    }
}

// The count is the same whatever the printer's resolution, and the preview takes it too.
TEST_F(Sheet, PreviewAndPaperSetALongListInTheSameColumns)
{
    for (int count : {41, 42, 60, 99, 200}) {
        SCOPED_TRACE(count);
        const QStringList lines = typicalTracks(count);
        RecordingPrinter paper(600);
        resetCoverState();
        printCoverSheet(paper, {.lines = lines});
        const auto printed = paper.page().calls(Kind::TextOut);
        const std::vector<Call> printedLines(printed.begin(), printed.begin() + count);

        CoverRig preview;
        preview.setTracks(lines);
        preview.drawLeft();
        const auto drawnLines = preview.drawn(preview.back);
        ASSERT_EQ(drawnLines.size(), std::size_t(count));
        // Only the number of columns is compared, because the preview's pixel positions and sizes
        // differ from those on paper.
        EXPECT_EQ(columnLefts(drawnLines).size(), columnLefts(printedLines).size());
        for (const Call &line : drawnLines) {
            // In the preview y grows downward from the card's top as positive numbers, unlike on
            // the printed page.
            EXPECT_GT(line.y1, 0);
            EXPECT_LT(line.y1 + defaultHeight({}, line.font), CardSize::Back.height());
            EXPECT_LT(line.x1 + defaultWidth(line.text, line.font), CardSize::Back.width());
        }
    }
}

// Centred lines are centred in their own column, on paper and in the preview.
TEST_F(Sheet, CentredLinesCentreInTheirColumn)
{
    const QStringList lines = typicalTracks(60);
    RecordingPrinter paper(600);
    resetCoverState();
    printCoverSheet(paper, {.lines = lines, .centered = true});
    const auto printed = paper.page().calls(Kind::TextOut);
    // Three columns of 400 between the margins, 40 apart: middles at 450, 890 and 1330.
    for (int i = 0; i < 60; ++i) {
        const Call &line = printed[i];
        const int middle = 250 + (i / 20) * 440 + 200;
        // One unit of tolerance covers the rounding when a width is halved.
        EXPECT_NEAR(line.x1 + defaultWidth(line.text, line.font) / 2, middle, 1) << i;
    }

    CoverRig preview;
    preview.setTracks(lines);
    preview.drawLeft();
    preview.drawCenter();
    const auto drawnLines = preview.drawn(preview.back);
    // The same three columns on the 400-pixel card: 118 wide, 12 apart, from 10.
    for (int i = 0; i < 60; ++i) {
        // The preview keeps the calls of both drawings: the first 60 are the left-aligned lines,
        // the next 60 the centred ones.
        const Call &line = drawnLines[60 + i];
        const int middle = 10 + (i / 20) * 130 + 59;
        EXPECT_NEAR(line.x1 + defaultWidth(line.text, line.font) / 2, middle, 1) << i;
    }
}

// With a picture the front card shows it alone, inside its frame; the back card and the spines
// are printed as they are without one.
TEST_F(Sheet, AFrontPictureFillsTheFrontCardAlone)
{
    setTracks({"1. x", "2. y"});
    print();
    // Gathered from a print without a picture before the page is cleared. Only exact matches are
    // left out, so the spine text "Band: Album" stays in.
    std::vector<Call> expected;
    for (const Call &c : drawn())
        if (c.text != "Band: " && c.text != "Album")
            expected.push_back(c);

    page().clear();
    const CoverPicture file = pictures::picture(pictures::quadrants({30, 20}));
    printCoverSheet(printer,
                    {.lines = tracks, .artist = "Band", .title = "Album", .picture = file});
    const auto all = page().calls();
    const auto picture =
        std::find_if(all.begin(), all.end(), [](const Call &c) { return c.kind == Kind::Picture; });
    ASSERT_NE(picture, all.end());
    EXPECT_EQ((std::array{picture->x1, picture->y1, picture->x2, picture->y2}),
              (std::array{136, -1280, 1341, -2475}));
    EXPECT_EQ(picture->picture, QSize(30, 20));
    EXPECT_EQ(page().calls(Kind::Picture).size(), 1u);
    // Counts the rectangles recorded before the picture. Finding all four there proves that the
    // frames were drawn first and the picture lies over them.
    EXPECT_EQ(std::count_if(all.begin(), picture,
                            [](const Call &c) { return c.kind == Kind::Rectangle; }),
              4)
        << "drawn over the frames";

    const auto texts = drawn();
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(std::pair(texts[i].x1, texts[i].y1), std::pair(expected[i].x1, expected[i].y1));
        EXPECT_EQ(texts[i].font, expected[i].font);
    }
}

namespace {

// Each disc of a set ends with its Subtotal line where every one of its tracks has a length; the
// Total line ends the list where every track has one. A single disc has no heading and only the
// Total, as before.
TEST(DiscSubtotals, eachDiscWhoseTracksAllHaveLengths)
{
    using Line = std::pair<const char *, LineInfo>;
    // A disc heading carries no length and is marked as a heading, so it does not count as a track
    // whose length is missing.
    const LineInfo heading{std::nullopt, true};
    // Lengths are in milliseconds and shown in whole seconds. In the first case 61,000 + 62,400 =
    // 123,400 gives 2:03, and adding 3,600,000 gives 1:02:03. In the second, one track without a
    // length drops its own disc's subtotal and the total, while disc 1 keeps its subtotal.
    const struct
    {
        const char *name;
        QList<Line> lines;
        bool showLengths;
        QStringList drawn;
    } cases[] = {
        {"two discs",
         {{"Disc 1", heading},
          {"1. a", {61'000}},
          {"2. b", {62'400}},
          {"Disc 2", heading},
          {"1. c", {3'600'000}}},
         true,
         {"Disc 1", "1. a", "1:01", "2. b", "1:02", "Subtotal", "2:03", "Disc 2", "1. c", "1:00:00",
          "Subtotal", "1:00:00", "Total", "1:02:03"}},
        {"a track of disc 2 without a length",
         {{"Disc 1", heading},
          {"1. a", {61'000}},
          {"Disc 2", heading},
          {"1. c", {3'600'000}},
          {"2. d", {}}},
         true,
         {"Disc 1", "1. a", "1:01", "Subtotal", "1:01", "Disc 2", "1. c", "1:00:00", "2. d"}},
        {"one disc",
         {{"1. a", {61'000}}, {"2. b", {62'400}}},
         true,
         {"1. a", "1:01", "2. b", "1:02", "Total", "2:03"}},
        {"lengths hidden",
         {{"Disc 1", heading}, {"1. a", {61'000}}, {"Disc 2", heading}, {"1. c", {1'000}}},
         false,
         {"Disc 1", "1. a", "Disc 2", "1. c"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Cover cover{.artist = "A", .title = "T", .showLengths = c.showLengths};
        for (const auto &[text, info] : c.lines) {
            // Text and info are matched by position, so both lists must grow together.
            cover.lines << text;
            cover.lineInfo << info;
        }
        RecordingPrinter printer(Dpi);
        printCoverSheet(printer, cover);
        QStringList drawn;
        for (const Call &call : printer.page().calls(Kind::TextOut))
            if (call.text != "A: " && call.text != "T" && call.text != "A: T")
                drawn << call.text;
        EXPECT_EQ(drawn, c.drawn);
    }
}

} // namespace
