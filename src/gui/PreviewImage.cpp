#include "gui/PreviewImage.h"

#include <QPainter>

PreviewImage::PreviewImage(int width, int height, QWidget *parent)
    : QWidget(parent), m_image(width, height, devicePixelRatioF())
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image.setChangedHandler([this] {
        update();
        emit drawn();
    });
}

void PreviewImage::paintEvent(QPaintEvent *)
{
    // A window moved to a screen of another ratio is painted whole, so this is where the
    // bitmap follows it.
    m_image.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, m_image.bitmap());
}
