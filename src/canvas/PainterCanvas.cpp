#include "canvas/PainterCanvas.h"

#include "canvas/Faces.h"
#include "canvas/Picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

PainterCanvas::PainterCanvas(int width, int height, int pixelsPerInch)
    : Canvas(width, height, pixelsPerInch)
{
}

void PainterCanvas::setMapping(double scaleX, double scaleY, bool yUp)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_yUp = yUp;
}

QPoint PainterCanvas::toDevice(int x, int y) const
{
    return QPoint(int(std::lround(x * m_scaleX)), int(std::lround((m_yUp ? -y : y) * m_scaleY)));
}

QRect PainterCanvas::deviceBox(int x1, int y1, int x2, int y2) const
{
    const QPoint a = toDevice(x1, y1);
    const QPoint b = toDevice(x2, y2);
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()),
                 std::abs(a.y() - b.y()));
}

const QFontMetrics &PainterCanvas::metrics()
{
    const FontRecord &record = m_font.record();
    if (!m_metrics || m_cachedRecord != record || m_cachedScale != m_scaleY) {
        QFont qfont(installedFace(record.face));
        qfont.setPixelSize(std::max(1, int(std::lround(record.height * m_scaleY))));
        qfont.setWeight(QFont::Weight(std::clamp(record.weight / 10 * 10, 100, 900)));
        qfont.setItalic(record.italic);
        qfont.setUnderline(record.underline);
        qfont.setStrikeOut(record.strikeOut);
        m_qfont = qfont;
        m_metrics.emplace(m_qfont, device());
        m_cachedRecord = record;
        m_cachedScale = m_scaleY;
    }
    return *m_metrics;
}

int PainterCanvas::framePixels(const QRect &box) const
{
    // The frame lies inside the box, so the box's outer size is exactly what was asked for.
    return std::min(
        {std::max(1, int(std::lround(m_pen.width * m_scaleX))), box.width(), box.height()});
}

namespace {

// The frame rectangle() draws along the inside of a box, `pen` device pixels wide.
void strokeFrame(QPainter &p, const QRect &box, int pen)
{
    p.fillRect(box.x(), box.y(), box.width(), pen, Qt::black);
    p.fillRect(box.x(), box.y() + box.height() - pen, box.width(), pen, Qt::black);
    p.fillRect(box.x(), box.y(), pen, box.height(), Qt::black);
    p.fillRect(box.x() + box.width() - pen, box.y(), pen, box.height(), Qt::black);
}

} // namespace

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    prepare();
    const QRect box = deviceBox(x1, y1, x2, y2);
    if (box.isEmpty())
        return;
    const int pen = framePixels(box);
    paint([=](QPainter &p) {
        p.fillRect(box, Qt::white);
        strokeFrame(p, box, pen);
    });
}

int PainterCanvas::textWidth(const QString &text)
{
    prepare();
    return int(std::lround(metrics().horizontalAdvance(text) / m_scaleX));
}

int PainterCanvas::textHeight(const QString &)
{
    prepare();
    return int(std::lround(metrics().height() / m_scaleY));
}

void PainterCanvas::textOut(int x, int y, const QString &text)
{
    prepare();
    const QFontMetrics &fm = metrics();
    const QPoint origin = toDevice(x, y);
    // Counterclockwise on the page is a negative angle for Qt's downward y axis.
    const qreal angle = -m_font.record().escapement / 10.0;
    const QRect cell(0, 0, fm.horizontalAdvance(text), fm.height());
    QRect clip;
    if (m_textClip)
        clip = deviceBox(m_textClip->x1, m_textClip->y1, m_textClip->x2, m_textClip->y2);
    paint([=, font = m_qfont, ascent = fm.ascent()](QPainter &p) {
        p.save();
        if (!clip.isNull())
            p.setClipRect(clip);
        p.translate(origin);
        p.rotate(angle);
        p.fillRect(cell, Qt::white);
        p.setPen(Qt::black);
        p.setFont(font);
        p.drawText(0, ascent, text);
        p.restore();
    });
}

void PainterCanvas::drawPicture(int x1, int y1, int x2, int y2, const Picture &picture)
{
    prepare();
    const QRect frame = deviceBox(x1, y1, x2, y2);
    if (frame.isEmpty())
        return;
    const int pen = framePixels(frame);
    const QRect box = frame.adjusted(pen, pen, -pen, -pen);
    if (box.isEmpty())
        return;
    paint([=](QPainter &p) {
        // Scaled for the pixels the box has on the device drawn on, which for the preview
        // changes with the screen.
        const qreal ratio = p.device()->devicePixelRatio();
        const QSize pixels(int(std::lround(box.width() * ratio)),
                           int(std::lround(box.height() * ratio)));
        const Picture::Pixels drawn = picture.pixelsFor(pixels);
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(box), drawn.image, QRectF(drawn.source));
        p.restore();
        // Drawn again on top: a PDF viewer or a printer may widen a picture's edges to whole
        // pixels of its own, over a frame line a pixel wide.
        strokeFrame(p, frame, pen);
    });
}
