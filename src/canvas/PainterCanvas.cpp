#include "canvas/PainterCanvas.h"

#include "canvas/ColourGlyphs.h"
#include "canvas/DrawnText.h"
#include "canvas/Faces.h"
#include "canvas/Picture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

PainterCanvas::PainterCanvas(int width, int height, int pixelsPerInch)
    : Canvas(width, height, pixelsPerInch)
{
}

void PainterCanvas::setMapping(double scaleX, double scaleY, bool yUp)
{
    m_mapping = DeviceMapping();
    m_mapping.dotsPerUnitX = scaleX;
    m_mapping.dotsPerUnitY = scaleY;
    m_mapping.yUp = yUp;
}

QRect PainterCanvas::deviceBox(int x1, int y1, int x2, int y2) const
{
    const QPoint a = m_mapping.toDevice(x1, y1);
    const QPoint b = m_mapping.toDevice(x2, y2);
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()),
                 std::abs(a.y() - b.y()));
}

namespace {

// A fit steps through a font per size, a redraw goes through a handful of pieces' fonts.
constexpr std::size_t KeptFonts = 8;
// Enough for the longest lists a redraw shows, over all the fonts kept; past this the texts
// start over. A layout is about 2 KiB.
constexpr qsizetype KeptTexts = 16384;

} // namespace

template <typename Kept> void PainterCanvas::makeRoom(Kept Sized::*kept)
{
    qsizetype count = 0;
    for (const auto &s : m_sized)
        count += ((*s).*kept).size();
    if (count >= KeptTexts)
        for (const auto &s : m_sized)
            ((*s).*kept).clear();
}

PainterCanvas::Sized &PainterCanvas::sized()
{
    const FontRecord &record = m_font.record();
    const double scale = m_mapping.dotsPerUnitY;
    const auto found = std::find_if(m_sized.begin(), m_sized.end(), [&](const auto &s) {
        return s->scale == scale && s->record == record;
    });
    if (found != m_sized.end()) {
        std::rotate(m_sized.begin(), found, found + 1); // to the front
        return *m_sized.front();
    }
    QFont qfont(installedFace(record.face));
    qfont.setPixelSize(pixelSize(record));
    qfont.setWeight(QFont::Weight(std::clamp(record.weight / 10 * 10, 100, 900)));
    qfont.setItalic(record.italic);
    qfont.setUnderline(record.underline);
    qfont.setStrikeOut(record.strikeOut);
    if (m_sized.size() >= KeptFonts)
        m_sized.pop_back();
    m_sized.insert(m_sized.begin(),
                   std::make_unique<Sized>(
                       Sized{record, scale, qfont, QFontMetrics(qfont, device()), {}, {}}));
    return *m_sized.front();
}

int PainterCanvas::advance(const QString &text)
{
    Sized &s = sized();
    if (const auto kept = s.advances.constFind(text); kept != s.advances.cend())
        return *kept;
    makeRoom(&Sized::advances);
    return *s.advances.insert(text, s.metrics.horizontalAdvance(text));
}

std::shared_ptr<const QTextLayout> PainterCanvas::laidOut(const QString &text)
{
    Sized &s = sized();
    // A layout draws line and paragraph separators as breaks, and each piece of an underline or
    // strike-out in its own run's face: drawn anew, such texts stay as they always were.
    if (!drawsLaidOutText() || s.font.underline() || s.font.strikeOut() ||
        text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator))
        return nullptr;
    if (const auto kept = s.layouts.constFind(text); kept != s.layouts.cend())
        return *kept;
    makeRoom(&Sized::layouts);
    auto layout = std::make_shared<QTextLayout>(text, s.font, device());
    layout->setCacheEnabled(true);
    layOutOneLine(*layout, Qt::LeftToRight);
    return *s.layouts.insert(text, std::move(layout));
}

void PainterCanvas::forgetTexts()
{
    m_sized.clear();
}

int PainterCanvas::framePixels(const QRect &box) const
{
    // The frame lies inside the box, so the box's outer size is exactly what was asked for.
    // The printer's adjustment moves and stretches the box but leaves the pen as it is.
    return std::min({std::max(1, int(std::lround(m_pen.width * m_mapping.dotsPerUnitX))),
                     box.width(), box.height()});
}

void PainterCanvas::hairline(const QRect &box)
{
    if (!m_hairlineFrames)
        return;
    // A cosmetic pen is one pixel at any zoom, on the frame's outer edge; over all else, as
    // a text cell next to the frame may cover that pixel where the frame is finer.
    paintOver([=](QPainter &p) {
        p.save();
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        p.restore();
    });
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
    hairline(box);
}

int PainterCanvas::textWidth(const QString &text)
{
    prepare();
    return int(std::lround(advance(text) / m_mapping.dotsPerUnitX));
}

int PainterCanvas::textHeight(const QString &)
{
    prepare();
    return int(std::lround(metrics().height() / m_mapping.dotsPerUnitY));
}

int PainterCanvas::pixelSize(const FontRecord &record) const
{
    return std::max(1, int(std::lround(record.height * m_mapping.dotsPerUnitY)));
}

namespace {

// A device rounds each glyph's advance and the font's ascent and descent, and hints them at small
// sizes; the design's measures, taken down by a share and a pixel for each such rounding, stay
// under what any device measures.
constexpr double LeastShare = 0.95;

// Over this em size (a 52-point font at 2400 dpi) the font engines' own measures run out of
// range; a fit measures every such size as it always did.
constexpr int LargestDesignMeasured = 16384; // pixels

bool designMeasured(const FontRecord &record, int pixelSize)
{
    constexpr int Regular = 400;
    return record.weight == Regular && !record.italic && pixelSize <= LargestDesignMeasured;
}

} // namespace

int PainterCanvas::leastTextWidth(const QString &text)
{
    const FontRecord &record = m_font.record();
    prepare();
    const int pixels = pixelSize(record);
    if (!designMeasured(record, pixels) || text.isEmpty())
        return 0;
    const double least =
        emMeasures(record.face, {text}).widest * pixels * LeastShare - double(text.size() + 1);
    return least > 0 ? int(least / m_mapping.dotsPerUnitX) : 0;
}

int PainterCanvas::leastTextHeight()
{
    const FontRecord &record = m_font.record();
    prepare();
    const int pixels = pixelSize(record);
    if (!designMeasured(record, pixels))
        return 0;
    const double least = emMeasures(record.face, {}).cell * pixels * LeastShare - 2;
    return least > 0 ? int(least / m_mapping.dotsPerUnitY) : 0;
}

Canvas::Ink PainterCanvas::textInk(const QString &text)
{
    prepare();
    const QFontMetrics &fm = metrics();
    const QRect ink = fm.tightBoundingRect(text);
    if (ink.isEmpty())
        return Canvas::textInk(text);
    // From the baseline to the cell's top edge is the ascent.
    const double scale = m_mapping.dotsPerUnitY;
    return {int(std::lround((fm.ascent() + ink.top()) / scale)),
            int(std::lround((fm.ascent() + ink.top() + ink.height()) / scale))};
}

void PainterCanvas::textOut(int x, int y, const QString &text)
{
    prepare();
    const Sized &sized = this->sized();
    const QFontMetrics &fm = sized.metrics;
    const QFont &font = sized.font;
    const QPoint origin = m_mapping.toDevice(x, y);
    // Counterclockwise on the page is a negative angle for Qt's downward y axis.
    const qreal angle = -m_font.record().escapement / 10.0;
    const QRect cell(0, 0, advance(text), fm.height());
    const std::shared_ptr<const QTextLayout> layout = laidOut(text);
    QRect clip;
    if (m_textClip)
        clip = deviceBox(m_textClip->x1, m_textClip->y1, m_textClip->x2, m_textClip->y2);
    // Measured at the device's own scale, so the adjustment changes no fit; drawn stretched.
    const bool stretched = m_mapping.stretched();
    const qreal stretchX = m_mapping.stretchX;
    const qreal stretchY = m_mapping.stretchY;
    paint([=, ascent = fm.ascent(), drawn = m_drawnText](QPainter &p) {
        p.save();
        if (!clip.isNull())
            p.setClipRect(clip);
        p.translate(origin);
        if (stretched)
            p.scale(stretchX, stretchY);
        p.rotate(angle);
        p.fillRect(cell, Qt::white);
        p.setPen(Qt::black);
        if (drawn && p.paintEngine()->type() == QPaintEngine::Pdf)
            drawn->add(text, font, p.device(), p.layoutDirection());
        if (layout) {
            // Shaped once, in its own fonts; the line's ascent may be a fallback face's.
            layout->draw(&p, QPointF(0, ascent - layout->lineAt(0).ascent()));
        } else {
            p.setFont(font);
            p.drawText(0, ascent, text);
        }
        // Only the screen's engine fills a colour face's glyphs; elsewhere they go over the
        // blank ones as pictures.
        if (p.paintEngine()->type() != QPaintEngine::Raster) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::LosslessImageRendering);
            for (const ColourGlyphs &glyphs :
                 colourGlyphs(text, font, p.device(), p.layoutDirection()))
                p.drawImage(glyphs.box.translated(0, ascent), glyphs.picture);
        }
        p.restore();
    });
}

void PainterCanvas::paintPicture(QPainter &p, const QRect &box, const Picture &picture,
                                 const Whole &whole, const QPainterPath *clip)
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A PDF, and a print job, otherwise takes the pixels as a JPEG of Qt's own.
    p.setRenderHint(QPainter::LosslessImageRendering);
    if (clip)
        p.setClipPath(*clip);
    if (!whole.image.isNull()) {
        // The whole picture, placed so that its cover crop fills the box, and cut there.
        const QRect crop = coverCrop(picture.size(), QSizeF(box.size()));
        const qreal scaleX = qreal(box.width()) / crop.width();
        const qreal scaleY = qreal(box.height()) / crop.height();
        if (!clip)
            p.setClipRect(box);
        p.setTransform(whole.upright * QTransform(scaleX, 0, 0, scaleY, box.x() - crop.x() * scaleX,
                                                  box.y() - crop.y() * scaleY),
                       true);
        p.drawImage(QRectF(QPointF(), whole.size), whole.image);
    } else {
        // Scaled for the pixels the box has on the device drawn on, which for the preview
        // changes with the screen.
        const qreal ratio = p.device()->devicePixelRatio();
        const QSize pixels(int(std::lround(box.width() * ratio)),
                           int(std::lround(box.height() * ratio)));
        const Picture::Pixels drawn = picture.pixelsFor(pixels);
        p.drawImage(QRectF(box), drawn.image, QRectF(drawn.source));
    }
    p.restore();
}

namespace {

// Everything between the outer circle and the hole, less `in` dots along each edge.
QPainterPath ringPath(const QRectF &outer, const QRectF &inner, double in = 0)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(outer.adjusted(in, in, -in, -in));
    path.addEllipse(inner.adjusted(-in, -in, in, in));
    return path;
}

// The ring's two edge lines, each `pen` dots wide on the ring's side of its circle.
void strokeRing(QPainter &p, const QRectF &outer, const QRectF &inner, double pen)
{
    QPainterPath edges;
    edges.setFillRule(Qt::OddEvenFill);
    edges.addEllipse(outer);
    edges.addEllipse(outer.adjusted(pen, pen, -pen, -pen));
    edges.addEllipse(inner.adjusted(-pen, -pen, pen, pen));
    edges.addEllipse(inner);
    p.fillPath(edges, Qt::black);
}

} // namespace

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
    const Whole whole = standIn(picture);
    paint([=](QPainter &p) {
        paintPicture(p, box, picture, whole, nullptr);
        // Drawn again on top: a PDF viewer or a printer may widen a picture's edges to whole
        // pixels of its own, over a frame line a pixel wide.
        strokeFrame(p, frame, pen);
    });
    hairline(frame);
}

QRectF PainterCanvas::deviceCircle(const QPointF &centre, int across) const
{
    const double width = across * m_mapping.dotsPerUnitX * m_mapping.stretchX;
    const double height = across * m_mapping.dotsPerUnitY * m_mapping.stretchY;
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

double PainterCanvas::ringPen() const
{
    // As a frame's: the pen in dots, never under one.
    return std::max(1.0, m_pen.width * m_mapping.dotsPerUnitX);
}

void PainterCanvas::ring(int cx, int cy, int outer, int inner)
{
    prepare();
    const QPointF centre = m_mapping.toDeviceF(cx, cy);
    const QRectF out = deviceCircle(centre, outer);
    const QRectF in = deviceCircle(centre, inner);
    const double pen = ringPen();
    paint([=](QPainter &p) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(ringPath(out, in), Qt::white);
        strokeRing(p, out, in, pen);
        p.restore();
    });
}

void PainterCanvas::circle(int cx, int cy, int diameter)
{
    prepare();
    const QRectF out = deviceCircle(m_mapping.toDeviceF(cx, cy), diameter);
    const double pen = ringPen();
    paint([=](QPainter &p) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath line;
        line.setFillRule(Qt::OddEvenFill);
        line.addEllipse(out);
        line.addEllipse(out.adjusted(pen, pen, -pen, -pen));
        p.fillPath(line, Qt::black);
        p.restore();
    });
}

void PainterCanvas::drawRingPicture(int cx, int cy, int outer, int inner, const Picture &picture)
{
    prepare();
    const QPointF centre = m_mapping.toDeviceF(cx, cy);
    const QRectF out = deviceCircle(centre, outer);
    const QRectF in = deviceCircle(centre, inner);
    const QRect box = out.toAlignedRect();
    if (box.isEmpty())
        return;
    const double pen = ringPen();
    const Whole whole = standIn(picture);
    paint([=](QPainter &p) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath clip = ringPath(out, in);
        paintPicture(p, box, picture, whole, &clip);
        strokeRing(p, out, in, pen);
        p.restore();
    });
}
