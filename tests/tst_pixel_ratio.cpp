// The previews at the screen's device pixel ratio. ctest runs this once per ratio
// (QT_SCALE_FACTOR 1, 1.5 and 2); every run compares its measures with those recorded by the
// 1x program in tests/data/preview-1x/, so they agree across the three runs.
// QUIREWELL_WRITE_REFERENCE=1 records them again (at ratio 1 only).

#include "CoverFixture.h"
#include "PreviewImage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

const QString ReferenceDir = QStringLiteral(QUIREWELL_SOURCE_DIR "/tests/data/preview-1x");

// An unset or non-numeric variable reads as 0, so only the value 1 turns writing on.
bool writingReference() { return qEnvironmentVariableIntValue("QUIREWELL_WRITE_REFERENCE") == 1; }

// The main window's four previews, as widgets: each takes the ratio of the screen it is on.
struct Previews
{
    PreviewImage back{400, 353};
    PreviewImage leftSpine{22, 353};
    PreviewImage rightSpine{22, 353};
    PreviewImage front{361, 353};

    PreviewCards cards()
    {
        return {back.canvas(), leftSpine.canvas(), rightSpine.canvas(), front.canvas()};
    }
};

// A cover as people make them: fifteen tracks, one long title, a long spine.
QStringList fifteenTracks()
{
    return numberedTracks({"Overture", "Glass Harbour", "The Long Way Round", "Salt", "Lanterns",
                           "Northern Line (Night Version)", "Copper", "Tidewater",
                           "A Room with Two Windows", "Hollow", "Paper Birds", "Undertow",
                           "Quiet Hours", "Harbour Lights Reprise", "Coda"});
}
const QString CoverArtist = QStringLiteral("The Marram Grass Ensemble");
const QString CoverTitle = QStringLiteral("Songs from the Lower Harbour");

// Joins the first count values with spaces; count must not exceed the size of the vector. For the
// track widths that is 15 of the 41 entries that resetCoverState sets up.
QString joined(const std::vector<int> &values, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(values[i]);
    return parts.join(' ');
}

// Every measure the layout is made of, after a left-aligned and then a centred redraw.
struct Drawn
{
    QStringList figures;
    QImage back, leftSpine, rightSpine, front, centredBack;
};

// Draws the cover twice on the same canvases and collects figures after each pass. The layout's
// measures are globals, so they are reset first and must be read before the next pass can change
// them.
Drawn drawCover(Previews &previews)
{
    resetCoverState();
    const QStringList tracks = fifteenTracks();
    // Has to follow the reset, which sets the count to 0; take would otherwise list no track
    // widths.
    TrackCount = int(tracks.size());
    Drawn drawn;
    // Adds three lines per pass, each starting with the pass's label, so a whole run gives six.
    // Each chained arg fills the lowest marker still left, which is why the calls stand in the
    // order of the numbers.
    const auto take = [&](const char *run) {
        drawn.figures << QStringLiteral("%1 back size %2, front size %3, spine size %4")
                             .arg(run)
                             .arg(previews.back.canvas().font().size())
                             .arg(previews.front.canvas().font().size())
                             .arg(previews.leftSpine.canvas().font().size())
                      << QStringLiteral("%1 TrackWidths %2").arg(run, joined(TrackWidths, TrackCount))
                      << QStringLiteral("%1 LineHeight %2, FrontLineHeight %3, TrackBlockHeight %4, "
                                        "WidestWidth %5")
                             .arg(run)
                             .arg(LineHeight)
                             .arg(FrontLineHeight)
                             .arg(TrackBlockHeight)
                             .arg(WidestWidth);
    };
    drawLeftAligned(previews.cards(), tracks, CoverArtist, CoverTitle);
    take("left");
    // Copies keep the left-aligned pictures apart from the canvases, as the centred pass draws on
    // the back and front again.
    drawn.back = previews.back.canvas().bitmap().copy();
    drawn.leftSpine = previews.leftSpine.canvas().bitmap().copy();
    drawn.rightSpine = previews.rightSpine.canvas().bitmap().copy();
    drawn.front = previews.front.canvas().bitmap().copy();
    // The spines aren't passed to this pass, so the spine size in its figures is read from
    // canvases last handed to the left-aligned one.
    drawCentered(previews.back.canvas(), previews.front.canvas(), tracks);
    take("centred");
    drawn.centredBack = previews.back.canvas().bitmap().copy();
    return drawn;
}

QString referencePath(const QString &name) { return ReferenceDir + '/' + name; }

// Pairs each file name with a pointer to the Drawn member it holds, so that one loop can save all
// five pictures.
const std::vector<std::pair<const char *, QImage Drawn::*>> Cards = {
    {"back.png", &Drawn::back},
    {"left-spine.png", &Drawn::leftSpine},
    {"right-spine.png", &Drawn::rightSpine},
    {"front.png", &Drawn::front},
    {"centred-back.png", &Drawn::centredBack},
};

// Gives an empty list when the file can't be opened, which the test reports as a missing
// reference. Skipping empty parts drops the piece after the final newline that writeReference
// adds, so the lines match the figures one for one.
QStringList referenceFigures()
{
    QFile file(referencePath("figures.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure
// therefore ends only this function, and the calling test goes on to its comparison.
void writeReference(const Drawn &drawn)
{
    // Checked before anything is written, so a run at another ratio leaves the recorded files as
    // they were.
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0) << "the reference is the 1x picture";
    QDir().mkpath(ReferenceDir);
    QFile file(referencePath("figures.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write((drawn.figures.join('\n') + '\n').toUtf8());
    for (const auto &[name, card] : Cards)
        ASSERT_TRUE((drawn.*card).save(referencePath(name)));
}

} // namespace

class PixelRatio : public ::testing::Test
{
protected:
    // The cover is drawn afresh for each test, on widgets that belong to that test's own fixture.
    void SetUp() override { drawn = drawCover(previews); }

    Previews previews;
    Drawn drawn;
};

TEST_F(PixelRatio, MeasuresAreThoseOfThe1xPicture)
{
    // Writing comes first, so a recording run then reads back and compares the figures it has just
    // saved.
    if (writingReference())
        writeReference(drawn);
    const QStringList reference = referenceFigures();
    ASSERT_FALSE(reference.isEmpty()) << "no " << referencePath("figures.txt").toStdString();
    // The lines are compared as text, so a measure that is off by one fails at any ratio.
    EXPECT_EQ(drawn.figures, reference) << "at ratio " << qApp->devicePixelRatio();
}
