/*
 * Sizes a track list and splits it into columns, in integer arithmetic over what the canvas
 * measures.
 */
#include "layout/TrackBlock.h"

#include "cover/CoverTexts.h"

#include <algorithm>
#include <limits>

int blockHeight(Canvas &canvas, const QStringList &tracks, int count)
{
    // The first line's height stands for all; multiplying in 64 bits and capping keeps a large
    // count from overflowing int.
    const qint64 height = qint64(canvas.textHeight(lineAt(tracks, 0))) * count;
    return int(std::min<qint64>(height, std::numeric_limits<int>::max()));
}

int leastBlockHeight(Canvas &canvas, int count)
{
    const qint64 height = qint64(canvas.leastTextHeight()) * count;
    return int(std::min<qint64>(height, std::numeric_limits<int>::max()));
}

WidestLine widestLine(const std::vector<int> &widths, const QStringList &tracks)
{
    WidestLine widest;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] > widest.width) {
            widest.width = widths[i];
            widest.line = lineAt(tracks, int(i));
        }
    }
    return widest;
}

Columns columnsOver(int bandWidth, int gap, int count, int tracks)
{
    Columns columns;
    columns.count = std::max(1, count);
    // Rounds up: 50 tracks in 3 columns give 52 / 3 = 17 rows. At least 1, since Columns divides
    // by rows.
    columns.rows = std::max(1, (tracks + columns.count - 1) / columns.count);
    columns.width = (bandWidth - (columns.count - 1) * gap) / columns.count;
    columns.pitch = columns.width + gap;
    return columns;
}
