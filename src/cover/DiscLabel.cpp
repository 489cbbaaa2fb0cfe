/*
 * Converts, checks and names a disc's two diameters, with whole tenths of a millimetre as the
 * common measure. parseDiscPair turns text into tenths without judging them, which is left to
 * discSizeFault and DiscLabel's limits; discMm writes tenths back as text for its messages.
 */
#include "cover/DiscLabel.h"

#include <cmath>

const QList<DiscPreset> &discPresets()
{
    static const QList<DiscPreset> presets{
        {QStringLiteral("Label sheet (117 / 41 mm)"), 1170, 410},
        {QStringLiteral("Printable disc (118 / 22 mm)"), 1180, 220},
    };
    return presets;
}

std::optional<DiscPreset> discPresetOf(const DiscLabel &label)
{
    for (const DiscPreset &preset : discPresets())
        if (preset.outer == label.outer && preset.inner == label.inner)
            return preset;
    return std::nullopt;
}

std::optional<QString> discSizeFault(int outer, int inner)
{
    // The limits below would refuse such a pair too, as no hole above 460 and no disc under 1000
    // passes. Asked first, a swapped pair such as 410 and 1170 gets the sentence that names both.
    if (inner >= outer)
        return QStringLiteral("The hole (%1 mm) must be smaller than the disc (%2 mm).")
            .arg(discMm(inner), discMm(outer));
    const auto range = [](const QString &what, int value, int min, int max) {
        return QStringLiteral("The %1 diameter must be %2 to %3 mm in steps of 0.5 mm, not %4 mm.")
            .arg(what, discMm(min), discMm(max), discMm(value));
    };
    if (outer < DiscLabel::MinOuter || outer > DiscLabel::MaxOuter || outer % DiscLabel::Step)
        return range(QStringLiteral("disc's"), outer, DiscLabel::MinOuter, DiscLabel::MaxOuter);
    if (inner < DiscLabel::MinInner || inner > DiscLabel::MaxInner || inner % DiscLabel::Step)
        return range(QStringLiteral("hole's"), inner, DiscLabel::MinInner, DiscLabel::MaxInner);
    return std::nullopt;
}

int discTenths(double mm)
{
    // 117.26 mm is 234.52 steps, which rounds to 235 and gives 1175.
    return int(std::lround(mm * 10.0 / DiscLabel::Step)) * DiscLabel::Step;
}

QString discMm(int tenths)
{
    return QString::number(tenths / 10.0, 'f', 1);
}

std::optional<std::pair<int, int>> parseDiscPair(const QString &text)
{
    // A comma is never a decimal sign here: "117,5" reads as 1170 and 50.
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool okA = false;
    bool okB = false;
    const double a = parts[0].trimmed().toDouble(&okA);
    const double b = parts[1].trimmed().toDouble(&okB);
    // Beyond any paper: kept out before they are turned into integers.
    constexpr double Largest = 10000.0;
    if (!okA || !okB || !std::isfinite(a) || !std::isfinite(b) || std::abs(a) > Largest ||
        std::abs(b) > Largest)
        return std::nullopt;
    // Rounded to a tenth, not to the half-millimetre step: "118.3,22" gives 1183 and 220, and
    // discSizeFault refuses the 1183.
    return std::pair{int(std::lround(a * 10.0)), int(std::lround(b * 10.0))};
}
