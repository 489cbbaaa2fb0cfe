/*
 * Keeps two parallel lists of a cover in step: the lines' texts and what each line carries. The
 * second is either empty, meaning plain tracks throughout, or as long as the first. Changes fill
 * it out with spelledOut before they use a position in it; removing or moving a line and setting a
 * length end in settle, which empties it again when nothing but plain tracks is left. Reading goes
 * through lineInfo, which hides the difference.
 */
#include "cover/TrackLines.h"

#include "cover/CoverTexts.h"

#include <algorithm>

namespace {

// The information of every line, made to stand beside the lines, to change it.
QList<LineInfo> &spelledOut(Cover &cover)
{
    cover.lineInfo.resize(cover.lines.size());
    return cover.lineInfo;
}

// One for each line, or nothing while every line is a plain track.
void settle(Cover &cover)
{
    cover.lineInfo.resize(cover.lines.size());
    if (std::all_of(cover.lineInfo.cbegin(), cover.lineInfo.cend(),
                    [](const LineInfo &info) { return info == LineInfo{}; }))
        cover.lineInfo.clear();
}

} // namespace

LineInfo lineInfo(const Cover &cover, qsizetype index)
{
    return index >= 0 && index < cover.lineInfo.size() ? cover.lineInfo[index] : LineInfo{};
}

bool isHeading(const Cover &cover, qsizetype index)
{
    return lineInfo(cover, index).heading;
}

// The information goes in before the text, because spelledOut sizes its list by the lines. With
// three plain lines, a first length added at 3 makes three plain entries, then the fourth. With
// the text in first, the list would come out one too long.
void insertLine(Cover &cover, qsizetype at, const QString &text, const LineInfo &info)
{
    // A line added never leaves every line plain where one was not, so nothing is settled:
    // a long import stays linear.
    if (info != LineInfo{} || !cover.lineInfo.isEmpty())
        spelledOut(cover).insert(at, info);
    cover.lines.insert(at, text);
}

void appendLine(Cover &cover, const QString &text, const LineInfo &info)
{
    insertLine(cover, cover.lines.size(), text, info);
}

void removeLine(Cover &cover, qsizetype index)
{
    if (index < cover.lineInfo.size())
        cover.lineInfo.removeAt(index);
    cover.lines.removeAt(index);
    settle(cover);
}

void moveLine(Cover &cover, qsizetype from, qsizetype to)
{
    if (!cover.lineInfo.isEmpty())
        spelledOut(cover).move(from, to);
    cover.lines.move(from, to);
    settle(cover);
}

void clearLines(Cover &cover)
{
    cover.lines.clear();
    cover.lineInfo.clear();
}

void setLineLength(Cover &cover, qsizetype index, std::optional<int> lengthMs)
{
    if (isHeading(cover, index) || lineInfo(cover, index).lengthMs == lengthMs)
        return;
    spelledOut(cover)[index].lengthMs = lengthMs;
    settle(cover);
}

void insertHeading(Cover &cover, qsizetype at, const QString &text)
{
    insertLine(cover, at, text, LineInfo{std::nullopt, true});
}

void renumberLines(Cover &cover)
{
    int number = 0;
    for (qsizetype i = 0; i < cover.lines.size(); ++i) {
        if (isHeading(cover, i)) {
            number = 0;
            continue;
        }
        // Each line that is no heading uses up a number, just as nextTrackNumber counts them: in
        // "1. A", "Interlude", "2. B" the last becomes "3. B".
        cover.lines[i] = renumberedLine(cover.lines[i], ++number);
    }
}

int nextTrackNumber(const Cover &cover)
{
    // With five lines and a heading at index 2, i stops at 3 and the next number is 5 - 3 + 1 = 3.
    // Right after a heading, or in an empty cover, it is 1.
    qsizetype i = cover.lines.size();
    while (i > 0 && !isHeading(cover, i - 1))
        --i;
    return int(cover.lines.size() - i) + 1;
}

QString discHeading(int disc, const QString &subtitle)
{
    const QString heading = QStringLiteral("Disc %1").arg(disc);
    return subtitle.isEmpty() ? heading : heading + QStringLiteral(": ") + subtitle;
}

bool hasLengths(const Cover &cover)
{
    for (qsizetype i = 0; i < cover.lines.size(); ++i)
        if (lineInfo(cover, i).lengthMs)
            return true;
    return false;
}

bool hasHeadings(const Cover &cover)
{
    for (qsizetype i = 0; i < cover.lines.size(); ++i)
        if (isHeading(cover, i))
            return true;
    return false;
}

std::optional<qint64> totalLength(const Cover &cover)
{
    qint64 total = 0;
    bool tracks = false;
    for (qsizetype i = 0; i < cover.lines.size(); ++i) {
        const LineInfo info = lineInfo(cover, i);
        if (info.heading)
            continue;
        // One track without a length leaves no total, while a length of 0 counts as given.
        if (!info.lengthMs)
            return std::nullopt;
        total += *info.lengthMs;
        tracks = true;
    }
    return tracks ? std::optional(total) : std::nullopt;
}
