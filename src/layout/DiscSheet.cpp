/*
 * Turns a disc label's place on the paper into page units, checks that it can be printed there,
 * and prints it. The check and the printing derive the ring from the same helpers, so what is
 * checked is what is drawn. Printing first settles the centre, then refuses a faulty label before
 * anything is drawn, and only then fits and draws the texts.
 */
#include "layout/DiscSheet.h"

#include "base/Errors.h"
#include "layout/DiscDrawing.h"
#include "layout/OnePage.h"
#include "layout/TrackBlock.h"
#include "page/PaperRoom.h"

#include <QMarginsF>
#include <QRectF>
#include <cmath>

namespace {

// The ring's square in page units, where the printable area's corner lies as the paper has it.
Canvas::Box ringBox(const DiscPiece &piece)
{
    // Rounded up, so that an odd diameter such as 1181 gets a half of 591 and the box still covers
    // the ring.
    const int half = (piece.outer + 1) / 2;
    return {piece.centreX - half, piece.centreY + half, piece.centreX + half, piece.centreY - half};
}

DiscPiece pieceOn(const DiscLabel &label, const QPageLayout &paper)
{
    // Millimetres, because the piece's offsets are multiplied by 10: a centre at 1050 with a left
    // margin of 5 mm lands at 1000.
    const QMarginsF margins = paper.margins(QPageLayout::Millimeter);
    return Disc::sheetPiece(label, margins.left(), margins.top());
}

} // namespace

std::optional<QString> discLabelFault(const DiscLabel &label, const QPageLayout &paper,
                                      const PrinterAdjustment &adjustment)
{
    if (std::optional<QString> fault = discSizeFault(label.outer, label.inner))
        return fault;
    // Only whether there is a fault counts here; its text gives way to the message below.
    if (!roomFault(ringBox(pieceOn(label, paper)), paper, adjustment))
        return std::nullopt;
    const QRectF area = paper.paintRect(QPageLayout::Millimeter);
    return QStringLiteral("A disc %1 mm across centred %2 mm from the left edge and %3 mm from "
                          "the top edge reaches off what %4 paper leaves for printing "
                          "(%5 to %6 mm across, %7 to %8 mm down).")
        .arg(discMm(label.outer), discMm(label.centreX), discMm(label.centreY),
             paperName(paper.pageSize()), formatMm(area.left()), formatMm(area.right()),
             formatMm(area.top()), formatMm(area.bottom()));
}

DiscLabel discLabelFor(const DiscLabel &label, const PrinterAdjustment &adjustment)
{
    DiscLabel placed = label;
    if (adjustment.hasDiscCentre()) {
        // The adjustment holds millimetres. Rounding keeps 59.96 mm at 600 units where plain
        // truncation would give 599.
        placed.centreX = int(std::lround(adjustment.discCentreX * 10));
        placed.centreY = int(std::lround(adjustment.discCentreY * 10));
    }
    return placed;
}

void printDiscLabel(Printer &printer, const Cover &cover, const DiscLabel &given,
                    DiscCentreFrom centre)
{
    printOnePage(printer, [&](Canvas &page) {
        // The printer's adjustment is known once its document is open.
        const DiscLabel label =
            centre == DiscCentreFrom::Printer ? discLabelFor(given, printer.adjustment()) : given;
        // Checked after the centre is settled, since the printer's own centre may move the ring
        // off the printable area.
        if (const std::optional<QString> fault =
                discLabelFault(label, printer.paper(), printer.adjustment()))
            throw PrinterError(*fault);
        const DiscPiece piece = pieceOn(label, printer.paper());
        // The face is the cards': the chosen one, else "arial".
        page.font().setName(cardsFace(cover.fontName));
        printer.setPageUnits(ringBox(piece));
        const DiscFit fit = fitDiscLabel(page, piece, cover, label.tracks);
        drawDiscLabel(page, piece, cover, fit);
    });
}
