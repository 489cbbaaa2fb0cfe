#include "canvas/Picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Enough for the largest picture taken, at four bytes a pixel.
constexpr int AllocationLimitMiB = int(MaxPicturePixels * 4 / (1024 * 1024)) + 1;
// Scaled copies kept per picture: the preview at one or two pixel ratios and a printer.
constexpr std::size_t KeptScalings = 3;

// libjpeg fills a file that ends early with grey and calls it a success: a whole JPEG ends
// with an end-of-image marker after its last scan. A PNG ends with its IEND chunk.
bool cutShort(const QByteArray &bytes, const QByteArray &format)
{
    if (format == PictureFormat::Jpeg)
        return bytes.lastIndexOf("\xFF\xD9") < bytes.lastIndexOf("\xFF\xDA");
    return !bytes.contains("IEND");
}

// Whether a JPEG stays the same picture when a PDF viewer decodes it instead of libjpeg:
// 8-bit Huffman-coded grey or three-colour. CMYK, 12 bits and arithmetic coding are left to be
// re-encoded, and so are components named R, G and B without Adobe's marker, which libjpeg
// takes as RGB and a PDF viewer as YCbCr. Both read Adobe's marker the same way.
std::optional<bool> plainJpegIsGrey(const QByteArray &bytes)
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
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            if (marker > 0xC2 || at(body) != 8)
                return std::nullopt;
            const int components = at(body + 5);
            if (components == 1)
                return true;
            if (components != 3 ||
                (!adobe && at(body + 6) == 'R' && at(body + 9) == 'G' && at(body + 12) == 'B'))
                return std::nullopt;
            return false;
        }
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt; // no frame header before the data
        i += 2 + length;
    }
    return std::nullopt;
}

struct Checked
{
    QImage image;
    QSize size;           // the whole picture's, turned upright
    bool upright = false; // stored upright, with no turn asked for
};

// Checks the bytes and decodes them: whole, or for a JPEG only to an eighth of its size, where
// every byte of its data is still decoded and checked, in a tenth of the time.
Checked decodeChecked(const CoverPicture &file, const QString &name, bool whole)
{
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

    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMiB);
    // The header's size is checked before a single pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        throw refuse(QStringLiteral("it has no pixels, or its header is damaged"));
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
        qint64(size.width()) * size.height() > MaxPicturePixels)
        throw refuse(QStringLiteral("it is %1 x %2 pixels; at most %3 million pixels are taken")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(MaxPicturePixels / 1'000'000));
    if (!whole && format == PictureFormat::Jpeg)
        reader.setScaledSize(QSize((size.width() + 7) / 8, (size.height() + 7) / 8));
    const QImage image = reader.read();
    if (image.isNull())
        throw refuse(QStringLiteral("it is damaged (%1)").arg(reader.errorString()));
    const QImageIOHandler::Transformations turn = reader.transformation();
    // One format to scale and draw from: opaque where the picture is.
    return {image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32),
            turn.testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size,
            turn == QImageIOHandler::TransformationNone};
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
                .arg(QDir::toNativeSeparators(name), reason)),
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
    // For a JPEG a PDF may take as it is: whether it is grey.
    std::optional<bool> plainJpegGrey;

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(path, file.errorString());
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
    static std::shared_ptr<const Decoded> last;
    if (last && last->file.format == file.format && sameBytes(last->file.bytes, file.bytes))
        return Picture(last);
    auto decoded = std::make_shared<Decoded>();
    Checked checked = decodeChecked(file, name, false);
    decoded->file = {kept(file.bytes), file.format};
    decoded->size = checked.size;
    decoded->whole = checked.image.size() == checked.size;
    decoded->image = std::move(checked.image);
    if (file.format == PictureFormat::Jpeg && checked.upright)
        decoded->plainJpegGrey = plainJpegIsGrey(file.bytes);
    last = decoded;
    return Picture(std::move(decoded));
}

QSize Picture::size() const
{
    return m_decoded->size;
}

std::optional<Picture::Jpeg> Picture::jpegAsIs() const
{
    if (!m_decoded->plainJpegGrey)
        return std::nullopt;
    return Jpeg{m_decoded->file.bytes, m_decoded->size, *m_decoded->plainJpegGrey};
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
        kept.insert(kept.begin(), {pixels, image.copy(crop).scaled(pixels, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation)});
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
