#pragma once

#include "base/Errors.h"

#include <QString>
#include <QStringList>
#include <QStringView>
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

// The length of the number and ". " a numbered line begins with, 0 for any other line. Only
// the digits 0 to 9, as the numbered append writes them. Every fit measures every line through
// this, so it reads the characters itself rather than through a regular expression.
inline qsizetype numberLength(const QString &line)
{
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9')
        ++digits;
    if (digits == 0 || !QStringView(line).sliced(digits).startsWith(u". "))
        return 0;
    return digits + 2;
}

// A line that begins with a number and ". ", as the numbered append writes it, takes the new
// number; any other line, as the user wrote it, keeps its text.
inline QString renumberedLine(const QString &line, int number)
{
    const qsizetype length = numberLength(line);
    if (length == 0)
        return line;
    return QString::number(number) + line.mid(length - 2);
}

// Right-to-left text among left-to-right lines. Texts without it are drawn exactly as they
// stand, so nothing about them changes; the marks added to the others are invisible and have
// no width.
namespace Bidi {

inline constexpr QChar FirstStrongIsolate = u'\u2068';
inline constexpr QChar PopIsolate = u'\u2069';
inline constexpr QChar RightToLeftMark = u'\u200F';

// The direction of the first letter that has one: right to left, left to right, or neither.
enum class Direction { None, LeftToRight, RightToLeft };
inline Direction firstStrong(QStringView text)
{
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::direction(c)) {
        case QChar::DirL:
        case QChar::DirLRE:
        case QChar::DirLRO:
            return Direction::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
            return Direction::RightToLeft;
        default:
            break;
        }
    }
    return Direction::None;
}

inline bool hasRightToLeft(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Below Hebrew, nothing runs right to left.
        if (text[i].unicode() < 0x0590)
            continue;
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The text set apart from what is around it, in the direction of its own first letter, when
// it holds right-to-left text: neither moves the other.
inline QString isolated(const QString &text)
{
    if (!hasRightToLeft(text))
        return text;
    return FirstStrongIsolate + text + PopIsolate;
}

// Two parts and what stands between them, each part isolated, the whole in the direction of
// its first letter.
inline QString joined(const QString &first, const QString &separator, const QString &second)
{
    if (!hasRightToLeft(first) && !hasRightToLeft(second))
        return first + separator + second;
    Direction direction = firstStrong(first);
    if (direction == Direction::None)
        direction = firstStrong(second);
    const QString text = isolated(first) + separator + isolated(second);
    return direction == Direction::RightToLeft ? RightToLeftMark + text : text;
}

} // namespace Bidi

// The line at a list position; a position outside the list is an index error, as it is for
// the list control the lines live in.
inline const QString &lineAt(const QStringList &lines, int index)
{
    if (index < 0 || index >= lines.size())
        throw ListIndexError(index);
    return lines.at(index);
}

// A track line as it is drawn and measured. A numbered line keeps its number on the left,
// where every other line has its own, and its title, where it holds right-to-left text, reads
// in its own direction after it.
inline QString drawnLine(const QString &line)
{
    const qsizetype number = numberLength(line);
    if (number == 0 || !Bidi::hasRightToLeft(line))
        return line;
    return line.left(number) + Bidi::isolated(line.mid(number));
}

// The track line at a list position as it is drawn and measured.
inline QString trackLine(const QStringList &tracks, int index)
{
    return drawnLine(lineAt(tracks, index));
}

// The first `count` lines, read by position as the drawing reads them: a list shorter than that
// is an index error.
inline QStringList tracksByPosition(const QStringList &lines, int count)
{
    QStringList tracks;
    tracks.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        tracks << lineAt(lines, i);
    return tracks;
}

// The front card's first line: the artist and ": ", in the artist's direction.
inline QString artistLine(const QString &artist)
{
    return Bidi::joined(artist, QStringLiteral(": "), QString());
}

// The spines' text, and the name of a sheet's document: "Artist: Title".
inline QString spineText(const QString &artist, const QString &title)
{
    return artist + QStringLiteral(": ") + title;
}

// The spines' text as it is drawn: in the direction of the artist, each part in its own.
inline QString spineLine(const QString &artist, const QString &title)
{
    return Bidi::joined(artist, QStringLiteral(": "), title);
}
