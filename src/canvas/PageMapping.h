#pragma once

#include "canvas/PrinterAdjustment.h"

#include <QPoint>
#include <cmath>

// Logical units of a canvas to device pixels or printer dots. Text is measured at the device's
// own scale; a printer's adjustment then stretches every position and every text, and moves
// them by whole dots, so that every drawing step moves alike and frames keep their widths.
struct PageMapping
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
    bool stretched() const { return stretchX != 1.0 || stretchY != 1.0; }
};

// Page units of 0.1 mm from the printable area's top-left corner, y upward, on a device of the
// given resolution, scaled about that corner and moved by the adjustment.
inline PageMapping pageMapping(double dpiX, double dpiY, const PrinterAdjustment &adjustment)
{
    constexpr double TenthsOfMmPerInch = 254.0;
    constexpr double MmPerInch = 25.4;
    constexpr double Percent = 100.0;
    PageMapping m;
    m.dotsPerUnitX = dpiX / TenthsOfMmPerInch;
    m.dotsPerUnitY = dpiY / TenthsOfMmPerInch;
    m.yUp = true;
    m.stretchX = adjustment.scaleX / Percent;
    m.stretchY = adjustment.scaleY / Percent;
    m.shift = QPoint(int(std::lround(adjustment.offsetX * dpiX / MmPerInch)),
                     int(std::lround(adjustment.offsetY * dpiY / MmPerInch)));
    return m;
}
