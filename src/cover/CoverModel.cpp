#include "cover/CoverModel.h"

#include "cover/CoverState.h"
#include "cover/CoverTexts.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

// Steps of undo kept; older ones are let go.
constexpr int UndoSteps = 100;

} // namespace

// One change as one step: the whole cover before and after it. Covers share their lines and
// picture bytes until one of them changes, so a step of a long list costs little.
class CoverStep : public QUndoCommand
{
public:
    CoverStep(CoverModel *model, const QString &text, Cover before, Cover after)
        : QUndoCommand(text), m_model(model), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void undo() override { m_model->put(m_before); }
    void redo() override
    {
        // The first redo is the push: the change it records is in place already.
        if (!std::exchange(m_pushed, false))
            m_model->put(m_after);
    }

private:
    CoverModel *m_model;
    Cover m_before;
    Cover m_after;
    bool m_pushed = true;
};

CoverModel::Parts CoverModel::partsChanged(const Cover &before, const Cover &after)
{
    Parts parts;
    // What a line carries is part of it.
    parts.setFlag(Lines, before.lines != after.lines || before.lineInfo != after.lineInfo);
    parts.setFlag(Artist, before.artist != after.artist);
    parts.setFlag(Title, before.title != after.title);
    parts.setFlag(Face, before.fontName != after.fontName);
    parts.setFlag(Alignment, before.centered != after.centered);
    parts.setFlag(Spines, before.swapSpines != after.swapSpines);
    parts.setFlag(Picture, before.picture != after.picture);
    parts.setFlag(ShownLengths, before.showLengths != after.showLengths);
    parts.setFlag(Disc, before.disc != after.disc);
    parts.setFlag(Case, before.caseKind != after.caseKind || before.cropMarks != after.cropMarks);
    return parts;
}

Cover CoverModel::blank()
{
    Cover cover;
    cover.artist = InitialArtist;
    cover.title = InitialTitle;
    return cover;
}

CoverModel::CoverModel(QObject *parent)
    : QObject(parent), m_cover(blank()), m_stepped(m_cover), m_undo(new QUndoStack(this))
{
    m_undo->setUndoLimit(UndoSteps);
    followCover(m_cover);
}

bool CoverModel::edit(const QString &text, const std::function<void(Cover &)> &change)
{
    commitTyping();
    Cover next = m_cover;
    change(next);
    if (next == m_cover)
        return false;
    const Cover before = m_cover;
    // Comes before the push, because the stack calls redo() while pushing and CoverStep skips that
    // first call.
    put(next);
    push(text, before, next);
    return true;
}

bool CoverModel::replace(const QString &text, const Cover &cover)
{
    return edit(text, [&](Cover &c) { c = cover; });
}

void CoverModel::restart(const Cover &cover)
{
    // Typing not yet a step goes with the rest.
    put(cover);
    m_undo->clear();
}

void CoverModel::type(QString Cover::*field, const QString &text)
{
    if (m_cover.*field == text)
        return;
    const Cover before = m_cover;
    m_cover.*field = text;
    emit changed(partsChanged(before, m_cover));
}

void CoverModel::commitTyping()
{
    // Typing that ends at the text it began with leaves no step.
    if (m_cover == m_stepped)
        return;
    const bool artist = m_cover.artist != m_stepped.artist;
    const bool title = m_cover.title != m_stepped.title;
    const QString text = artist && title ? QStringLiteral("Edit Artist and Title")
                         : artist        ? QStringLiteral("Edit Artist")
                                         : QStringLiteral("Edit Title");
    const Cover before = m_stepped;
    m_stepped = m_cover;
    push(text, before, m_cover);
}

void CoverModel::undo()
{
    // Makes pending typing a step of its own, so undo takes back just that typing.
    commitTyping();
    m_undo->undo();
}

void CoverModel::redo()
{
    // If typing was pending, its new step discards the steps ahead, and the redo below finds
    // nothing to do.
    commitTyping();
    m_undo->redo();
}

void CoverModel::put(const Cover &cover)
{
    // Compared before m_cover is overwritten, since the old value is needed.
    const Parts parts = partsChanged(m_cover, cover);
    m_cover = cover;
    m_stepped = cover;
    followCover(m_cover);
    if (parts)
        emit changed(parts);
}

void CoverModel::push(const QString &text, const Cover &before, const Cover &after)
{
    m_undo->push(new CoverStep(this, text, before, after));
}
