#pragma once

#include <QString>
#include <optional>

// A printer's correction of where and how large its pages come out: the page is scaled about
// the printable area's top-left corner, then moved. Kept per printer; never applied to a PDF
// file or a preview.
struct PrinterAdjustment
{
    double offsetX = 0.0;  // mm, to the right
    double offsetY = 0.0;  // mm, down
    double scaleX = 100.0; // percent
    double scaleY = 100.0;
    // Where this printer's disc labels go, in mm from the paper's top-left corner: its tray or
    // the sticker sheets fed to it hold the disc there. 0, 0 leaves each label's own centre.
    double discCentreX = 0.0;
    double discCentreY = 0.0;

    static constexpr double MaxOffset = 10.0;
    static constexpr double OffsetStep = 0.1;
    static constexpr int OffsetDecimals = 1;
    static constexpr double MinScale = 95.0;
    static constexpr double MaxScale = 105.0;
    static constexpr double ScaleStep = 0.05;
    static constexpr int ScaleDecimals = 2;
    static constexpr double MaxDiscCentre = 400.0;

    bool operator==(const PrinterAdjustment &) const = default;
    bool isNone() const { return *this == PrinterAdjustment{}; }
    bool hasDiscCentre() const { return discCentreX != 0.0 || discCentreY != 0.0; }
};

// The value on its step: offsets and the disc's centre to 0.1 mm, scales to 0.05 %.
double onOffsetStep(double mm);
double onScaleStep(double percent);
PrinterAdjustment onSteps(const PrinterAdjustment &adjustment);

// What is out of range, in one sentence; empty when every value is in its range.
QString adjustmentFault(const PrinterAdjustment &adjustment);

// "2,-1.5": two numbers with a dot for decimals, split by a comma; nothing when the text is
// anything else.
std::optional<std::pair<double, double>> parseNumberPair(const QString &text);
// One number as the settings keep it; nothing when it is not a finite number.
std::optional<double> parseNumber(const QString &text);
// Millimetres to 0.1 mm and percent to 0.01 %, with a dot for decimals.
QString formatMm(double mm);
QString formatScale(double percent);
