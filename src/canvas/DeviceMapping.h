#pragma once

#include <QPoint>
#include <QPointF>
#include <cmath>

// Logical units of a canvas to device pixels or printer dots. Text is measured at the device's
// own scale; a printer's adjustment then stretches every position and every text, and moves
// them by whole dots, so that every drawing step moves alike and frames keep their widths.
struct DeviceMapping
{
    double dotsPerUnitX = 1.0;
    double dotsPerUnitY = 1.0;
    bool yUp = false;
    double stretchX = 1.0;
    double stretchY = 1.0;
    QPoint shift; // dots

    QPoint toDevice(int x, int y) const
    {
        return QPoint(int(std::lround(x * dotsPerUnitX * stretchX)) + shift.x(),
                      int(std::lround((yUp ? -y : y) * dotsPerUnitY * stretchY)) + shift.y());
    }
    // The same, unrounded, for shapes drawn to a fraction of a dot.
    QPointF toDeviceF(double x, double y) const
    {
        return QPointF(x * dotsPerUnitX * stretchX + shift.x(),
                       (yUp ? -y : y) * dotsPerUnitY * stretchY + shift.y());
    }
    bool stretched() const { return stretchX != 1.0 || stretchY != 1.0; }
};
