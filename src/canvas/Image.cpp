/*
 * Draws on a bitmap and records each drawing step as a function, so that the picture can be
 * replayed on a bitmap of another pixel ratio. Steps run at once through one painter, which
 * paint() opens when needed and which is ended before the bitmap is handed out or replaced. Text
 * measures come from a separate shared device, so a new ratio leaves them alone.
 */
#include "canvas/Image.h"

#include <cmath>

namespace {

// 96 / 0.0254 is 3779.5, rounded up.
constexpr int DotsPerMeterAt96Ppi = 3780; // so point sizes and pixels agree

void setScreenResolution(QImage &image)
{
    image.setDotsPerMeterX(DotsPerMeterAt96Ppi);
    image.setDotsPerMeterY(DotsPerMeterAt96Ppi);
}

// Text is measured on a 1x bitmap at every ratio, so that fits and positions do not depend on
// the screen.
QImage &measuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        setScreenResolution(image);
        return image;
    }();
    return device;
}

} // namespace

Image::Image(int width, int height, qreal devicePixelRatio)
    : PainterCanvas(width, height, Font::ScreenPixelsPerInch), m_pixelsWide(width),
      m_pixelsHigh(height)
{
    makeBitmap(devicePixelRatio);
}

Image::~Image()
{
    if (m_painter.isActive())
        m_painter.end();
}

void Image::makeBitmap(qreal ratio)
{
    // Rounded up so that no part of the last pixel is lost: 101 wide at 1.25 is 126.25, so 127.
    m_bitmap = QImage(int(std::ceil(m_pixelsWide * ratio)), int(std::ceil(m_pixelsHigh * ratio)),
                      QImage::Format_RGB32);
    setScreenResolution(m_bitmap);
    m_bitmap.setDevicePixelRatio(ratio);
    m_bitmap.fill(Qt::white);
}

QPaintDevice *Image::device()
{
    return &measuringDevice();
}

void Image::rectangle(int x1, int y1, int x2, int y2)
{
    // A box over the whole picture leaves nothing of what was drawn before.
    const int top = m_yUp ? -std::max(y1, y2) : std::min(y1, y2);
    const int bottom = m_yUp ? -std::min(y1, y2) : std::max(y1, y2);
    // Cleared before the base call, whose own step must stay in the list.
    if (std::min(x1, x2) <= 0 && top <= 0 && std::max(x1, x2) >= m_width && bottom >= m_height)
        m_steps.clear();
    PainterCanvas::rectangle(x1, y1, x2, y2);
}

void Image::usePageUnits(double pixelsPerUnit, int dotsPerInch)
{
    // Worked out from the pixel size, so a second call does not compound: 400 pixels at 0.5 are
    // 800 units.
    m_width = int(std::lround(m_pixelsWide / pixelsPerUnit));
    m_height = int(std::lround(m_pixelsHigh / pixelsPerUnit));
    m_yUp = true;
    setMapping(pixelsPerUnit, pixelsPerUnit, true);
    m_font.setPixelsPerInch(dotsPerInch);
}

void Image::usePaperMeasures(double pixelsPerUnit, int dotsPerInch)
{
    constexpr double UnitsPerInch = 254.0;
    usePageUnits(pixelsPerUnit, dotsPerInch);
    DeviceMapping mapping;
    mapping.dotsPerUnitX = mapping.dotsPerUnitY = dotsPerInch / UnitsPerInch;
    mapping.yUp = true;
    // The two factors multiply back to pixelsPerUnit, so positions land where usePageUnits() puts
    // them.
    mapping.stretchX = mapping.stretchY = pixelsPerUnit / mapping.dotsPerUnitX;
    setMapping(mapping);
}

void Image::fill(const QColor &colour)
{
    m_steps.clear();
    paint([colour](QPainter &p) {
        p.save();
        p.resetTransform();
        p.fillRect(QRect(0, 0, p.device()->width(), p.device()->height()), colour);
        p.restore();
    });
}

const QImage &Image::bitmap()
{
    if (m_painter.isActive())
        m_painter.end();
    return m_bitmap;
}

void Image::setDevicePixelRatio(qreal ratio)
{
    if (ratio <= 0 || ratio == devicePixelRatio())
        return;
    if (m_painter.isActive())
        m_painter.end();
    makeBitmap(ratio);
    QPainter painter(&m_bitmap);
    // Run directly, as paint() would append to the list being walked.
    for (const auto &step : m_steps)
        step(painter);
}

void Image::paint(std::function<void(QPainter &)> step)
{
    // One painter stays open across a whole redraw; opening one per operation costs more
    // than the drawing.
    if (!m_painter.isActive()) {
        m_painter.begin(&m_bitmap);
        // Called once per opened painter, before the step; a handler that calls bitmap() would end
        // the painter the step needs.
        if (m_changed)
            m_changed();
    }
    step(m_painter);
    m_steps.push_back(std::move(step));
}
