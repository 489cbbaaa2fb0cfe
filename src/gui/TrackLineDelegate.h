#pragma once

#include <QStyledItemDelegate>

class QListWidgetItem;
struct Cover;

// The editor's rows: each line's text, and its length right-aligned beside it; a heading's row
// in bold.
class TrackLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The length a row shows, as text; none for a line without one.
    static constexpr int LengthRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// Puts what the line at `index` of the cover carries on its row. Only what differs is set, so a
// long list is not redrawn for every change.
void showLineInfo(QListWidgetItem *row, const Cover &cover, qsizetype index);
