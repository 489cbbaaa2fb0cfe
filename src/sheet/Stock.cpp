/*
 * Works out from a sheet's labels and layouts where each copy lies and how large its box is, and
 * puts paper and contents into words. The box methods give a rectangle's own size, and for a disc
 * its cut size or else its diameter, so a place and a box together describe a label of either
 * shape.
 */
#include "sheet/Stock.h"

Length StockLabel::boxWidth() const
{
    if (shape == LabelShape::Rectangle)
        return width;
    // Without a cut width the box spans the diameter: radius 58.5 mm gives 117 mm. Width and
    // height fall back separately.
    return cutWidth.value_or(radius * 2);
}

Length StockLabel::boxHeight() const
{
    if (shape == LabelShape::Rectangle)
        return height;
    return cutHeight.value_or(radius * 2);
}

std::vector<LabelPlace> Stock::places() const
{
    std::vector<LabelPlace> places;
    // With x0 10, dx 60 and nx 2, the columns start at 10 and 70 mm.
    for (int index = 0; index < int(labels.size()); ++index)
        for (const StockLayout &layout : labels[index].layouts)
            for (int row = 0; row < layout.ny; ++row)
                for (int column = 0; column < layout.nx; ++column)
                    places.push_back(
                        {index, layout.x0 + layout.dx * column, layout.y0 + layout.dy * row});
    return places;
}

QString paperText(const Paper &paper)
{
    if (!paper.name.isEmpty())
        return paper.name;
    return QStringLiteral("%1 × %2 mm").arg(mmText(paper.width), mmText(paper.height));
}

QString labelsText(const Stock &stock)
{
    QStringList kinds;
    for (const StockLabel &label : stock.labels) {
        qint64 count = 0;
        // Multiplied in 64 bits, since the product of two ints could overflow an int.
        for (const StockLayout &layout : label.layouts)
            count += qint64(layout.nx) * layout.ny;
        if (label.shape == LabelShape::Disc) {
            QString text = QStringLiteral("%1 %2 %3 / %4 mm")
                               .arg(count)
                               .arg(count == 1 ? QStringLiteral("disc") : QStringLiteral("discs"))
                               .arg(mmText(label.radius * 2), mmText(label.hole * 2));
            if (!label.isRound())
                text += QStringLiteral(" cut to %1 × %2 mm")
                            .arg(mmText(label.boxWidth()), mmText(label.boxHeight()));
            kinds << text;
        } else {
            kinds << QStringLiteral("%1 %2 %3 × %4 mm")
                         .arg(count)
                         .arg(count == 1 ? QStringLiteral("label") : QStringLiteral("labels"))
                         .arg(mmText(label.width), mmText(label.height));
        }
    }
    return kinds.join(QStringLiteral(", "));
}
