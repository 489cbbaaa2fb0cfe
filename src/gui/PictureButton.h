#pragma once

#include "gui/ScaledPicture.h"

#include <QPushButton>

// A toolbar button that shows its caption with a small picture centred below it, and a
// picture of its own while disabled; both are drawn for the screen's pixel ratio.
class PictureButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int Spacing = 4; // pixels between the caption and the picture

    PictureButton(const QString &caption, const QString &picture, const QString &disabledPicture,
                  QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ScaledPicture &shownPicture() const
    {
        return isEnabled() ? m_picture : m_disabledPicture;
    }
    // Where the caption and the picture go, in the button's own pixels.
    QRect captionRect() const;
    QRect pictureRect() const;
    QPoint pressOffset() const;

    ScaledPicture m_picture;
    ScaledPicture m_disabledPicture;
};
