#pragma once

#include "canvas/Canvas.h"
#include "page/PrinterAdjustment.h"

#include <QPageLayout>
#include <QString>
#include <optional>

// Refuses, before anything is drawn, a page whose box `used` (page units of 0.1 mm from the
// printable area's top-left corner, y upward), moved and scaled by the adjustment, does not
// lie inside the printable area of the paper: the message names the paper and the size the
// page needs, in whole millimetres.
void requireRoom(const Canvas::Box &used, const QPageLayout &paper,
                 const PrinterAdjustment &adjustment);
// The same message, or nothing where the paper holds the page.
std::optional<QString> roomFault(const Canvas::Box &used, const QPageLayout &paper,
                                 const PrinterAdjustment &adjustment);

// The paper as it holds the box: laid across where the box is wider than tall and fits only
// that way, else as it is. roomFault measures a box wider than tall across such paper, and
// says what would hold it where nothing does.
QPageLayout paperToHold(const Canvas::Box &used, const QPageLayout &paper,
                        const PrinterAdjustment &adjustment);

// A paper as people name it ("A4", "Letter"), else its size.
QString paperName(const QPageSize &size);
