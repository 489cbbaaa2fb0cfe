#pragma once

// Pictures made at test time and encoded as their files hold them.

#include "base/CoverPicture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace pictures {

inline const QColor Red(220, 30, 30);
inline const QColor Green(30, 170, 60);
inline const QColor Blue(30, 60, 220);
inline const QColor Yellow(240, 210, 30);

// Red top left, green top right, blue bottom left, yellow bottom right.
inline QImage quadrants(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, Red);
    p.fillRect(w, 0, size.width() - w, h, Green);
    p.fillRect(0, h, w, size.height() - h, Blue);
    p.fillRect(w, h, size.width() - w, size.height() - h, Yellow);
    return image;
}

// Red, green and blue across the longer side, green over its middle half: what covers a
// square card is green alone, and a stretch would show red or blue.
inline QImage bands(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Green);
    QPainter p(&image);
    if (size.width() >= size.height()) {
        p.fillRect(0, 0, size.width() / 4, size.height(), Red);
        p.fillRect(size.width() * 3 / 4, 0, size.width() - size.width() * 3 / 4, size.height(),
                   Blue);
    } else {
        p.fillRect(0, 0, size.width(), size.height() / 4, Red);
        p.fillRect(0, size.height() * 3 / 4, size.width(), size.height() - size.height() * 3 / 4,
                   Blue);
    }
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

inline CoverPicture picture(const QImage &image, const char *format = "png")
{
    return {encoded(image, format), QByteArray(format)};
}

// Whether two colours are alike, within what JPEG and smooth scaling change.
inline bool near(QRgb pixel, const QColor &colour, int tolerance = 40)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// A PNG that says it is `width` x `height` pixels and holds a few rows of them: a
// decompression bomb's header, or a picture of no pixels.
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    const auto crc = [](const QByteArray &data) {
        quint32 c = 0xFFFFFFFFu;
        for (char byte : data) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto be32 = [](quint32 v) {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    const auto chunk = [&](const char *type, const QByteArray &data) {
        const QByteArray body = QByteArray(type) + data;
        return be32(quint32(data.size())) + body + be32(crc(body));
    };
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x02\0\0\0", 5);
    const QByteArray rows(4 * (1 + 3 * qMin<quint32>(width, 64)), '\0');
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", {});
}

// A whole JPEG whose frame header says it is `width` x `height` pixels.
inline QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    QByteArray bytes = encoded(quadrants(QSize(16, 16)), "jpeg");
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width);
    return bytes;
}

// The JPEG with an EXIF orientation put in after its start: 6 asks a viewer to turn it a
// quarter clockwise.
inline QByteArray withOrientation(const QByteArray &jpeg, quint16 orientation)
{
    // A big-endian TIFF header, one IFD of one entry: Orientation, SHORT, 1, the value.
    const QByteArray tiff = QByteArray("MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18) +
                            char(orientation >> 8) + char(orientation) +
                            QByteArray("\0\0\0\0\0\0", 6);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    return jpeg.left(2) + "\xFF\xE1" + char(length >> 8) + char(length) + body + jpeg.mid(2);
}

// The JPEG with its three components named R, G and B, which libjpeg takes for RGB and a PDF
// viewer for YCbCr: one that must be drawn from its pixels.
inline QByteArray withComponentsNamedRgb(QByteArray jpeg)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    for (int i = 0; i < 3; ++i) {
        jpeg[frame + 10 + 3 * i] = "RGB"[i];
        jpeg[scan + 5 + 2 * i] = "RGB"[i];
    }
    return jpeg;
}

} // namespace pictures
