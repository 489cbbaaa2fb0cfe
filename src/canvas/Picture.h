#pragma once

#include "base/CoverPicture.h"
#include "base/Errors.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <memory>
#include <optional>

// A picture that cannot be used: one line naming its file and the reason.
class PictureError : public Error
{
public:
    PictureError(const QString &name, const QString &reason);
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// What a decoded picture may be: a 6000 x 6000 scan still is, a decompression bomb is not.
inline constexpr qint64 MaxPicturePixels = 40'000'000;
inline constexpr int MaxPictureSide = 16384;

// A front picture checked and decoded: cheap to copy, and its pixels are shared.
class Picture
{
public:
    // Reads a JPEG or PNG file and checks that it decodes; throws PictureError naming it.
    static CoverPicture readFile(const QString &path);
    // Checks and decodes the bytes; `name` names them in an error. The picture last decoded is
    // kept, so however often the preview and the sheet draw a picture, it is decoded once.
    static Picture decode(const CoverPicture &file, const QString &name);
    // How many times pictures' pixels were decoded in this process, checks included: what
    // the cache above saves can be counted.
    static int decodesSoFar();

    QSize size() const;

    // The picture's own JPEG, for an output that can take it as it is: 8-bit grey or YCbCr,
    // baseline or progressive, so that it shows as decoded here once turned as its EXIF asks.
    struct Jpeg
    {
        QByteArray bytes;
        QSize size; // as stored
        bool grey = false;
        QTransform upright; // from its pixels as stored onto the upright picture's
    };
    std::optional<Jpeg> jpegAsIs() const;

    // What to draw over a box of `pixels` device pixels: the part of the picture that covers
    // it, at its own pixels, or scaled down to the box's where it is finer than the device.
    // A scaled copy is kept for the next call with the same size.
    struct Pixels
    {
        QImage image;
        QRect source;
    };
    Pixels pixelsFor(const QSize &pixels) const;

private:
    struct Decoded;
    explicit Picture(std::shared_ptr<const Decoded> decoded) : m_decoded(std::move(decoded)) {}

    std::shared_ptr<const Decoded> m_decoded;
};

// The part of a picture of the given size that covers a box of the given shape: centred, cut
// to the box's proportions, never stretched.
QRect coverCrop(const QSize &picture, const QSizeF &box);
