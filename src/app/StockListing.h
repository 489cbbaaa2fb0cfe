#pragma once

#include "sheet/StockList.h"

#include <QString>

// --list-stock: one line per stock on offer, its name first, then the paper, what it holds and
// their sizes, and the description, split by tabs.
QString stockListingLine(const Stock &stock);
// Writes the list on standard output, and one line on standard error for each template refused.
int listStock(const StockList &list = StockList());
