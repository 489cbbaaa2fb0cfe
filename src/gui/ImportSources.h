#pragma once

#include <QByteArray>
#include <QStringList>

// Files and folders to add tracks from, and the encoding their text is read in: empty for the
// one the text shows.
struct ImportSources
{
    QStringList paths;
    QByteArray encoding;

    bool isEmpty() const { return paths.isEmpty(); }
};
