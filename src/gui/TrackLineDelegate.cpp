/*
 * Shows a track's length at the right edge of its list row. showLineInfo puts the length, a
 * heading's bold font and the accessible text on the item as role data; paint later reads the
 * length from the index, and the style draws the rest. A row without a length gets the stock
 * painting.
 */
#include "gui/TrackLineDelegate.h"

#include "base/TrackTime.h"
#include "cover/TrackLines.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPainter>

namespace {

// Pixels between a line's text and its length.
constexpr int LengthGap = 6;

void setIfChanged(QListWidgetItem *row, int role, const QVariant &value)
{
    if (row->data(role) != value)
        row->setData(role, value);
}

} // namespace

void TrackLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QString length = index.data(LengthRole).toString();
    if (length.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect lengthRect = item.rect.adjusted(0, 0, -margin, 0);
    // With a row 200 pixels wide, a margin of 3 and a length 30 wide, the text keeps 200 - 30 - 6
    // - 6 = 158.
    const int lengthWidth = item.fontMetrics.horizontalAdvance(length);
    // The text ends short of the length, shortened with an ellipsis where it is too long.
    item.text = item.fontMetrics.elidedText(
        item.text, Qt::ElideRight, item.rect.width() - lengthWidth - LengthGap - 2 * margin);
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // The view paints its rows with one painter, so the pen and font set below must not carry over
    // to the next row.
    painter->save();
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(item.font);
    painter->drawText(lengthRect, Qt::AlignRight | Qt::AlignVCenter, length);
    painter->restore();
}

void showLineInfo(QListWidgetItem *row, const Cover &cover, qsizetype index)
{
    const LineInfo info = lineInfo(cover, index);
    // An invalid variant clears the role, so a row whose line lost its length goes back to the
    // stock painting.
    setIfChanged(row, TrackLineDelegate::LengthRole,
                 info.lengthMs ? QVariant(TrackTime::text(*info.lengthMs)) : QVariant());
    QVariant font;
    if (info.heading) {
        // A row not yet in a list has no list font to start from.
        QFont bold = row->listWidget() ? row->listWidget()->font() : QFont();
        bold.setBold(true);
        font = bold;
    }
    setIfChanged(row, Qt::FontRole, font);
    // A screen reader reads the length with the line.
    setIfChanged(row, Qt::AccessibleTextRole,
                 info.lengthMs ? QVariant(row->text() + QStringLiteral(", ") +
                                          TrackTime::text(*info.lengthMs))
                               : QVariant());
}
