#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

// A PNG decoded with libpng itself rather than through Qt: every bit depth, colour type and
// interlacing comes out at 8 bits a channel straight into the one image drawn from, so a 16-bit
// picture never needs twice its pixels' memory, and libpng's messages become the reason given
// instead of lines on standard error.
class PngDecoder
{
public:
    explicit PngDecoder(const QByteArray &bytes);
    ~PngDecoder();
    PngDecoder(const PngDecoder &) = delete;
    PngDecoder &operator=(const PngDecoder &) = delete;

    // Reads the header; false when it is damaged, with the reason in error().
    bool readHeader();
    QSize size() const { return m_size; }
    bool hasAlpha() const { return m_alpha; }

    // Decodes the pixels to RGB32, or ARGB32_Premultiplied where the picture has transparency;
    // a null image when they are damaged, with the reason in error().
    QImage read();
    const QString &error() const { return m_error; }

private:
    struct Libpng;
    std::unique_ptr<Libpng> m_png;
    QSize m_size;
    bool m_alpha = false;
    QString m_error;
};
