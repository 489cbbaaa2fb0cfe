#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A small picture drawn at 1x and at 2x (NAME.xpm and NAME@2x.xpm). At a screen's ratio it
// shows the nearer drawing, scaled smoothly when the ratio is neither.
class ScaledPicture
{
public:
    // The 1x picture's path; the 2x one is found beside it.
    explicit ScaledPicture(const QString &path);

    // In pixels at 96 ppi.
    QSize size() const { return m_1x.size(); }
    // The picture for a screen of this ratio, carrying that ratio.
    const QPixmap &at(qreal ratio) const;

private:
    QString m_path;
    QPixmap m_1x;
    mutable QPixmap m_2x;     // read when a screen first asks for it
    mutable QPixmap m_scaled; // the last fractional ratio asked for
};
