#include "PictureFixture.h"
#include "PngFixture.h"
#include "canvas/Image.h"
#include "canvas/Picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace pictures;

class PictureFile : public ::testing::Test
{
protected:
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureFile, aJpegOrPngIsTakenAsItsBytes)
{
    for (const char *format : {"jpeg", "png"}) {
        const QByteArray bytes = encoded(quadrants(QSize(40, 30)), format);
        const QString path = write(format, bytes);
        const CoverPicture picture = Picture::readFile(path);
        EXPECT_EQ(picture.bytes, bytes);
        EXPECT_EQ(picture.format, format);
        EXPECT_EQ(Picture::decode(picture, path).size(), QSize(40, 30));
    }
}

// The JPEG with its frame header saying it is of another coding process or precision.
QByteArray jpegOfKind(quint8 marker, quint8 precision)
{
    QByteArray bytes = encoded(quadrants(QSize(16, 16)), "jpeg");
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    bytes[frame + 1] = char(marker);
    bytes[frame + 4] = char(precision);
    return bytes;
}

// Whatever is wrong with a picture, one line names the file and says what; whatever the image
// libraries say about it stays off the terminal.
TEST_F(PictureFile, hostilePicturesAreRefusedWithOneMessageNamingTheFile)
{
    const QByteArray jpeg = encoded(bands(QSize(640, 480)), "jpeg");
    const QByteArray png = encoded(bands(QSize(640, 480)), "png");
    QByteArray badHuffman = jpeg; // a Huffman table that cannot be
    badHuffman[badHuffman.indexOf("\xFF\xC4") + 5] = char(0xFF);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] = {
        {"empty.png", {}, "the file is empty"},
        {"text.jpg", "1. Track\n2. Track\n", "not a JPEG or PNG picture"},
        {"gif.png", "GIF89a\x01\0\x01\0\0\0\0;", "not a JPEG or PNG picture"},
        {"cut.jpg", jpeg.left(jpeg.size() * 7 / 10), "cut short"},
        {"cut.png", png.left(png.size() - 20), "cut short"},
        {"nothing.png", pngDeclaring(0, 0), "no pixels"},
        {"no-rows.png", pngDeclaring(5, 0), "no pixels"},
        {"bomb.png", pngDeclaring(30000, 30000), "30000 x 30000 pixels"},
        {"bomb.jpg", jpegDeclaring(30000, 30000), "30000 x 30000 pixels"},
        {"wide.png", pngDeclaring(16385, 8), "at most 16,384 pixels a side"},
        {"tall.jpg", jpegDeclaring(8, 16385), "at most 16,384 pixels a side"},
        {"many.png", pngDeclaring(6325, 6325), "at most 40 million pixels"},
        {"huge.jpg", "\xFF\xD8\xFF" + QByteArray(MaxPictureBytes, 'x'), "larger than 16 MiB"},
        {"checksum.png", pngs::withBadDataChecksum(png), "damaged (IDAT: CRC error)"},
        {"huffman.jpg", badHuffman, "damaged"},
        {"12-bit.jpg", jpegOfKind(0xC1, 12), "12-bit JPEG is not supported here"},
        {"lossless.jpg", jpegOfKind(0xC3, 8), "lossless JPEG is not supported here"},
        {"hierarchical.jpg", jpegOfKind(0xC5, 8), "hierarchical JPEG is not supported here"},
    };
    testing::internal::CaptureStderr();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        try {
            Picture::readFile(path);
            ADD_FAILURE() << "accepted";
        } catch (const PictureError &error) {
            const QString message = error.message();
            EXPECT_TRUE(message.startsWith(QString("Cannot use picture \"%1\": ").arg(path)))
                << message.toStdString();
            EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
            EXPECT_FALSE(message.contains('\n')) << message.toStdString();
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THROW(Picture::readFile(dir.filePath("missing.jpg")), PictureError);
    EXPECT_THROW(Picture::readFile(dir.path()), PictureError);
}

// A picture file is what its bytes are, whatever its name says.
TEST_F(PictureFile, aPictureIsTakenForWhatItsBytesAreWhateverItsName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"jpeg.png", "jpeg"}, {"png.jpg", "png"}, {"png.JPEG", "png"}};
    for (const auto &[name, format] : cases) {
        SCOPED_TRACE(name);
        const CoverPicture picture =
            Picture::readFile(write(name, encoded(quadrants({20, 10}), format)));
        EXPECT_EQ(picture.format, format);
        EXPECT_EQ(Picture::decode(picture, name).size(), QSize(20, 10));
    }
}

// A picture kept in a cover file says what format it is in; bytes of another format are
// refused, whichever they are: the file was not written so.
TEST_F(PictureFile, bytesOfAnotherFormatThanSaidAreRefused)
{
    const QByteArray png = encoded(quadrants(QSize(8, 8)), "png");
    try {
        Picture::decode({png, "jpeg"}, "cover.quirewell");
        ADD_FAILURE() << "accepted";
    } catch (const PictureError &error) {
        EXPECT_TRUE(error.message().contains("not the JPEG picture"))
            << error.message().toStdString();
    }
}

// Every kind of PNG comes out in its own colours, whatever its bit depth, colour type,
// transparency or interlacing: decoded at 8 bits a channel.
TEST(PngKinds, everyBitDepthColourTypeAndInterlacingIsTaken)
{
    const QRgb orange = qRgb(255, 119, 0), navy = qRgb(16, 32, 128), see = qRgba(200, 40, 90, 128);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), grey = qRgb(90, 90, 90);
    // Colours in a chequer of 9 x 7 pixels, which no interlacing pass covers alone.
    const auto chequer = [](QRgb a, QRgb b) {
        return [a, b](int x, int y) { return (x + y) % 2 ? a : b; };
    };
    const struct
    {
        const char *what;
        pngs::Layout layout;
        std::function<QRgb(int, int)> pixel;
    } cases[] = {
        {"RGB, 8 bits", {PNG_COLOR_TYPE_RGB, 8}, chequer(orange, navy)},
        {"RGB, 16 bits", {PNG_COLOR_TYPE_RGB, 16}, chequer(orange, navy)},
        {"RGB with alpha, 16 bits", {PNG_COLOR_TYPE_RGB_ALPHA, 16}, chequer(see, navy)},
        {"RGB with alpha, 8 bits, interlaced",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
         chequer(see, orange)},
        {"RGB, 16 bits, interlaced", {PNG_COLOR_TYPE_RGB, 16, true}, chequer(orange, navy)},
        {"RGB with a transparent colour",
         {PNG_COLOR_TYPE_RGB, 8, false, {}, navy},
         chequer(orange, navy)},
        {"grey, 1 bit", {PNG_COLOR_TYPE_GRAY, 1}, chequer(white, black)},
        {"grey, 16 bits, interlaced", {PNG_COLOR_TYPE_GRAY, 16, true}, chequer(white, grey)},
        {"grey with alpha, 16 bits",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 16},
         chequer(qRgba(90, 90, 90, 128), white)},
        {"palette", {PNG_COLOR_TYPE_PALETTE, 8, false, {orange, navy}}, chequer(orange, navy)},
        {"palette of 2 bits with alpha, interlaced",
         {PNG_COLOR_TYPE_PALETTE, 2, true, {orange, see, navy}},
         [three = QList<QRgb>{orange, see, navy}](int x, int y) { return three[(x + 2 * y) % 3]; }},
    };
    // Transparency is laid over the card's white, as drawing would.
    const auto overWhite = [](QRgb c) {
        const auto channel = [a = qAlpha(c)](int v) { return (v * a + 127) / 255 + 255 - a; };
        return qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
    };
    const QSize size(9, 7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = pngs::write(size, c.layout, c.pixel);
        ASSERT_FALSE(bytes.isEmpty());
        const Picture picture = Picture::decode({bytes, "png"}, c.what);
        ASSERT_EQ(picture.size(), size);
        const QImage image = picture.pixelsFor(size).image;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb shown = c.layout.transparent == c.pixel(x, y) ? qRgb(255, 255, 255)
                                                                         : overWhite(c.pixel(x, y));
                const QRgb got = image.pixel(x, y);
                // Premultiplied on the way, so a half-transparent colour comes within a step.
                const auto step = [](int a, int b) { return std::abs(a - b) <= 1; };
                ASSERT_TRUE(qAlpha(got) == 255 && step(qRed(got), qRed(shown)) &&
                            step(qGreen(got), qGreen(shown)) && step(qBlue(got), qBlue(shown)))
                    << x << "," << y << ": " << std::hex << got << " for " << shown;
            }
        }
    }
}

// At the caps: 40 million pixels, or 16,384 a side, are taken at 16 bits a channel, with
// transparency too, though Qt would decode them to twice the memory.
TEST(PngKinds, sixteenBitPicturesAtTheCapsAreTaken)
{
    const struct
    {
        QSize size;
        int colourType;
    } cases[] = {
        {{5000, 4100}, PNG_COLOR_TYPE_RGB},
        {{6000, 6666}, PNG_COLOR_TYPE_RGB_ALPHA},
        {{16384, 2441}, PNG_COLOR_TYPE_GRAY_ALPHA},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.size.width()).arg(c.size.height()).toStdString());
        const int half = c.size.height() / 2;
        const QByteArray bytes = pngs::write(c.size, {c.colourType, 16}, [&](int, int y) {
            return y < half ? qRgb(250, 250, 250) : qRgb(20, 20, 20);
        });
        ASSERT_LE(bytes.size(), MaxPictureBytes);
        const Picture picture = Picture::decode({bytes, "png"}, "at the caps");
        EXPECT_EQ(picture.size(), c.size);
        const QImage image = picture.pixelsFor(c.size).image;
        EXPECT_EQ(image.pixel(0, 0), qRgb(250, 250, 250));
        EXPECT_EQ(image.pixel(c.size.width() - 1, c.size.height() - 1), qRgb(20, 20, 20));
    }
}

TEST(CoverCrop, takesTheMiddleOfThePictureInTheBoxsProportions)
{
    struct Case
    {
        QSize picture;
        QSizeF box;
        QRect crop;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}, {0, 0, 100, 100}},
        {{400, 100}, {100, 100}, {150, 0, 100, 100}},      // wide: cut left and right
        {{100, 400}, {100, 100}, {0, 150, 100, 100}},      // tall: cut top and bottom
        {{100, 100}, {359, 351}, {0, 1, 100, 98}},         // the front card, a little wide
        {{3000, 3000}, {5688, 5645}, {0, 11, 3000, 2977}}, // on paper at 1200 dpi
        {{1, 1}, {359, 351}, {0, 0, 1, 1}},                // never less than a pixel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        EXPECT_EQ(coverCrop(c.picture, c.box), c.crop);
    }
}

// Square, wide and tall pictures all fill the inside of a card, under its frame line, with
// nothing stretched, at 1x and at 2x.
TEST(PictureOnACard, coversTheInsideUnderTheFrameWithNoStretch)
{
    struct Case
    {
        const char *what;
        QImage image;
    };
    const Case cases[] = {
        {"square", quadrants(QSize(600, 600))},
        {"smaller than the card", quadrants(QSize(50, 50))},
        {"wide", bands(QSize(800, 200))},
        {"tall", bands(QSize(200, 800))},
    };
    for (const Case &c : cases) {
        for (qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(ratio));
            Image card(361, 353, ratio);
            card.rectangle(0, 0, 361, 353);
            card.drawPicture(0, 0, 361, 353, Picture::decode(picture(c.image), c.what));
            const QImage bitmap = card.bitmap();
            const int pen = int(ratio);
            const int w = bitmap.width(), h = bitmap.height();
            for (int x = 0; x < w; ++x)
                for (int y : {0, pen - 1, h - pen, h - 1})
                    ASSERT_EQ(bitmap.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            for (int y = 0; y < h; ++y)
                for (int x : {0, pen - 1, w - pen, w - 1})
                    ASSERT_EQ(bitmap.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;

            const auto at = [&](double fx, double fy) {
                return bitmap.pixel(int(fx * (w - 1)), int(fy * (h - 1)));
            };
            if (c.image.width() == c.image.height()) {
                EXPECT_TRUE(near(at(0.25, 0.25), Red));
                EXPECT_TRUE(near(at(0.75, 0.25), Green));
                EXPECT_TRUE(near(at(0.25, 0.75), Blue));
                EXPECT_TRUE(near(at(0.75, 0.75), Yellow));
                continue;
            }
            // The middle half of a band picture is all that covers a square card.
            for (int y = pen; y < h - pen; y += 7)
                for (int x = pen; x < w - pen; x += 7)
                    ASSERT_TRUE(near(bitmap.pixel(x, y), Green)) << x << "," << y;
            for (int i = pen; i < std::min(w, h) - pen; ++i) {
                ASSERT_TRUE(near(bitmap.pixel(pen, i), Green)) << "left edge " << i;
                ASSERT_TRUE(near(bitmap.pixel(w - pen - 1, i), Green)) << "right edge " << i;
                ASSERT_TRUE(near(bitmap.pixel(i, pen), Green)) << "top edge " << i;
                ASSERT_TRUE(near(bitmap.pixel(i, h - pen - 1), Green)) << "bottom edge " << i;
            }
        }
    }
}

// A picture is decoded once and scaled once per size; where it is coarser than the device it
// is drawn at its own pixels.
TEST(PictureOnACard, isDecodedOnceAndScaledOncePerSize)
{
    const CoverPicture file = picture(quadrants(QSize(1000, 1000)), "jpeg");
    const Picture picture = Picture::decode(file, "a");
    const CoverPicture copy{QByteArray(file.bytes.constData(), file.bytes.size()), file.format};

    const Picture::Pixels preview = picture.pixelsFor({359, 351});
    EXPECT_EQ(preview.image.size(), QSize(359, 351));
    EXPECT_EQ(Picture::decode(copy, "b").pixelsFor({359, 351}).image.cacheKey(),
              preview.image.cacheKey());
    EXPECT_EQ(picture.pixelsFor({718, 702}).image.size(), QSize(718, 702));

    const Picture::Pixels paper = picture.pixelsFor({5688, 5645});
    EXPECT_EQ(paper.image.size(), QSize(1000, 1000)) << "its own pixels";
    EXPECT_EQ(paper.source, coverCrop({1000, 1000}, {5688, 5645}));
}

// A JPEG that a PDF viewer shows just as it is decoded here may go into a PDF as its own
// bytes, turned there as its EXIF asks; one that a viewer would show in other colours may not.
TEST(PictureOnACard, offersItsJpegAsItIsOnlyWhereAViewerShowsTheSame)
{
    const QImage colour = quadrants(QSize(64, 48));
    const QByteArray plain = encoded(colour, "jpeg");
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(colour);
    }
    const QByteArray rgbNamed = withComponentsNamedRgb(plain);
    const struct
    {
        const char *name;
        CoverPicture file;
        std::optional<bool> grey; // none: not offered
    } cases[] = {
        {"baseline colour", {plain, "jpeg"}, false},
        {"progressive colour", {progressive, "jpeg"}, false},
        {"grey",
         {encoded(colour.convertToFormat(QImage::Format_Grayscale8), "jpeg"), "jpeg"},
         true},
        {"turned by its EXIF", {withOrientation(plain, 6), "jpeg"}, false},
        {"upright EXIF", {withOrientation(plain, 1), "jpeg"}, false},
        {"components named RGB", {rgbNamed, "jpeg"}, std::nullopt},
        {"PNG", {encoded(colour, "png"), "png"}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = Picture::decode(c.file, c.name);
        const std::optional<Picture::Jpeg> &jpeg = picture.jpegAsIs();
        ASSERT_EQ(jpeg.has_value(), c.grey.has_value());
        if (!jpeg)
            continue;
        EXPECT_EQ(jpeg->bytes, c.file.bytes);
        EXPECT_EQ(jpeg->size, QSize(64, 48));
        EXPECT_EQ(jpeg->grey, *c.grey);
    }
    // Turned: a quarter clockwise, so the stored picture's bottom-left corner shows top left.
    const Picture turned = Picture::decode(
        {withOrientation(encoded(colour.transformed(QTransform().rotate(-90)), "jpeg"), 6), "jpeg"},
        "turned");
    EXPECT_EQ(turned.size(), QSize(64, 48));
    EXPECT_TRUE(near(turned.pixelsFor({64, 48}).image.pixel(4, 4), Red));

    // Each of the eight orientations: the turn offered with the JPEG puts each corner of the
    // picture as stored where the picture decoded here shows it.
    for (quint16 orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const Picture picture =
            Picture::decode({withOrientation(plain, orientation), "jpeg"}, "orientation");
        const std::optional<Picture::Jpeg> jpeg = picture.jpegAsIs();
        ASSERT_TRUE(jpeg);
        const QImage shown = picture.pixelsFor(picture.size()).image;
        for (const QPoint at : {QPoint(8, 8), QPoint(56, 8), QPoint(8, 40), QPoint(56, 40)}) {
            const QPoint there = jpeg->upright.map(QPointF(at)).toPoint();
            EXPECT_TRUE(near(shown.pixel(there), colour.pixelColor(at)))
                << at.x() << "," << at.y() << " shows at " << there.x() << "," << there.y();
        }
    }
}

} // namespace

namespace {

// The picture kept after decoding holds its own bytes: a caller's buffer that the bytes only
// pointed at may change or go.
TEST(PictureOnACard, keepsItsOwnCopyOfBytesItDidNotOwn)
{
    QImage red(8, 8, QImage::Format_RGB32), blue(8, 8, QImage::Format_RGB32);
    red.fill(Red);
    blue.fill(Blue);
    QByteArray first = encoded(red, "png"), second = encoded(blue, "png");
    // Of one length, bytes after a PNG's end being no part of it.
    const qsizetype length = std::max(first.size(), second.size());
    first.append(length - first.size(), '\0');
    second.append(length - second.size(), '\0');

    QByteArray buffer = first;
    buffer.detach();
    Picture::decode({QByteArray::fromRawData(buffer.constData(), length), "png"}, "pointed at");
    std::copy(second.begin(), second.end(), buffer.data());
    const Picture decoded = Picture::decode({second, "png"}, "blue");
    EXPECT_TRUE(near(decoded.pixelsFor({8, 8}).image.pixel(4, 4), Blue));
}

} // namespace
