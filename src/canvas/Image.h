#pragma once

#include "canvas/PainterCanvas.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

// A picture that owns a bitmap of its own size and draws on it through its canvas. Sizes,
// positions and measures are in pixels at 96 ppi whatever the bitmap's device pixel ratio:
// only the drawing uses the finer pixels.
class Image : public PainterCanvas
{
public:
    Image(int width, int height, qreal devicePixelRatio = 1.0);
    ~Image() override;

    void rectangle(int x1, int y1, int x2, int y2) override;

    // Covers the whole picture in one colour, leaving nothing of what was drawn before: the
    // ground that shows where nothing is printed.
    void fill(const QColor &colour);

    // The finished picture; painting pauses until the next drawing operation.
    const QImage &bitmap();
    // Called when a drawing operation starts to change the bitmap.
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // From here on, the canvas takes a printed page's units, y upward from the picture's top-left
    // corner, `pixelsPerUnit` pixels each, with fonts sized at a printer's resolution: the page
    // drawn as paper gets it, scaled.
    void usePageUnits(double pixelsPerUnit, int dotsPerInch);
    // The same, with texts measured at the printer's resolution and drawn scaled down: each
    // line as wide as paper has it at any size, where the screen's fonts would round a small
    // one to whole pixels. Lines and frames keep their widths in pixels.
    void usePaperMeasures(double pixelsPerUnit, int dotsPerInch);

    qreal devicePixelRatio() const { return m_bitmap.devicePixelRatio(); }
    // Draws what is on the picture again on a bitmap of the new ratio.
    void setDevicePixelRatio(qreal ratio);

protected:
    QPaintDevice *device() override;
    void paint(std::function<void(QPainter &)> step) override;
    bool drawsLaidOutText() const override { return true; }

private:
    void makeBitmap(qreal ratio);

    QImage m_bitmap;
    bool m_yUp = false;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    QPainter m_painter;
    std::function<void()> m_changed;
    // What was drawn since the picture was last cleared whole, to draw it again at a new ratio.
    std::vector<std::function<void(QPainter &)>> m_steps;
};
