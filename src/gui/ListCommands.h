#pragma once

#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;

// Makes the list hold exactly these lines, new ones made by `makeLine`. Only the run of lines
// where the two differ is touched, so a long list is not rebuilt for one appended or changed
// line. Returns the first position that changed, or -1 when nothing did.
int setListLines(QListWidget *list, const QStringList &lines,
                 const std::function<QListWidgetItem *(const QString &)> &makeLine);
