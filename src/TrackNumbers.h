#pragma once

#include <QRegularExpression>
#include <QString>

// A line that begins with a number and ". ", as the numbered append writes it, takes the new
// number; any other line, as the user wrote it, keeps its text.
inline QString renumberedLine(const QString &line, int number)
{
    static const QRegularExpression numbered(QStringLiteral(R"(^\d+\. )"));
    const QRegularExpressionMatch match = numbered.match(line);
    if (!match.hasMatch())
        return line;
    return QString::number(number) + line.mid(match.capturedLength() - 2);
}
