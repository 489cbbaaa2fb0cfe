/*
 * Reads the length texts of the template data and writes lengths as short millimetre figures, both
 * in the C locale.
 */
#include "sheet/Length.h"

#include <QLocale>
#include <cmath>

std::optional<Length> parseLength(QStringView text)
{
    text = text.trimmed();
    qsizetype end = text.size();
    // "58.5 mm" splits into "58.5 " and "mm"; the number is trimmed again for the space between.
    while (end > 0 && text[end - 1].isLetter())
        --end;
    const QStringView unit = text.sliced(end);
    bool ok = false;
    // The C locale's number, whatever the user's: the data writes "58.5", never "58,5".
    const double number = QLocale::c().toDouble(text.first(end).trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    if (unit.isEmpty() || unit == u"pt")
        return Length::pt(number);
    if (unit == u"mm")
        return Length::mm(number);
    if (unit == u"cm")
        return Length::mm(number * 10);
    if (unit == u"in")
        return Length::in(number);
    if (unit == u"pc")
        return Length::pt(number * 12);
    return std::nullopt;
}

QString mmText(Length length)
{
    // Rounding comes first, so 117.04 becomes 1170 tenths and prints "117", not "117.0".
    const double tenths = std::round(length.mm() * 10);
    return QLocale::c().toString(tenths / 10, 'f', std::fmod(tenths, 10) == 0 ? 0 : 1);
}
