#pragma once

#include "sheet/Length.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A sheet of label stock as a maker sells it: its paper and the labels cut into it, read from a
// template file in the gLabels format.

struct Paper
{
    QString name; // "A4", "US-Letter"; empty for a size of its own
    Length width;
    Length height;

    bool operator==(const Paper &) const = default;
};

// nx × ny labels, the first one's box at (x0, y0) from the paper's top-left corner, each next
// one dx across or dy down from the one before.
struct StockLayout
{
    int nx = 1;
    int ny = 1;
    Length x0;
    Length y0;
    Length dx;
    Length dy;

    bool operator==(const StockLayout &) const = default;
};

// A fold, from one point to another of the label's box.
struct StockFold
{
    Length x1;
    Length y1;
    Length x2;
    Length y2;

    bool operator==(const StockFold &) const = default;
};

// Any other markup the template draws on a label (its margin, a circle, a rectangle), kept as
// the template gives it: the element's name and its lengths, in the order written.
struct Markup
{
    QString element; // "Markup-margin", "Markup-circle", "Markup-rect"
    std::vector<std::pair<QString, Length>> lengths;

    bool operator==(const Markup &) const = default;
};

enum class LabelShape { Disc, Rectangle };

// One kind of label on the sheet, and where its copies lie.
struct StockLabel
{
    LabelShape shape = LabelShape::Rectangle;
    // A disc: its outer radius, the hole's radius, the waste around it; a business-card disc
    // is cut to a width and height as well.
    Length radius;
    Length hole;
    std::optional<Length> cutWidth;
    std::optional<Length> cutHeight;
    // A rectangle: its size and the radius of its corners.
    Length width;
    Length height;
    Length round;
    Length waste;
    std::vector<StockLayout> layouts;
    std::vector<StockFold> folds;
    std::vector<Markup> markups;

    // The box the label lies in, which the layouts place.
    Length boxWidth() const;
    Length boxHeight() const;
    // A disc that is not cut to a card: round all the way.
    bool isRound() const { return shape == LabelShape::Disc && !cutWidth && !cutHeight; }

    bool operator==(const StockLabel &) const = default;
};

// Where one label lies on the paper: its kind and the top-left corner of its box.
struct LabelPlace
{
    int label = 0; // index into Stock::labels
    Length x;
    Length y;
};

struct Stock
{
    QString brand;
    QString part;
    QString description;
    Paper paper;
    std::vector<StockLabel> labels;
    QStringList categories; // "media", "round-label", ...
    // The other names the same sheet is sold under, as "BRAND PART".
    QStringList aliases;
    // The template file it was read from; and when it took the place of a stock of the same
    // name read earlier with other measures, that one's file.
    QString file;
    QString replaced;

    // "BRAND PART", as the data gives it.
    QString name() const { return brand + QLatin1Char(' ') + part; }
    // Every label on the sheet, in the order of the labels and their layouts, row by row.
    std::vector<LabelPlace> places() const;
    // The same sheet: paper and labels alike.
    bool sameSheet(const Stock &other) const
    {
        return paper == other.paper && labels == other.labels;
    }
};

// The paper as a person names it: "A4", "US-Letter", else "135 × 295 mm".
QString paperText(const Paper &paper);
// What the sheet holds and their sizes: "2 discs 117 / 41 mm", "1 label 155 × 125 mm".
QString labelsText(const Stock &stock);
