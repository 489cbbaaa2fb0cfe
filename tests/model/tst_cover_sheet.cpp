#include "CoverFixture.h"
#include "RecordingPrinter.h"
#include "canvas/MulDiv.h"
#include "layout/CoverSheet.h"

#include <functional>
#include <map>

namespace {

constexpr int Dpi = 600;

int pointsOf(const FontRecord &font)
{
    return mulDiv(font.height, 72, Dpi);
}
int defaultWidth(const QString &t, const FontRecord &f)
{
    return int(t.size()) * (f.height / 2);
}
int defaultHeight(const QString &, const FontRecord &f)
{
    return f.height * 6 / 5;
}

class Sheet : public ::testing::Test
{
protected:
    void SetUp() override { resetCoverState(); }

    void setTracks(const QStringList &lines)
    {
        tracks = lines;
        TrackCount = int(lines.size());
    }
    void print(bool swapTurns = false)
    {
        printer.page().clear();
        // As the Print action takes them: the face and alignment chosen in the windows.
        printCoverSheet(printer, {tracks, artist, title, FontName, Centered, swapTurns});
    }
    RecordingCanvas &page() { return printer.page(); }
    std::vector<Call> drawn() { return page().calls(Kind::TextOut); }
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
    const std::vector<Case> cases = {
        {"track block", "1. x", 50, 1175, height},
        {"widest line", "1. x", 50, 1100, width("1. x")},
        {"artist line", "Band: ", 20, 1150, width("Band: ")},
        {"title line", "Album", 20, 1150, width("Album")},
        {"spine height", "Band: Album", 20, 64,
         [](RecordingCanvas &page, RecordingCanvas::Metric m) {
             page.setHeightMetric([=](const QString &t, const FontRecord &f) {
                 return t == "Band: Album" ? m(t, f) : defaultHeight(t, f);
             });
         }},
        {"spine width", "Band: Album", 20, 1100,
         [width](RecordingCanvas &page, RecordingCanvas::Metric m) {
             page.setHeightMetric([](const QString &, const FontRecord &) { return 10; });
             width("Band: Album")(page, m);
         }},
    };
    for (const Case &t : cases) {
        for (int offset : {0, -1}) {
            SCOPED_TRACE(std::string(t.fit) + (offset ? " under" : " at") + " its limit");
            RecordingPrinter fresh(Dpi);
            t.rig(fresh.page(), [&](const QString &, const FontRecord &f) {
                return pointsOf(f) >= t.startSize ? t.limit + offset : t.limit + offset - 1;
            });
            resetCoverState();
            TrackCount = 1;
            printCoverSheet(fresh, {.lines = {"1. x"}, .artist = "Band", .title = "Album"});
            const auto calls = fresh.page().calls(Kind::TextOut);
            const auto it = std::find_if(calls.begin(), calls.end(),
                                         [&](const Call &c) { return c.text == t.text; });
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
    const int s = defaultHeight({}, lines[0].font);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].text, tracks[i]);
        EXPECT_EQ(lines[i].x1, 250);
        EXPECT_EQ(lines[i].y1, -(105 + i * s));
    }
}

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
    EXPECT_EQ(drawnText("2. b").x1, 891 - 250);
}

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
        const Call left = spines[spines.size() - 2];
        const Call right = spines.back();
        const int w = page().textWidth("Band: Album");
        EXPECT_EQ(std::pair(left.x1, left.y1), std::pair(137, -(690 + w / 2)));
        EXPECT_EQ(std::pair(right.x1, right.y1), std::pair(1640, w / 2 - 690));
        EXPECT_EQ(left.font.escapement, swap ? -900 : 900);
        EXPECT_EQ(left.font.orientation, swap ? -900 : 900);
        EXPECT_EQ(right.font.escapement, swap ? 900 : -900);
        EXPECT_EQ(left.font.face, "arial");
        EXPECT_EQ(left.size, right.size);
    }
}

TEST_F(Sheet, FaceIsArialUnlessOneWasChosenOnEveryPrint)
{
    setTracks({"1. x"});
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

TEST_F(Sheet, TextsAreTakenBeforeAnythingCanFail)
{
    printer.failOn("beginDoc", "There is no default printer currently selected");
    EXPECT_THROW(print(), PrinterError);
    EXPECT_EQ(PrintArtist, "Band");
    EXPECT_EQ(PrintTitle, "Album");
    EXPECT_TRUE(page().calls().empty());
    EXPECT_FALSE(printer.printing());
}

TEST_F(Sheet, AnErrorAfterTheStartDropsTheDocumentSoTheNextPrintWorks)
{
    setTracks({"1. x"});
    printer.failOn("setPageUnits", "boom");
    EXPECT_THROW(print(), PrinterError);
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(printer.log().back(), "abortDoc");

    printer.failOn({}, {});
    print();
    EXPECT_EQ(printer.log().back(), "endDoc");
    EXPECT_EQ(drawn().size(), 5u);
}

TEST_F(Sheet, NoTracksPrintsFramesFrontAndSpinesWithoutError)
{
    print();
    EXPECT_EQ(page().calls(Kind::Rectangle).size(), 4u);
    QStringList texts;
    for (const Call &c : drawn())
        texts << c.text;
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
    EXPECT_LT(defaultHeight({}, drawn()[0].font) * 100, 1175);
    EXPECT_EQ(drawn()[99].y1, -(105 + 99 * defaultHeight({}, drawn()[0].font)));
}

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
            Font larger(t.dpi);
            larger.setSize(t.size + 1);
            const bool tooWide = defaultWidth(t.title, larger.record()) >= 1150;
            EXPECT_TRUE(tooWide || 2 * defaultHeight({}, larger.record()) >= 720);
        }
    }
}

// At 1200 dpi and above 1 point is too tall for 99 lines on the back card; the fit goes on
// by units of em height. At 300 and 600 dpi it ends at a point size, as it always did.
TEST_F(Sheet, NinetyNineTracksPrintWholeAtEveryResolution)
{
    QStringList texts;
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
    for (const Case &t : {Case{300, 2, 8}, Case{600, 1, 8}, Case{1200, 1, 9}, Case{2400, 0, 9}}) {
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
            EXPECT_EQ(drawn[i].y1, -(105 + i * s));
            EXPECT_LT(defaultWidth(lines[i], drawn[i].font), 1100);
        }
        EXPECT_EQ(drawn[0].font.height, t.height);
        EXPECT_EQ(drawn[0].size, t.size);
        EXPECT_GT(drawn[98].y1 - s, -1280) << "the last line ends inside the back card";
    }
}

// A text that never fits ends its loop at 1 unit of height on paper.
TEST_F(Sheet, TextsThatNeverFitEndAtOneUnit)
{
    const auto never = [](const QString &, const FontRecord &) { return 100000; };
    page().setWidthMetric(never);
    page().setHeightMetric(never);
    setTracks({"1. x"});
    print();
    for (const Call &c : drawn())
        EXPECT_EQ(c.font.height, 1) << c.text.toStdString();
}
