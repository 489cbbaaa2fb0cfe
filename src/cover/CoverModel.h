#pragma once

#include "cover/Cover.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <functional>

class QUndoStack;

// The one owner of the cover being made: everything a sheet is made from, as one value. Every
// change a user makes goes through here as one step of undo, and every change of the value is
// told by changed(); the windows, the document and its kept copy are views of it.
class CoverModel : public QObject
{
    Q_OBJECT

public:
    // The parts of a cover a change touched, for views that show only some of them.
    enum Part {
        Lines = 0x1,
        Artist = 0x2,
        Title = 0x4,
        Face = 0x8,
        Alignment = 0x10,
        Spines = 0x20,
        Picture = 0x40,
        ShownLengths = 0x80, // whether the back card shows the tracks' lengths
        Disc = 0x8000,       // the disc label's own settings
        Case = 0x100,        // the case the cover is for, and its crop marks
    };
    Q_DECLARE_FLAGS(Parts, Part)
    static Parts partsChanged(const Cover &before, const Cover &after);

    // The cover a run starts with: no lines, the fields' first texts.
    static Cover blank();

    // Starts with the blank cover.
    explicit CoverModel(QObject *parent = nullptr);

    const Cover &cover() const { return m_cover; }
    QUndoStack *undoStack() const { return m_undo; }

    // Makes `change` to the cover as one step of undo named `text`; a change that leaves the
    // cover as it was is no step. Returns whether the cover changed.
    bool edit(const QString &text, const std::function<void(Cover &)> &change);
    // Puts a whole cover in place, as one step.
    bool replace(const QString &text, const Cover &cover);
    // Puts a whole cover in place with a history of its own: no step leads back behind it, so
    // no undo can leave a file's name on a cover that file does not hold.
    void restart(const Cover &cover);

    // The artist or the title as the user types it: the cover follows every key, and the step
    // of undo is made once the field is left (commitTyping), or before any other step.
    void type(QString Cover::*field, const QString &text);
    void commitTyping();

    // The whole cover a step back or forward, typing not yet made a step first.
    void undo();
    void redo();

signals:
    void changed(CoverModel::Parts parts);

private:
    friend class CoverStep;
    // Puts the cover in place and tells the views; no step of undo.
    void put(const Cover &cover);
    void push(const QString &text, const Cover &before, const Cover &after);

    Cover m_cover;
    // The cover as the last step left it: typing since is not a step yet.
    Cover m_stepped;
    QUndoStack *m_undo;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CoverModel::Parts)
