#pragma once

#include "page/PrinterAdjustment.h"

#include <QString>

class QSettings;

// Each printer's adjustment, kept in the user's settings under its print queue's name.

// None when nothing is kept for the queue. A kept value that is not a number or out of its
// range is reported, naming the printer, rather than printed with.
PrinterAdjustment storedAdjustment(const QString &queue);
// The same from a settings file of any kind.
PrinterAdjustment adjustmentIn(QSettings &store, const QString &queue);
// Keeps the adjustment for the queue; keeping none forgets it.
void storeAdjustment(const QString &queue, const PrinterAdjustment &adjustment);
