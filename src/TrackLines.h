#pragma once

#include "canvas/Errors.h"

#include <QStringList>

// The track line at a list position; a position outside the list is an index error, as it
// is for the list control the lines live in.
inline const QString &trackLine(const QStringList &tracks, int index)
{
    if (index < 0 || index >= tracks.size())
        throw ListIndexError(index);
    return tracks.at(index);
}
