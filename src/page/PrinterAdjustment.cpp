/*
 * Rounds, checks, parses and prints the figures of a printer adjustment. The check takes values as
 * they come, with just 1e-9 of slack, so a caller that wants 10.04 accepted as 10.0 runs onSteps
 * first and adjustmentFault on the result. Text goes through the C locale in both directions, so
 * the user's language does not change the decimal dot. The functions share no state.
 */
#include "page/PrinterAdjustment.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

double onStep(double value, double step)
{
    // Dividing whole steps gives the same double as the value written out ("98.05"); +0.0 so
    // that a value rounded to zero never prints as "-0.0".
    const double stepsPerUnit = std::round(1.0 / step);
    // With a step of 0.05 there are 20 steps to the unit: 98.03 becomes 1960.6, rounds to 1961 and
    // comes back as 98.05.
    return std::round(value * stepsPerUnit) / stepsPerUnit + 0.0;
}

bool inRange(double value, double low, double high)
{
    // Values on their steps differ from the bounds by rounding only.
    constexpr double Slack = 1e-9;
    return value >= low - Slack && value <= high + Slack;
}

} // namespace

double onOffsetStep(double mm)
{
    return onStep(mm, PrinterAdjustment::OffsetStep);
}

double onScaleStep(double percent)
{
    return onStep(percent, PrinterAdjustment::ScaleStep);
}

PrinterAdjustment onSteps(const PrinterAdjustment &a)
{
    return {onOffsetStep(a.offsetX), onOffsetStep(a.offsetY),     onScaleStep(a.scaleX),
            onScaleStep(a.scaleY),   onOffsetStep(a.discCentreX), onOffsetStep(a.discCentreY)};
}

// The first fault found is the one returned, ranges before the half-set centre. The comparison
// with exactly 0.0 further down works on stepped values because onStep turns a small centre such
// as 0.04 into 0.0.
QString adjustmentFault(const PrinterAdjustment &a)
{
    using A = PrinterAdjustment;
    for (double offset : {a.offsetX, a.offsetY})
        if (!std::isfinite(offset) || !inRange(offset, -A::MaxOffset, A::MaxOffset))
            return QStringLiteral("An offset must be from %1 to %2 mm.")
                .arg(formatMm(-A::MaxOffset), formatMm(A::MaxOffset));
    for (double scale : {a.scaleX, a.scaleY})
        if (!std::isfinite(scale) || !inRange(scale, A::MinScale, A::MaxScale))
            return QStringLiteral("A scale must be from %1 to %2 %.")
                .arg(formatScale(A::MinScale), formatScale(A::MaxScale));
    for (double centre : {a.discCentreX, a.discCentreY})
        if (!std::isfinite(centre) || !inRange(centre, 0.0, A::MaxDiscCentre))
            return QStringLiteral("A disc's centre must be from 0.0 to %1 mm.")
                .arg(formatMm(A::MaxDiscCentre));
    // No disc's centre lies on the paper's edge: 0 there is half of a centre left unset.
    if ((a.discCentreX == 0.0) != (a.discCentreY == 0.0))
        return QStringLiteral("A disc's centre needs both figures, or neither.");
    return {};
}

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The C locale also reads words such as inf and nan as numbers, so a successful reading is not
    // enough.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::pair<double, double>> parseNumberPair(const QString &text)
{
    const QStringList parts = text.split(u',');
    // An empty part counts too: a lone comma gives two parts, and parseNumber then turns them
    // down.
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> first = parseNumber(parts[0]);
    const std::optional<double> second = parseNumber(parts[1]);
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

QString formatMm(double mm)
{
    return QLocale::c().toString(mm, 'f', PrinterAdjustment::OffsetDecimals);
}

QString formatScale(double percent)
{
    return QLocale::c().toString(percent, 'f', PrinterAdjustment::ScaleDecimals);
}
