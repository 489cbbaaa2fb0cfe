#pragma once

#include "canvas/Image.h"

#include <QWidget>

// A card preview: shows the bitmap that the drawing code paints on through canvas(), and
// keeps it between repaints.
class PreviewImage : public QWidget
{
    Q_OBJECT

public:
    PreviewImage(int width, int height, QWidget *parent = nullptr);

    Image &canvas() { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Image m_image;
};
