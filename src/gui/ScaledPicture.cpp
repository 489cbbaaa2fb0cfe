#include "gui/ScaledPicture.h"

#include "gui/Forms.h"

#include <cmath>

namespace {

// "name.xpm" -> "name@2x.xpm", Qt's name for the drawing at twice the density.
QString doubleDensityPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype slash = path.lastIndexOf('/');
    if (dot <= slash)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

} // namespace

ScaledPicture::ScaledPicture(const QString &path) : m_path(path), m_1x(Forms::picture(path)) {}

const QPixmap &ScaledPicture::at(qreal ratio) const
{
    // Halfway between, the larger drawing: shrinking it loses less than enlarging the small one.
    const bool dense = ratio >= 1.5;
    if (dense && m_2x.isNull()) {
        m_2x = Forms::picture(doubleDensityPath(m_path));
        if (m_2x.isNull())
            m_2x = m_1x.scaled(m_1x.size() * 2);
        m_2x.setDevicePixelRatio(2.0);
    }
    const QPixmap &nearer = dense ? m_2x : m_1x;
    if (ratio == nearer.devicePixelRatio())
        return nearer;
    if (m_scaled.isNull() || m_scaled.devicePixelRatio() != ratio) {
        const QSize pixels(int(std::lround(size().width() * ratio)),
                           int(std::lround(size().height() * ratio)));
        m_scaled = nearer.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    return m_scaled;
}
