#pragma once

#include "cover/DiscLabel.h"

#include <QString>
#include <QStringList>

// What the program remembers between runs, in the user's settings: the covers opened or saved
// last, and the folder each kind of file dialog was last used in.

namespace RecentCovers {

inline constexpr int Max = 10;

// Newest first.
QStringList list();
// Puts the cover first, once; the oldest past Max drop off.
void add(const QString &path);
void remove(const QString &path);
void clear();

} // namespace RecentCovers

namespace RememberedFolders {

enum class Kind { Covers, Pdf, Import, Pictures };

// The folder a dialog for this kind of file starts in: the one last used, while it is there,
// else the user's documents folder.
QString folder(Kind kind);
// A file or folder was chosen: its folder is the one to start in next time.
void remember(Kind kind, const QString &chosen);

} // namespace RememberedFolders

namespace LastDiscLabel {

// The disc label the user set last, for covers that have none of their own; the label
// sheets' label where none was set or what is kept cannot be printed.
DiscLabel get();
void set(const DiscLabel &label);

} // namespace LastDiscLabel
