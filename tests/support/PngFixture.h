#pragma once

// PNGs of every bit depth, colour type and interlacing, written with libpng at test time: Qt
// writes only some of them.

#include <QByteArray>
#include <QRgb>
#include <QSize>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <functional>
#include <optional>
#include <vector>

namespace pngs {

struct Layout
{
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<QRgb> palette{};       // a palette picture's colours, alpha and all
    std::optional<QRgb> transparent{}; // grey or RGB: the colour a tRNS chunk makes transparent
};

// An 8-bit sample at the layout's bit depth: 16-bit samples as v * 257, so they come back
// exactly at 8 bits.
inline unsigned sampleAt(int value, int bitDepth)
{
    const unsigned top = (1u << bitDepth) - 1;
    return (unsigned(value) * top + 127) / 255;
}

// A PNG of `size` pixels in the layout, each pixel's colour given by `pixel`; grey layouts
// take its red channel, palette layouts its place in the palette.
inline QByteArray write(const QSize &size, const Layout &layout,
                        const std::function<QRgb(int x, int y)> &pixel)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, std::size_t length) {
            static_cast<QByteArray *>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char *>(data), qsizetype(length));
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), layout.bitDepth,
                 layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (QRgb c : layout.palette) {
        colours.push_back({png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
        alphas.push_back(png_byte(qAlpha(c)));
    }
    if (!colours.empty()) {
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
        if (std::any_of(alphas.begin(), alphas.end(), [](png_byte a) { return a != 255; }))
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    if (layout.transparent) {
        const QRgb t = *layout.transparent;
        png_color_16 colour{};
        colour.red = png_uint_16(sampleAt(qRed(t), layout.bitDepth));
        colour.green = png_uint_16(sampleAt(qGreen(t), layout.bitDepth));
        colour.blue = png_uint_16(sampleAt(qBlue(t), layout.bitDepth));
        colour.gray = colour.red;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);

    const int passes = png_set_interlace_handling(png);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    const auto put = [&](std::size_t &bit, unsigned value) {
        if (layout.bitDepth == 16) {
            row[bit / 8] = png_byte(value >> 8);
            row[bit / 8 + 1] = png_byte(value);
        } else {
            // Samples under 8 bits are packed from the byte's top bit down.
            row[bit / 8] |= png_byte(value << (8 - layout.bitDepth - bit % 8));
        }
        bit += std::size_t(layout.bitDepth);
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < size.height(); ++y) {
            std::fill(row.begin(), row.end(), 0);
            std::size_t bit = 0;
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = pixel(x, y);
                switch (layout.colourType) {
                case PNG_COLOR_TYPE_PALETTE:
                    put(bit, unsigned(std::find(layout.palette.begin(), layout.palette.end(), c) -
                                      layout.palette.begin()));
                    break;
                case PNG_COLOR_TYPE_GRAY_ALPHA:
                    put(bit, sampleAt(qRed(c), layout.bitDepth));
                    put(bit, sampleAt(qAlpha(c), layout.bitDepth));
                    break;
                case PNG_COLOR_TYPE_GRAY:
                    put(bit, sampleAt(qRed(c), layout.bitDepth));
                    break;
                default:
                    put(bit, sampleAt(qRed(c), layout.bitDepth));
                    put(bit, sampleAt(qGreen(c), layout.bitDepth));
                    put(bit, sampleAt(qBlue(c), layout.bitDepth));
                    if (layout.colourType == PNG_COLOR_TYPE_RGB_ALPHA)
                        put(bit, sampleAt(qAlpha(c), layout.bitDepth));
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The PNG with the checksum of its first IDAT chunk broken.
inline QByteArray withBadDataChecksum(QByteArray png)
{
    const qsizetype type = png.indexOf("IDAT");
    const qsizetype length =
        qsizetype(quint8(png[type - 4])) << 24 | qsizetype(quint8(png[type - 3])) << 16 |
        qsizetype(quint8(png[type - 2])) << 8 | qsizetype(quint8(png[type - 1]));
    png[type + 4 + length] = char(png[type + 4 + length] ^ 0x5A);
    return png;
}

} // namespace pngs
