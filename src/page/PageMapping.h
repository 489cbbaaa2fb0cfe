#pragma once

#include "canvas/DeviceMapping.h"
#include "page/PrinterAdjustment.h"

#include <cmath>

// Page units of 0.1 mm from the printable area's top-left corner, y upward, on a device of the
// given resolution, scaled about that corner and moved by the adjustment.
inline DeviceMapping pageMapping(double dpiX, double dpiY, const PrinterAdjustment &adjustment)
{
    constexpr double TenthsOfMmPerInch = 254.0;
    constexpr double MmPerInch = 25.4;
    constexpr double Percent = 100.0;
    DeviceMapping m;
    m.dotsPerUnitX = dpiX / TenthsOfMmPerInch;
    m.dotsPerUnitY = dpiY / TenthsOfMmPerInch;
    m.yUp = true;
    m.stretchX = adjustment.scaleX / Percent;
    m.stretchY = adjustment.scaleY / Percent;
    m.shift = QPoint(int(std::lround(adjustment.offsetX * dpiX / MmPerInch)),
                     int(std::lround(adjustment.offsetY * dpiY / MmPerInch)));
    return m;
}
