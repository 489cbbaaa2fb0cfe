#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <optional>

// A track's length as people write it: "3:45", "03:45", "1:02:03". Lengths are kept in
// milliseconds, as cue sheets' frames and audio files give them, and shown in whole seconds.
namespace TrackTime {

// Under 100 hours: a length fits an int, and the sum of any list a qint64.
inline constexpr int MaxMs = 100 * 3600 * 1000 - 1;

// A written time, minutes of up to three digits or hours before them, seconds always two digits.
inline const QString Pattern = QStringLiteral(R"((?:\d{1,2}:[0-5]\d:[0-5]\d|\d{1,3}:[0-5]\d))");

// Rounded to the nearest second: "m:ss", or "h:mm:ss" from an hour on.
inline QString text(qint64 ms)
{
    const qint64 seconds = (std::max<qint64>(ms, 0) + 500) / 1000;
    const QChar zero(u'0');
    const qint64 hours = seconds / 3600;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(seconds / 60 % 60, 2, 10, zero)
            .arg(seconds % 60, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, zero);
}

// The milliseconds a written time stands for; none for any other text.
inline std::optional<int> parse(QStringView text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(Pattern));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    qint64 seconds = 0;
    for (const QStringView part : text.split(u':'))
        seconds = seconds * 60 + part.toInt();
    return int(seconds * 1000);
}

} // namespace TrackTime
