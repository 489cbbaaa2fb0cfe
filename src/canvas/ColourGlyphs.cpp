#include "canvas/ColourGlyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A picture gets at least so many pixels to the em, however small the text: a sharper glyph
// where the printer has the dots, and never the few pixels a picture's stand-in is.
constexpr qreal MinEmPixels = 32;
// And at most so many, however large: a colour face's bitmaps have about 110 to the em, and
// a large title at the printer's resolution would be a picture of many megabytes.
constexpr qreal MaxEmPixels = 256;

// The run drawn in colour through FreeType, scaled by `scale`; baseline at y = 0.
ColourGlyphs picture(QGlyphRun run, qreal baseline, qreal scale)
{
    QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    // The face's whole line height, so that every picture of a face has the same height.
    QRectF box;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions[i].ry() -= baseline;
        const QPointF at = positions[i];
        box |= font.boundingRect(glyphs[i]).translated(at);
        box |= QRectF(at.x(), at.y() - font.ascent(), advances.value(i).x(),
                      font.ascent() + font.descent());
    }

    ColourGlyphs result;
    result.box = box;
    const QRect pixels(
        QPoint(int(std::floor(box.left() * scale)), int(std::floor(box.top() * scale))),
        QPoint(int(std::ceil(box.right() * scale)) - 1, int(std::ceil(box.bottom() * scale)) - 1));
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return result;
    image.fill(Qt::transparent);
    // At the size it takes rather than through a scaled painter, which bitmap glyphs ignore.
    font.setPixelSize(font.pixelSize() * scale);
    for (QPointF &at : positions)
        at *= scale;
    run.setRawFont(font);
    run.setPositions(positions);
    QPainter painter(&image);
    painter.drawGlyphRun(-pixels.topLeft(), run);
    painter.end();
    result.box = QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale);
    result.picture = image;
    return result;
}

} // namespace

QString faceKey(const QRawFont &face)
{
    return face.familyName() + u'\n' + face.styleName();
}

bool layOutOneLine(QTextLayout &layout, Qt::LayoutDirection direction)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    return line.isValid();
}

bool isColourFace(const QRawFont &face)
{
    // Looked up once a face: the tables are read whole, and the fonts installed do not change
    // while the program runs. CBLC indexes the bitmaps of CBDT, and is small.
    static QHash<QString, bool> known;
    const QString key = faceKey(face);
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key, !face.fontTable("CBLC").isEmpty() ||
                                   !face.fontTable("sbix").isEmpty() ||
                                   !face.fontTable("COLR").isEmpty());
    return *it;
}

QList<ColourGlyphs> colourGlyphs(const QString &text, const QFont &font, QPaintDevice *device,
                                 Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font, device);
    if (!layOutOneLine(layout, direction))
        return {};
    const QTextLine line = layout.lineAt(0);

    QList<ColourGlyphs> found;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        if (!isColourFace(face))
            continue;
        const qreal em = std::max<qreal>(face.pixelSize(), 1);
        const qreal scale = std::clamp(em, MinEmPixels, MaxEmPixels) / em;
        found << picture(run, line.ascent(), scale);
    }
    return found;
}

bool inked(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        if (std::any_of(row, row + argb.width(), [](QRgb p) { return qAlpha(p) != 0; }))
            return true;
    }
    return false;
}
