#pragma once

#include "cover/Cover.h"
#include "cover/DiscLabel.h"
#include "page/Printer.h"

#include <QPageLayout>
#include <optional>

// Prints the disc's label alone on one page at physical size, its centre where the label puts
// it on the paper: the front picture over the ring, else the artist and title above the hole
// and, where the label asks for them, the tracks below. A label that cannot be printed on this
// paper is refused with one message before anything is drawn. The centre is the printer's own
// where its adjustment keeps one, unless the label's is asked for.
enum class DiscCentreFrom { Printer, Label };
void printDiscLabel(Printer &printer, const Cover &cover, const DiscLabel &label,
                    DiscCentreFrom centre = DiscCentreFrom::Printer);

// What keeps the label from being printed on this paper with this adjustment, in one sentence:
// diameters out of their range, or a ring that reaches off what the paper leaves for printing.
std::optional<QString> discLabelFault(const DiscLabel &label, const QPageLayout &paper,
                                      const PrinterAdjustment &adjustment);

// The label as this printer places it: at the printer's own disc centre, where it keeps one.
DiscLabel discLabelFor(const DiscLabel &label, const PrinterAdjustment &adjustment);

// The label a cover prints with: its own, else the one given.
inline DiscLabel discLabelOf(const Cover &cover, const DiscLabel &otherwise = {})
{
    return cover.disc.value_or(otherwise);
}
