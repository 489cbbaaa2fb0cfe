#pragma once

#include <QStringList>
#include <QUndoCommand>
#include <functional>

class QListWidget;
class QListWidgetItem;

// Makes the list hold exactly these lines, new ones made by `makeLine`. Only the run of lines
// where the two differ is touched, so a long list is not rebuilt for one appended or changed
// line. Returns the first position that changed, or -1 when nothing did.
int setListLines(QListWidget *list, const QStringList &lines,
                 const std::function<QListWidgetItem *(const QString &)> &makeLine);

// One change of the track list as one step of undo: the whole lines before and after it.
// Whole lines, numbers and all, so undoing a removal or a move brings back the numbering
// that was there; the list's count (and so TrackCount) follows the lines.
class ListChange : public QUndoCommand
{
public:
    // The change has been made already; `put` puts a list of lines in place.
    ListChange(const QString &text, QStringList before, QStringList after,
               std::function<void(const QStringList &)> put);

    void undo() override;
    void redo() override;

private:
    QStringList m_before;
    QStringList m_after;
    std::function<void(const QStringList &)> m_put;
    bool m_done = true;
};
