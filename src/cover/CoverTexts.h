#pragma once

#include "base/Errors.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

// The texts a cover is drawn and printed with, made in one place.

// What the editor's artist and title fields hold until the user types there.
inline const QString InitialArtist = QStringLiteral("<Type in name of the artist here>");
inline const QString InitialTitle = QStringLiteral("<Type in title here>");

// A track line as the numbered append makes it: "3. Text".
inline QString numberedLine(int number, const QString &text)
{
    return QString::number(number) + QStringLiteral(". ") + text;
}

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

// The track line at a list position; a position outside the list is an index error, as it
// is for the list control the lines live in.
inline const QString &trackLine(const QStringList &tracks, int index)
{
    if (index < 0 || index >= tracks.size())
        throw ListIndexError(index);
    return tracks.at(index);
}

// The first `count` lines, read by position as the drawing reads them: a list shorter than that
// is an index error.
inline QStringList tracksByPosition(const QStringList &lines, int count)
{
    QStringList tracks;
    tracks.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        tracks << trackLine(lines, i);
    return tracks;
}

// The front card's first line: the artist and ": ".
inline QString artistLine(const QString &artist)
{
    return artist + QStringLiteral(": ");
}

// The spines' text, and the name of a sheet's document: "Artist: Title".
inline QString spineText(const QString &artist, const QString &title)
{
    return artistLine(artist) + title;
}
