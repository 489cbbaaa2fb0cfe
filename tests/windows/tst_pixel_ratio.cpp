// The previews at the screen's device pixel ratio. ctest runs this once per ratio
// (QT_SCALE_FACTOR 1, 1.5 and 2); every run compares its measures with those recorded by the
// 1x program in tests/data/preview-1x/, so they agree across the three runs.
// QUIREWELL_WRITE_REFERENCE=1 records them again (at ratio 1 only).

#include "CoverFixture.h"
#include "PreviewImages.h"
#include "TestFiles.h"
#include "gui/Forms.h"
#include "gui/PreviewImage.h"
#include "gui/ScaledPicture.h"
#include "layout/CardSizes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cmath>

namespace {

const QString ReferenceDir = QStringLiteral(QUIREWELL_SOURCE_DIR "/tests/data/preview-1x");

qreal screenRatio()
{
    return qApp->devicePixelRatio();
}

// The main window's four previews, as widgets: each takes the ratio of the screen it is on.
struct Previews
{
    PreviewImage back{CardSize::Back.width(), CardSize::Back.height()};
    PreviewImage leftSpine{CardSize::Spine.width(), CardSize::Spine.height()};
    PreviewImage rightSpine{CardSize::Spine.width(), CardSize::Spine.height()};
    PreviewImage front{CardSize::Front.width(), CardSize::Front.height()};

    PreviewCards cards()
    {
        return {back.canvas(), leftSpine.canvas(), rightSpine.canvas(), front.canvas()};
    }
};

Image &canvasOf(PreviewImage &preview)
{
    return preview.canvas();
}
Image &canvasOf(Image &image)
{
    return image;
}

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

template <typename Cards> Drawn drawCover(Cards &previews)
{
    resetCoverState();
    const QStringList tracks = fifteenTracks();
    TrackCount = int(tracks.size());
    Drawn drawn;
    const auto take = [&](const char *run) {
        drawn.figures
            << QStringLiteral("%1 back size %2, front size %3, spine size %4")
                   .arg(run)
                   .arg(canvasOf(previews.back).font().size())
                   .arg(canvasOf(previews.front).font().size())
                   .arg(canvasOf(previews.leftSpine).font().size())
            << QStringLiteral("%1 TrackWidths %2").arg(run, joined(TrackWidths, TrackCount))
            << QStringLiteral("%1 LineHeight %2, FrontLineHeight %3, TrackBlockHeight %4, "
                              "WidestWidth %5")
                   .arg(run)
                   .arg(LineHeight)
                   .arg(FrontLineHeight)
                   .arg(TrackBlockHeight)
                   .arg(WidestWidth);
    };
    Cover cover;
    cover.lines = tracks;
    cover.artist = CoverArtist;
    cover.title = CoverTitle;
    keepPreviewTexts(cover.artist, cover.title);
    keepPreviewMeasures(drawLeftAligned(previews.cards(), cover));
    take("left");
    drawn.back = canvasOf(previews.back).bitmap().copy();
    drawn.leftSpine = canvasOf(previews.leftSpine).bitmap().copy();
    drawn.rightSpine = canvasOf(previews.rightSpine).bitmap().copy();
    drawn.front = canvasOf(previews.front).bitmap().copy();
    keepPreviewMeasures(drawCentered(canvasOf(previews.back), canvasOf(previews.front), cover));
    take("centred");
    drawn.centredBack = canvasOf(previews.back).bitmap().copy();
    return drawn;
}

QString referencePath(const QString &name)
{
    return ReferenceDir + '/' + name;
}

const std::vector<std::pair<const char *, QImage Drawn::*>> Cards = {
    {"back.png", &Drawn::back},
    {"left-spine.png", &Drawn::leftSpine},
    {"right-spine.png", &Drawn::rightSpine},
    {"front.png", &Drawn::front},
    {"centred-back.png", &Drawn::centredBack},
};

QStringList referenceFigures()
{
    QFile file(referencePath("figures.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void writeReference(const Drawn &drawn)
{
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
    void SetUp() override { drawn = drawCover(previews); }

    Previews previews;
    Drawn drawn;
};

TEST_F(PixelRatio, MeasuresAreThoseOfThe1xPicture)
{
    if (writingReference())
        writeReference(drawn);
    const QStringList reference = referenceFigures();
    ASSERT_FALSE(reference.isEmpty()) << "no " << referencePath("figures.txt").toStdString();
    EXPECT_EQ(drawn.figures, reference) << "at ratio " << qApp->devicePixelRatio();
}

TEST_F(PixelRatio, EachCardPaintsIntoABitmapOfTheScreensRatio)
{
    const qreal ratio = screenRatio();
    for (const auto &[name, card] : Cards) {
        const QImage reference(referencePath(name));
        const QImage &bitmap = drawn.*card;
        EXPECT_EQ(bitmap.devicePixelRatio(), ratio) << name;
        EXPECT_EQ(bitmap.width(), int(std::ceil(reference.width() * ratio))) << name;
        EXPECT_EQ(bitmap.height(), int(std::ceil(reference.height() * ratio))) << name;
    }
}

TEST_F(PixelRatio, At1xTheBitmapsAreThoseOfBefore)
{
    if (screenRatio() != 1.0)
        GTEST_SKIP() << "the 1x run compares the pictures";
    for (const auto &[name, card] : Cards) {
        const QImage reference = QImage(referencePath(name)).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE((drawn.*card).convertToFormat(QImage::Format_RGB32) == reference) << name;
    }
}

namespace {

// 2x2 blocks of the bitmap whose four pixels are not all alike: none in a 1x picture whose
// pixels were doubled.
int detailedBlocks(const QImage &image)
{
    int count = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                ++count;
        }
    return count;
}

// Bounding box of the dark pixels inside the frame, in pixels of the given ratio.
QRectF inkBox(const QImage &image)
{
    const int border = int(std::ceil(image.devicePixelRatio()));
    QRect box;
    for (int y = border; y < image.height() - border; ++y)
        for (int x = border; x < image.width() - border; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    const qreal r = image.devicePixelRatio();
    return QRectF(box.x() / r, box.y() / r, box.width() / r, box.height() / r);
}

} // namespace

TEST_F(PixelRatio, At2xTheTextIsDrawnWithTheFinerPixelsNotDoubled)
{
    if (screenRatio() != 2.0)
        GTEST_SKIP() << "the 2x run compares with the doubled picture";
    for (const auto &[name, card] : Cards) {
        const QImage reference = QImage(referencePath(name)).convertToFormat(QImage::Format_RGB32);
        const QImage bitmap = (drawn.*card).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(bitmap.size(), reference.size() * 2) << name;
        const QImage doubled = reference.scaled(reference.size() * 2); // each pixel a 2x2 block
        ASSERT_EQ(detailedBlocks(doubled), 0);
        // Text edges fall between the 1x pixels: over 1,600 such blocks even on a spine.
        EXPECT_GT(detailedBlocks(bitmap), 1000) << name;
        // The same picture, at the same place on the card.
        const QRectF ink = inkBox(bitmap);
        const QRectF referenceInk = inkBox(reference);
        EXPECT_NEAR(ink.left(), referenceInk.left(), 1.0) << name;
        EXPECT_NEAR(ink.top(), referenceInk.top(), 1.0) << name;
        EXPECT_NEAR(ink.right(), referenceInk.right(), 1.0) << name;
        EXPECT_NEAR(ink.bottom(), referenceInk.bottom(), 1.0) << name;
    }
}

// A window moved to another screen: what is on the bitmap is drawn again at the new ratio,
// exactly as if it had been drawn there.
TEST(ImageRatio, ChangingTheRatioDrawsThePictureAgainAtTheNewRatio)
{
    for (const qreal from : {1.0, 2.0}) {
        for (const qreal to : {1.0, 1.5, 2.0}) {
            PreviewImages moved;
            for (Image *image : moved.all())
                image->setDevicePixelRatio(from);
            drawCover(moved);
            for (Image *image : moved.all())
                image->setDevicePixelRatio(to);

            PreviewImages there;
            for (Image *image : there.all())
                image->setDevicePixelRatio(to);
            drawCover(there);
            for (std::size_t i = 0; i < moved.all().size(); ++i) {
                EXPECT_EQ(moved.all()[i]->devicePixelRatio(), to);
                EXPECT_TRUE(moved.all()[i]->bitmap() == there.all()[i]->bitmap())
                    << "card " << i << " from " << from << " to " << to;
            }
        }
    }
}

// The toolbar pictures at 1x, 2x and between: the nearer drawing, scaled smoothly.
TEST(ScaledPicture, ShowsTheNearerDrawingAtTheScreensRatio)
{
    const QImage small = QImage(":/font.xpm").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage large =
        QImage(":/font@2x.xpm").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(small.size(), QSize(16, 16));
    ASSERT_EQ(large.size(), QSize(32, 32));

    const ScaledPicture picture(QStringLiteral(":/font.xpm"));
    EXPECT_EQ(picture.size(), QSize(16, 16));
    const struct
    {
        qreal ratio;
        int pixels;
        const QImage *from;
    } cases[] = {{1.0, 16, &small},  {1.25, 20, &small}, {1.5, 24, &large},
                 {1.75, 28, &large}, {2.0, 32, &large},  {3.0, 48, &large}};
    for (const auto &c : cases) {
        const QPixmap shown = picture.at(c.ratio);
        EXPECT_EQ(shown.devicePixelRatio(), c.ratio);
        EXPECT_EQ(shown.size(), QSize(c.pixels, c.pixels)) << c.ratio;
        const QImage expected =
            c.from->scaled(c.pixels, c.pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_TRUE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                    expected)
            << c.ratio;
    }
}

TEST(ScaledPicture, EveryPictureHasItsDrawingAtTwiceTheSize)
{
    for (const char *name : {"edit", "font", "left", "center", "print", "close", "about"}) {
        for (const char *form : {"", "_disabled"}) {
            const QString base = QStringLiteral(":/%1%2").arg(name, form);
            const QImage small(base + ".xpm");
            const QImage large(base + "@2x.xpm");
            ASSERT_EQ(small.size(), QSize(16, 16)) << base.toStdString();
            ASSERT_EQ(large.size(), QSize(32, 32)) << base.toStdString();
            // Straight bars are the one drawing that doubling leaves as it is.
            const bool bars = base == ":/left" || base == ":/center";
            EXPECT_EQ(large == small.scaled(32, 32), bars) << base.toStdString();
        }
    }
    // The window icon: 16 and its 2x, 32, which is also the large icon's 1x, and 64.
    const QList<QSize> iconSizes = Forms::windowIcon().availableSizes();
    for (const int side : {16, 32, 64})
        EXPECT_TRUE(iconSizes.contains(QSize(side, side))) << side;
}
