#pragma once

#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;

// The run of lines a change touched, [first, end) in the new list; first is -1 when nothing
// changed, and the run is empty where lines were only taken out.
struct ChangedLines
{
    int first = -1;
    int end = -1;
};

// Makes the list hold exactly these lines, new ones made by `makeLine`. Only the run of lines
// where the two differ is touched, so a long list is not rebuilt for one appended or changed
// line.
ChangedLines setListLines(QListWidget *list, const QStringList &lines,
                          const std::function<QListWidgetItem *(const QString &)> &makeLine);
