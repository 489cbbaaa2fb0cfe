#pragma once

#include "canvas/Canvas.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the preview and the printed sheet measure alike.

// The face of the spine texts, whatever face the cards have.
inline const QString SpineFace = QStringLiteral("arial");

// The height of the whole track list: one line's height times the count, in the canvas's units.
int blockHeight(Canvas &canvas, const QStringList &tracks, int count);

struct WidestLine
{
    int width = 0;
    QString line;
};

// The widest of the measured lines: only a width strictly greater than the best so far wins,
// so of equal widths the first does, and entries of 0 never do.
WidestLine widestLine(const std::vector<int> &widths, const QStringList &tracks);
