#pragma once

#include "canvas/Image.h"

#include <QWidget>

// A card preview: shows the bitmap that the drawing code paints on through canvas(), and
// keeps it between repaints. The bitmap has the device pixel ratio of the screen the preview
// is on, and is drawn again when the window moves to a screen with another ratio.
class PreviewImage : public QWidget
{
    Q_OBJECT

public:
    PreviewImage(int width, int height, QWidget *parent = nullptr);

    Image &canvas() { return m_image; }

signals:
    // The drawing code has begun to change the picture.
    void drawn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Image m_image;
};
