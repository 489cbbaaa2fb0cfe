/*
 * Paints a button in two layers: the style draws it empty, then the caption and the picture go on
 * top, at places worked out from the widget's size and font.
 */
#include "gui/PictureButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

PictureButton::PictureButton(const QString &caption, const QString &picture,
                             const QString &disabledPicture, QWidget *parent)
    : QPushButton(caption, parent), m_picture(picture), m_disabledPicture(disabledPicture)
{
}

QRect PictureButton::captionRect() const
{
    // Caption and picture form one block, centred both ways.
    const int captionHeight = fontMetrics().height();
    // With a height of 60, a font 16 high and a picture 24 high, the block is 16 + 4 + 24 = 44 and
    // starts at 8.
    const int blockHeight = captionHeight + Spacing + m_picture.size().height();
    const int top = (height() - blockHeight) / 2;
    return QRect(0, top, width(), captionHeight);
}

QRect PictureButton::pictureRect() const
{
    const QSize size = m_picture.size();
    // QRect's bottom() is the last row inside, hence the + 1.
    return QRect(QPoint((width() - size.width()) / 2, captionRect().bottom() + 1 + Spacing), size);
}

// Moves caption and picture along with the sunken frame; a checked button counts as pressed.
QPoint PictureButton::pressOffset() const
{
    if (!isDown() && !isChecked())
        return {};
    return {style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, this)};
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Left in, the style would draw the caption a second time.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QPoint offset = pressOffset();
    painter.drawItemText(captionRect().translated(offset), Qt::AlignCenter, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
    painter.drawPixmap(pictureRect().topLeft() + offset, shownPicture().at(devicePixelRatioF()));
}
