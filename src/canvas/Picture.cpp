#include "canvas/Picture.h"

#include "base/FileNames.h"
#include "canvas/PngDecoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLocale>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Scaled copies kept per picture: the preview at one or two pixel ratios and a printer.
constexpr std::size_t KeptScalings = 3;
// What every picture is decoded to, whatever its file holds: four bytes a pixel, opaque.
constexpr qint64 DecodedBytesPerPixel = 4;

int decodes = 0;

QString grouped(qint64 n)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(n);
}

// Qt's JPEG reader hands libjpeg's warnings and errors on as log messages, which would reach
// the terminal beside the one line that says why a picture is refused.
QLoggingCategory::CategoryFilter earlierFilter = nullptr;

void quietImageReaders(QLoggingCategory *category)
{
    if (earlierFilter)
        earlierFilter(category);
    if (qstrncmp(category->categoryName(), "qt.gui.imageio", 14) == 0) {
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
            category->setEnabled(type, false);
    }
}

// libjpeg fills a file that ends early with grey and calls it a success: a whole JPEG ends
// with an end-of-image marker after its last scan. A PNG ends with its IEND chunk.
bool cutShort(const QByteArray &bytes, const QByteArray &format)
{
    if (format == PictureFormat::Jpeg)
        return bytes.lastIndexOf("\xFF\xD9") < bytes.lastIndexOf("\xFF\xDA");
    return !bytes.contains("IEND");
}

// What a JPEG's frame header says, read before libjpeg sees it.
struct JpegFrame
{
    int marker = 0; // SOF0 to SOF15: the coding process
    int precision = 0;
    int components = 0;
    bool rgbNamed = false; // components named R, G and B
    bool adobe = false;    // an Adobe marker came before it
};

std::optional<JpegFrame> jpegFrame(const QByteArray &bytes)
{
    const auto at = [&](qsizetype i) { return i < bytes.size() ? quint8(bytes[i]) : 0; };
    qsizetype i = 2;
    bool adobe = false;
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF)
            return std::nullopt;
        const int marker = at(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        const int length = at(i + 2) << 8 | at(i + 3);
        if (length < 2)
            return std::nullopt;
        const qsizetype body = i + 4;
        if (marker == 0xEE && bytes.mid(body, 5) == "Adobe")
            adobe = true;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return JpegFrame{marker, at(body), at(body + 5),
                             at(body + 6) == 'R' && at(body + 9) == 'G' && at(body + 12) == 'B',
                             adobe};
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt; // no frame header before the data
        i += 2 + length;
    }
    return std::nullopt;
}

// Why Debian's libjpeg cannot decode a JPEG of this kind; empty where it can.
QString unsupportedJpeg(const JpegFrame &frame)
{
    switch (frame.marker) {
    case 0xC3:
    case 0xC7:
    case 0xCB:
    case 0xCF:
        return QStringLiteral("lossless JPEG is not supported here");
    case 0xC5:
    case 0xC6:
    case 0xCD:
    case 0xCE:
        return QStringLiteral("hierarchical JPEG is not supported here");
    }
    if (frame.precision != 8)
        return QStringLiteral("%1-bit JPEG is not supported here").arg(frame.precision);
    return {};
}

// Whether a JPEG stays the same picture when a PDF viewer decodes it instead of libjpeg:
// 8-bit Huffman-coded grey or three-colour. CMYK and arithmetic coding are left to be
// re-encoded, and so are components named R, G and B without Adobe's marker, which libjpeg
// takes as RGB and a PDF viewer as YCbCr. Both read Adobe's marker the same way.
std::optional<bool> plainJpegIsGrey(const JpegFrame &frame)
{
    if (frame.marker > 0xC2 || frame.precision != 8)
        return std::nullopt;
    if (frame.components == 1)
        return true;
    if (frame.components != 3 || (!frame.adobe && frame.rgbNamed))
        return std::nullopt;
    return false;
}

// From a picture's pixels as stored onto them upright, as Qt turns them: mirrored or flipped
// first, then turned a quarter clockwise.
QTransform uprightFrom(QImageIOHandler::Transformations turn, const QSize &stored)
{
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    QTransform upright(mirror ? -1 : 1, 0, 0, flip ? -1 : 1, mirror ? stored.width() : 0,
                       flip ? stored.height() : 0);
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        upright *= QTransform(0, 1, -1, 0, stored.height(), 0);
    return upright;
}

struct Checked
{
    QImage image;
    QSize size; // the whole picture's, turned upright
    // For a JPEG a PDF may take as it is: whether it is grey, its size as stored, and how it
    // is turned upright.
    std::optional<bool> plainJpegGrey;
    QSize stored;
    QTransform upright;
};

// The caps on what a picture decodes to, from its header, before a pixel is decoded. Every
// picture is decoded to four bytes a pixel, whatever its bit depth, so the pixel cap is also
// what its decoding allocates.
void checkSize(const QSize &size, const std::function<PictureError(const QString &)> &refuse)
{
    if (!size.isValid() || size.isEmpty())
        throw refuse(QStringLiteral("it has no pixels, or its header is damaged"));
    const QString pixels =
        QStringLiteral("it is %1 x %2 pixels; ").arg(size.width()).arg(size.height());
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        throw refuse(
            pixels +
            QStringLiteral("at most %1 pixels a side are taken").arg(grouped(MaxPictureSide)));
    if (qint64(size.width()) * size.height() > MaxPicturePixels)
        throw refuse(pixels + QStringLiteral("at most %1 million pixels are taken")
                                  .arg(MaxPicturePixels / 1'000'000));
}

// Cards are white under their pictures, on screen and on paper: transparency is laid over that
// white once, as drawing would, so that a picture is opaque wherever it goes (a PDF then needs
// no mask for it, and no copy in another format).
void layOverWhite(QImage &image)
{
    if (!image.hasAlphaChannel())
        return;
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ++pixel) {
            const int clear = 255 - qAlpha(*pixel);
            *pixel = qRgb(qRed(*pixel) + clear, qGreen(*pixel) + clear, qBlue(*pixel) + clear);
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage decodedPng(const QByteArray &bytes,
                  const std::function<PictureError(const QString &)> &refuse, QSize &size)
{
    PngDecoder png(bytes);
    if (!png.readHeader())
        throw refuse(
            QStringLiteral("it has no pixels, or its header is damaged (%1)").arg(png.error()));
    size = png.size();
    checkSize(size, refuse);
    ++decodes;
    QImage image = png.read();
    if (image.isNull())
        throw refuse(QStringLiteral("it is damaged (%1)").arg(png.error()));
    layOverWhite(image);
    return image;
}

// Checks the bytes and decodes them. A JPEG that a PDF may take as it is needs its pixels only
// once it is drawn on a screen or a printer: unless `whole`, it is decoded to an eighth of its
// size, where every byte of its data is still decoded and checked, in a tenth of the time.
Checked decodeChecked(const CoverPicture &file, const QString &name, bool whole)
{
    static const bool quiet = [] {
        earlierFilter = QLoggingCategory::installFilter(&quietImageReaders);
        return true;
    }();
    Q_UNUSED(quiet);
    const auto refuse = [&](const QString &reason) { return PictureError(name, reason); };
    if (file.bytes.isEmpty())
        throw refuse(QStringLiteral("the file is empty"));
    if (file.bytes.size() > MaxPictureBytes)
        throw refuse(
            QStringLiteral("the file is larger than %1 MiB").arg(MaxPictureBytes / (1024 * 1024)));
    const QByteArray format = PictureFormat::of(file.bytes);
    if (format.isEmpty())
        throw refuse(QStringLiteral("it is not a JPEG or PNG picture"));
    if (format != file.format)
        throw refuse(QStringLiteral("it is not the %1 picture it is said to be")
                         .arg(QString::fromLatin1(file.format.toUpper())));
    if (cutShort(file.bytes, format))
        throw refuse(QStringLiteral("it is cut short"));

    if (format == PictureFormat::Png) {
        Checked checked;
        checked.image = decodedPng(file.bytes, refuse, checked.size);
        return checked;
    }

    const std::optional<JpegFrame> frame = jpegFrame(file.bytes);
    if (frame) {
        if (const QString reason = unsupportedJpeg(*frame); !reason.isEmpty())
            throw refuse(reason);
    }
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(int(MaxPicturePixels * DecodedBytesPerPixel / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    checkSize(size, refuse);
    const QImageIOHandler::Transformations turn = reader.transformation();
    Checked checked;
    checked.size =
        turn.testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
    if (frame) {
        checked.plainJpegGrey = plainJpegIsGrey(*frame);
        checked.stored = size;
        checked.upright = uprightFrom(turn, size);
    }
    if (!whole && checked.plainJpegGrey)
        reader.setScaledSize(QSize((size.width() + 7) / 8, (size.height() + 7) / 8));
    ++decodes;
    QImage image = reader.read();
    if (image.isNull())
        throw refuse(QStringLiteral("it is damaged (%1)").arg(reader.errorString()));
    // One format to scale and draw from.
    layOverWhite(image);
    image.convertTo(QImage::Format_RGB32);
    checked.image = std::move(image);
    return checked;
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return a.isSharedWith(b) || a == b;
}

// The bytes, kept: shared where the array owns them, copied where it only points at them, as
// an array made with fromRawData does.
QByteArray kept(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    if (!copy.data_ptr().isMutable())
        copy.detach();
    return copy;
}

} // namespace

PictureError::PictureError(const QString &name, const QString &reason)
    : Error(QStringLiteral("Cannot use picture \"%1\": %2")
                .arg(QDir::toNativeSeparators(shownFileName(name)), reason)),
      m_reason(reason)
{
}

struct Picture::Decoded
{
    CoverPicture file;
    QSize size;
    // The pixels to draw from: the whole picture once it was first drawn. A PDF that takes
    // the JPEG as it is never needs them.
    mutable QImage image;
    mutable bool whole = false;
    // For a JPEG a PDF may take as it is: whether it is grey, and how it lies.
    std::optional<bool> plainJpegGrey;
    QSize stored;
    QTransform upright;

    const QImage &pixels() const
    {
        if (!whole) {
            whole = true;
            try {
                image = decodeChecked(file, {}, true).image;
            } catch (const PictureError &) {
                // The same decoder took these bytes a moment ago; the eighth stays in place.
            }
        }
        return image;
    }

    struct Scaled
    {
        QSize pixels;
        QImage image;
    };
    // The most recently used first.
    mutable std::vector<Scaled> scaled;
};

CoverPicture Picture::readFile(const QString &path)
{
    QFile file;
    if (const QString reason = openToRead(file, path); !reason.isEmpty())
        throw PictureError(path, reason);
    // One byte past the cap tells that the file is too large, whatever it claims.
    const QByteArray bytes = file.read(MaxPictureBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw PictureError(path, file.errorString());
    const CoverPicture picture{bytes, PictureFormat::of(bytes)};
    decode(picture, path);
    return picture;
}

Picture Picture::decode(const CoverPicture &file, const QString &name)
{
    // One picture is kept: the cover has one, and the import, the preview and the sheet all
    // ask for it again by its bytes.
    static std::shared_ptr<const Decoded> last;
    if (last && last->file.format == file.format && sameBytes(last->file.bytes, file.bytes))
        return Picture(last);
    // Let go of the one kept before, so that two pictures at the caps are never held at once.
    last.reset();
    auto decoded = std::make_shared<Decoded>();
    Checked checked = decodeChecked(file, name, false);
    decoded->file = {kept(file.bytes), file.format};
    decoded->size = checked.size;
    decoded->whole = checked.image.size() == checked.size;
    decoded->image = std::move(checked.image);
    decoded->plainJpegGrey = checked.plainJpegGrey;
    decoded->stored = checked.stored;
    decoded->upright = checked.upright;
    last = decoded;
    return Picture(std::move(decoded));
}

int Picture::decodesSoFar()
{
    return decodes;
}

QSize Picture::size() const
{
    return m_decoded->size;
}

std::optional<Picture::Jpeg> Picture::jpegAsIs() const
{
    if (!m_decoded->plainJpegGrey)
        return std::nullopt;
    return Jpeg{m_decoded->file.bytes, m_decoded->stored, *m_decoded->plainJpegGrey,
                m_decoded->upright};
}

Picture::Pixels Picture::pixelsFor(const QSize &pixels) const
{
    const QImage &image = m_decoded->pixels();
    const QRect crop = coverCrop(image.size(), QSizeF(pixels));
    if (pixels.isEmpty() || (crop.width() <= pixels.width() && crop.height() <= pixels.height()))
        return {image, crop};

    auto &kept = m_decoded->scaled;
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const Decoded::Scaled &s) { return s.pixels == pixels; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
    } else {
        // Scaled from the crop where it lies, without a copy of it first.
        const QImage part(image.constScanLine(crop.y()) + crop.x() * (image.depth() / 8),
                          crop.width(), crop.height(), image.bytesPerLine(), image.format());
        kept.insert(kept.begin(),
                    {pixels, part.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
        if (kept.size() > KeptScalings)
            kept.pop_back();
    }
    return {kept.front().image, kept.front().image.rect()};
}

QRect coverCrop(const QSize &picture, const QSizeF &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRect(QPoint(0, 0), picture);
    // The picture's width or its height, whichever is shorter for the box's proportions, is
    // taken whole; the other is cut evenly on both sides.
    const double boxAspect = box.width() / box.height();
    int width = picture.width();
    int height = picture.height();
    if (double(width) / height > boxAspect)
        width = std::clamp(int(std::lround(height * boxAspect)), 1, width);
    else
        height = std::clamp(int(std::lround(width / boxAspect)), 1, height);
    return QRect((picture.width() - width) / 2, (picture.height() - height) / 2, width, height);
}
