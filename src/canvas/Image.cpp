#include "Image.h"

Image::Image(int width, int height)
    : PainterCanvas(width, height, Font::ScreenPixelsPerInch),
      m_bitmap(width, height, QImage::Format_RGB32)
{
    m_bitmap.setDotsPerMeterX(3780);  // 96 dpi, so point sizes and pixels agree
    m_bitmap.setDotsPerMeterY(3780);
    m_bitmap.fill(Qt::white);
}

Image::~Image()
{
    if (m_painter.isActive())
        m_painter.end();
}

const QImage &Image::bitmap()
{
    if (m_painter.isActive())
        m_painter.end();
    return m_bitmap;
}

void Image::paint(std::function<void(QPainter &)> step)
{
    // One painter stays open across a whole redraw; opening one per operation costs more
    // than the drawing.
    if (!m_painter.isActive()) {
        m_painter.begin(&m_bitmap);
        if (m_changed)
            m_changed();
    }
    step(m_painter);
}
