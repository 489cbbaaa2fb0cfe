#pragma once

#include "PainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <functional>

// A picture that owns a bitmap of its own size and draws on it through its canvas.
class Image : public PainterCanvas
{
public:
    Image(int width, int height);
    ~Image() override;

    // The finished picture; painting pauses until the next drawing operation.
    const QImage &bitmap();
    // Called when a drawing operation starts to change the bitmap.
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

protected:
    QPaintDevice *device() override { return &m_bitmap; }
    void paint(std::function<void(QPainter &)> step) override;

private:
    QImage m_bitmap;
    QPainter m_painter;
    std::function<void()> m_changed;
};
