/*
 * Shows an Image at its own fixed size and repaints whenever the image reports a change.
 */
#include "PreviewImage.h"

#include <QPainter>

PreviewImage::PreviewImage(int width, int height, QWidget *parent)
    : QWidget(parent), m_image(width, height)
{
    setFixedSize(width, height);
    // The bitmap covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image.setChangedHandler([this] { update(); });
}

void PreviewImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image.bitmap());
}
