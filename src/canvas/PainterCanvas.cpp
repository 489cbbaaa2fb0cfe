#include "canvas/PainterCanvas.h"

#include "canvas/Faces.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

PainterCanvas::PainterCanvas(int width, int height, int pixelsPerInch)
    : Canvas(width, height, pixelsPerInch)
{
}

void PainterCanvas::setMapping(double scaleX, double scaleY, bool yUp)
{
    m_mapping = PageMapping();
    m_mapping.dotsPerUnitX = scaleX;
    m_mapping.dotsPerUnitY = scaleY;
    m_mapping.yUp = yUp;
}

const QFontMetrics &PainterCanvas::metrics()
{
    const FontRecord &record = m_font.record();
    const double scale = m_mapping.dotsPerUnitY;
    if (!m_metrics || m_cachedRecord != record || m_cachedScale != scale) {
        QFont qfont(installedFace(record.face));
        qfont.setPixelSize(std::max(1, int(std::lround(record.height * scale))));
        qfont.setWeight(QFont::Weight(std::clamp(record.weight / 10 * 10, 100, 900)));
        qfont.setItalic(record.italic);
        qfont.setUnderline(record.underline);
        qfont.setStrikeOut(record.strikeOut);
        m_qfont = qfont;
        m_metrics.emplace(m_qfont, device());
        m_cachedRecord = record;
        m_cachedScale = scale;
    }
    return *m_metrics;
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    prepare();
    const QPoint a = m_mapping.toDevice(x1, y1);
    const QPoint b = m_mapping.toDevice(x2, y2);
    const int left = std::min(a.x(), b.x());
    const int right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    const int bottom = std::max(a.y(), b.y());
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0)
        return;

    // The frame lies inside the box, so the box's outer size is exactly what was asked for.
    // The printer's adjustment moves and stretches the box but leaves the pen as it is.
    const int pen =
        std::min({std::max(1, int(std::lround(m_pen.width * m_mapping.dotsPerUnitX))), w, h});
    paint([=](QPainter &p) {
        p.fillRect(left, top, w, h, Qt::white);
        p.fillRect(left, top, w, pen, Qt::black);
        p.fillRect(left, bottom - pen, w, pen, Qt::black);
        p.fillRect(left, top, pen, h, Qt::black);
        p.fillRect(right - pen, top, pen, h, Qt::black);
    });
    if (m_hairlineFrames) {
        // A cosmetic pen is one pixel at any zoom, on the frame's outer edge; over all else, as
        // a text cell next to the frame may cover that pixel where the frame is finer.
        paintOver([=](QPainter &p) {
            p.save();
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(left + 0.5, top + 0.5, w - 1, h - 1));
            p.restore();
        });
    }
}

int PainterCanvas::textWidth(const QString &text)
{
    prepare();
    return int(std::lround(metrics().horizontalAdvance(text) / m_mapping.dotsPerUnitX));
}

int PainterCanvas::textHeight(const QString &)
{
    prepare();
    return int(std::lround(metrics().height() / m_mapping.dotsPerUnitY));
}

void PainterCanvas::textOut(int x, int y, const QString &text)
{
    prepare();
    const QFontMetrics &fm = metrics();
    const QPoint origin = m_mapping.toDevice(x, y);
    // Counterclockwise on the page is a negative angle for Qt's downward y axis.
    const qreal angle = -m_font.record().escapement / 10.0;
    const QRect cell(0, 0, fm.horizontalAdvance(text), fm.height());
    QRect clip;
    if (m_textClip) {
        const QPoint a = m_mapping.toDevice(m_textClip->x1, m_textClip->y1);
        const QPoint b = m_mapping.toDevice(m_textClip->x2, m_textClip->y2);
        clip = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    }
    // Measured at the device's own scale, so the adjustment changes no fit; drawn stretched.
    const bool stretched = m_mapping.stretched();
    const qreal stretchX = m_mapping.stretchX;
    const qreal stretchY = m_mapping.stretchY;
    paint([=, font = m_qfont, ascent = fm.ascent()](QPainter &p) {
        p.save();
        if (!clip.isNull())
            p.setClipRect(clip);
        p.translate(origin);
        if (stretched)
            p.scale(stretchX, stretchY);
        p.rotate(angle);
        p.fillRect(cell, Qt::white);
        p.setPen(Qt::black);
        p.setFont(font);
        p.drawText(0, ascent, text);
        p.restore();
    });
}
