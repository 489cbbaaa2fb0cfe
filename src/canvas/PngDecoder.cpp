#include "canvas/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

// What libpng works on. An error jumps back out of libpng to the setjmp in the call that
// started it, so everything that must outlive the jump lives here, not on that call's stack.
struct PngDecoder::Libpng
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray bytes;
    std::size_t at = 0;
    char message[256] = {};
    QImage image;
    std::vector<png_bytep> rows;

    static void readBytes(png_structp png, png_bytep out, std::size_t length)
    {
        auto *self = static_cast<Libpng *>(png_get_io_ptr(png));
        if (length > std::size_t(self->bytes.size()) - self->at)
            png_error(png, "the file ends early");
        std::memcpy(out, self->bytes.constData() + self->at, length);
        self->at += length;
    }
    static void onError(png_structp png, png_const_charp message)
    {
        auto *self = static_cast<Libpng *>(png_get_error_ptr(png));
        std::strncpy(self->message, message, sizeof self->message - 1);
        png_longjmp(png, 1);
    }
    // Warnings are about chunks that change nothing drawn (a colour profile, text).
    static void onWarning(png_structp, png_const_charp) {}
};

PngDecoder::PngDecoder(const QByteArray &bytes) : m_png(std::make_unique<Libpng>())
{
    m_png->bytes = bytes;
    m_png->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, m_png.get(), &Libpng::onError,
                                        &Libpng::onWarning);
    if (m_png->png) {
        m_png->info = png_create_info_struct(m_png->png);
        png_set_read_fn(m_png->png, m_png.get(), &Libpng::readBytes);
        // The caller refuses what is too large with its own reason; libpng's caps come later.
        png_set_user_limits(m_png->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    }
}

PngDecoder::~PngDecoder()
{
    png_destroy_read_struct(&m_png->png, &m_png->info, nullptr);
}

bool PngDecoder::readHeader()
{
    Libpng &p = *m_png;
    if (!p.png || !p.info) {
        m_error = QStringLiteral("there is not enough memory to read it");
        return false;
    }
    if (setjmp(png_jmpbuf(p.png))) {
        m_error = QString::fromLatin1(p.message);
        return false;
    }
    png_read_info(p.png, p.info);
    m_size =
        QSize(int(png_get_image_width(p.png, p.info)), int(png_get_image_height(p.png, p.info)));
    m_alpha = (png_get_color_type(p.png, p.info) & PNG_COLOR_MASK_ALPHA) ||
              png_get_valid(p.png, p.info, PNG_INFO_tRNS);
    return true;
}

QImage PngDecoder::read()
{
    Libpng &p = *m_png;
    if (setjmp(png_jmpbuf(p.png))) {
        m_error = QString::fromLatin1(p.message);
        p.image = QImage();
        return {};
    }
    // A palette, grey of under 8 bits and a transparent colour become 8-bit RGB(A).
    png_set_expand(p.png);
    png_set_scale_16(p.png);
    png_set_gray_to_rgb(p.png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(p.png);
    if (!m_alpha)
        png_set_filler(p.png, 0xFF, PNG_FILLER_AFTER);
#else
    if (m_alpha)
        png_set_swap_alpha(p.png);
    else
        png_set_filler(p.png, 0xFF, PNG_FILLER_BEFORE);
#endif
    png_set_interlace_handling(p.png);
    png_read_update_info(p.png, p.info);
    if (png_get_rowbytes(p.png, p.info) != std::size_t(m_size.width()) * 4)
        png_error(p.png, "its rows do not decode to four bytes a pixel");
    p.image = QImage(m_size, m_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (p.image.isNull())
        png_error(p.png, "there is not enough memory for its pixels");
    p.rows.resize(std::size_t(m_size.height()));
    for (int y = 0; y < m_size.height(); ++y)
        p.rows[std::size_t(y)] = p.image.scanLine(y);
    png_read_image(p.png, p.rows.data());
    p.rows = {};
    QImage image = std::move(p.image);
    if (m_alpha)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}
