#pragma once

#include "canvas/Printer.h"
#include "cover/Cover.h"

#include <QStringList>

// Prints the whole cover on one page at physical size: the back card with the track list
// between its spines, and the front card below. The cover's swapSpines turns each spine's text
// the other way, for printers that get it wrong.
void printCoverSheet(Printer &printer, const Cover &cover);

// An em this high on paper, in 0.1 mm, is read without effort: 7 points as print measures them.
// A list of more than 41 tracks that would end smaller in one column is set in columns.
inline constexpr int ReadableEm = 25;

// How many columns the back card's track lines are set in, in the preview and on every printer
// alike: one up to 41 tracks, or where one column fits the printed card at a readable size;
// else the count, up to three, at which the lines fit the printed card largest. It is decided
// from the face's design, not from any one device's measures.
int trackColumnCount(const QStringList &tracks, const QString &face);

// What a picture is called in an error while the cover is drawn.
inline const QString FrontPictureName = QStringLiteral("front picture");
