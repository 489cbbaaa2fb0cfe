#pragma once

#include "canvas/Canvas.h"
#include "canvas/DeviceMapping.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

class DrawnText;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QTextLayout;

// A canvas over QPainter. Logical units map onto device pixels by a scale and, for page
// units, an upward y axis; text is measured with the metrics of the device it is drawn on.
class PainterCanvas : public Canvas
{
public:
    void rectangle(int x1, int y1, int x2, int y2) override;
    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    int leastTextWidth(const QString &text) override;
    int leastTextHeight() override;
    Ink textInk(const QString &text) override;
    void textOut(int x, int y, const QString &text) override;
    void drawPicture(int x1, int y1, int x2, int y2, const Picture &picture) override;
    void ring(int cx, int cy, int outer, int inner) override;
    void circle(int cx, int cy, int diameter) override;
    void drawRingPicture(int cx, int cy, int outer, int inner, const Picture &picture) override;

    // Lets go of every text measured and laid out so far.
    void forgetTexts();
    // Each text drawn into a PDF goes into `drawn` too, as drawn; none with null.
    void keepDrawnText(std::shared_ptr<DrawnText> drawn) { m_drawnText = std::move(drawn); }

protected:
    PainterCanvas(int width, int height, int pixelsPerInch);

    // The device text is measured for; paint() runs a drawing step on a painter over it, at
    // once or, on the printer, when the page is finished.
    virtual QPaintDevice *device() = 0;
    virtual void paint(std::function<void(QPainter &)> step) = 0;
    // A step that must show over everything drawn on the page, however late.
    virtual void paintOver(std::function<void(QPainter &)> step) { paint(std::move(step)); }
    // Runs before every measure and drawing operation.
    virtual void prepare() {}
    // Whether paint() draws at once on a bitmap of the measuring device's resolution, so that a
    // text laid out for measuring draws exactly as drawing it anew would.
    virtual bool drawsLaidOutText() const { return false; }
    // What to draw over the whole picture, cut to the box, instead of pixels made for the box:
    // a stand-in that the output swaps for the picture's own file, lying as the file stores the
    // picture, or the picture's own pixels where the output keeps them whole. A null image
    // draws pixels made for the box.
    struct Whole
    {
        QImage image;
        QSizeF size;        // the pixels it stands for, as they lie
        QTransform upright; // from those onto the upright picture's pixels
    };
    virtual Whole standIn(const Picture &) { return {}; }

    // Device pixels per logical unit along x and y; yUp puts y upward, as on the page.
    void setMapping(double scaleX, double scaleY, bool yUp);
    void setMapping(const DeviceMapping &mapping) { m_mapping = mapping; }
    // Frames get a hairline too, for a page shown scaled down on screen, where a frame one
    // printer dot wide would vanish.
    void setHairlineFrames(bool on) { m_hairlineFrames = on; }

private:
    // The box in device pixels, corners in either order.
    QRect deviceBox(int x1, int y1, int x2, int y2) const;
    // The width of the frame that rectangle() draws along the inside of a device box.
    int framePixels(const QRect &box) const;
    // The hairline over a frame's outer edge, when frames get one.
    void hairline(const QRect &box);
    // Qt's font for a font record at the current scale, with what was measured and laid out in
    // it: a redraw measures and shapes again only the texts it has not seen.
    struct Sized
    {
        FontRecord record;
        double scale = 0;
        QFont font;
        QFontMetrics metrics;
        QHash<QString, int> advances;
        QHash<QString, std::shared_ptr<const QTextLayout>> layouts;
    };
    Sized &sized();
    const QFontMetrics &metrics() { return sized().metrics; }
    // Lets go of what all the fonts kept in `kept` when it holds as many texts as it may.
    template <typename Kept> void makeRoom(Kept Sized::*kept);
    int advance(const QString &text);
    std::shared_ptr<const QTextLayout> laidOut(const QString &text);
    // The em height in device pixels that the font record is measured and drawn at.
    int pixelSize(const FontRecord &record) const;
    // A circle `across` units wide about a centre in device dots, in device dots; and the line
    // of the ring's edges, in dots.
    QRectF deviceCircle(const QPointF &centre, int across) const;
    double ringPen() const;
    // The picture over the box, cut to `clip` where one is given, else to the box.
    static void paintPicture(QPainter &p, const QRect &box, const Picture &picture,
                             const Whole &whole, const QPainterPath *clip);

    DeviceMapping m_mapping;
    bool m_hairlineFrames = false;
    std::shared_ptr<DrawnText> m_drawnText;

    // The fonts last used, the latest first.
    std::vector<std::unique_ptr<Sized>> m_sized;
};
