/*
 * Takes the printer and the sheet's texts and returns without using them.
 */
#include "CoverSheet.h"

void printCoverSheet(Printer &, const QStringList &, const QString &, const QString &, bool)
{
}
