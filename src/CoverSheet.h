#pragma once

#include "canvas/Printer.h"

#include <QStringList>

// Prints the whole cover on one page at physical size: the back card with the track list
// between its spines, and the front card below. The artist and title are taken from the
// editor's fields as they stand; swapTurns turns each spine's text the other way, for
// printers that get it wrong.
void printCoverSheet(Printer &printer, const QStringList &tracks, const QString &artistField,
                     const QString &titleField, bool swapTurns);

// The name a sheet's document takes where it has one (a PDF, a chosen printer): the spine
// text, "Artist: Title".
QString coverDocName(const QString &artistField, const QString &titleField);
