#pragma once

#include "canvas/Canvas.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the preview and the printed sheet measure alike.

// The face of the spine texts, whatever face the cards have.
inline const QString SpineFace = QStringLiteral("arial");
// The face of the track list and the front card: the chosen one, else the spines'.
inline QString cardsFace(const QString &chosen)
{
    return chosen.isEmpty() ? SpineFace : chosen;
}

// The height of the whole track list: one line's height times the count, in the canvas's units.
// Set in columns, the count is the lines of the longest column.
int blockHeight(Canvas &canvas, const QStringList &tracks, int count);
// What blockHeight() cannot go under at the current font (Canvas::leastTextHeight).
int leastBlockHeight(Canvas &canvas, int count);

// Up to this many tracks the list is set in one column, as it always was.
inline constexpr int SingleColumnTracks = 41;
inline constexpr int MaxTrackColumns = 3;

// The columns a track list is set in on a card: filled top to bottom, then left to right.
struct Columns
{
    int count = 1;
    int rows = 0;  // lines in a full column
    int width = 0; // every line stays under it
    int pitch = 0; // from one column's left edge to the next one's

    int column(int line) const { return line / rows; }
    int row(int line) const { return line % rows; }
};

// `count` columns of equal width over a band of the card, `gap` apart.
Columns columnsOver(int bandWidth, int gap, int count, int tracks);

struct WidestLine
{
    int width = 0;
    QString line;
};

// The widest of the measured lines: only a width strictly greater than the best so far wins,
// so of equal widths the first does, and entries of 0 never do.
WidestLine widestLine(const std::vector<int> &widths, const QStringList &tracks);
