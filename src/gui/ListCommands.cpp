/*
 * Brings a list widget's lines to the given texts by setting aside the equal lines at both ends
 * and editing only the stretch between.
 */
#include "gui/ListCommands.h"

#include <QListWidget>

#include <algorithm>

ChangedLines setListLines(QListWidget *list, const QStringList &lines,
                          const std::function<QListWidgetItem *(const QString &)> &makeLine)
{
    const int have = list->count();
    const int want = int(lines.size());
    int head = 0;
    while (head < have && head < want && list->item(head)->text() == lines[head])
        ++head;
    int tail = 0;
    // The limits leave out what head has counted, so repeated lines count once: from "a, a" to "a,
    // a, a", head is 2 and tail 0.
    while (tail < have - head && tail < want - head &&
           list->item(have - 1 - tail)->text() == lines[want - 1 - tail])
        ++tail;
    if (head == have && head == want)
        return {};

    // Lines [head, have - tail) become lines [head, want - tail).
    const int oldEnd = have - tail;
    const int newEnd = want - tail;
    const int common = std::min(oldEnd, newEnd);
    for (int i = head; i < common; ++i)
        list->item(i)->setText(lines[i]);
    // Goes backwards so the indexes still to come stay valid; takeItem() hands the item over,
    // hence the delete.
    for (int i = oldEnd - 1; i >= common; --i)
        delete list->takeItem(i);
    for (int i = common; i < newEnd; ++i)
        list->insertItem(i, makeLine(lines[i]));
    return {head, newEnd};
}
