#pragma once

#include "RecordingCanvas.h"
#include "ResetCoverState.h"
#include "base/Errors.h"
#include "cover/Cover.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"
#include "layout/CardSizes.h"
#include "layout/CoverPreview.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using Kind = RecordingCanvas::Kind;
using Call = RecordingCanvas::Call;

// A stand-in for a face's measures: every character half the font's height wide, a line
// six fifths of it high.
inline int defaultWidth(const QString &t, const FontRecord &f)
{
    return int(t.size()) * (f.height / 2);
}
inline int defaultHeight(const QString &, const FontRecord &f)
{
    return f.height * 6 / 5;
}

// Numbered track lines as the editor's appends make them.
inline QStringList numberedTracks(const QStringList &texts)
{
    QStringList lines;
    for (int i = 0; i < texts.size(); ++i)
        lines << numberedLine(i + 1, texts[i]);
    return lines;
}

// The four preview cards on recording canvases at the main window's sizes, drawn as the main
// window draws them: from its lines, fields, face and picture, the measures kept.
struct CoverRig
{
    PreviewCards cards() { return {back, leftSpine, rightSpine, front}; }

    void setTracks(const QStringList &lines)
    {
        tracks = lines;
        TrackCount = int(lines.size());
    }
    // What the left-aligned redraw takes: the lines by position, the fields, the face.
    Cover fieldsCover() const
    {
        Cover cover;
        cover.lines = tracksByPosition(tracks, TrackCount);
        cover.artist = artistField;
        cover.title = titleField;
        cover.fontName = FontName;
        cover.picture = picture;
        return cover;
    }
    // What the centred redraw shows: the artist and title the left-aligned one last took.
    Cover shownCover() const
    {
        Cover cover = fieldsCover();
        cover.artist = Artist;
        cover.title = Title;
        return cover;
    }
    void drawLeft()
    {
        const Cover cover = fieldsCover();
        keepPreviewTexts(cover.artist, cover.title);
        keepPreviewMeasures(drawLeftAligned(cards(), cover));
    }
    void drawCenter() { keepPreviewMeasures(drawCentered(back, front, shownCover())); }
    void drawFrontAlone() { keepPreviewMeasures(drawFront(front, shownCover())); }

    static std::vector<Call> drawn(const RecordingCanvas &canvas)
    {
        return canvas.calls(Kind::TextOut);
    }

    RecordingCanvas back{CardSize::Back.width(), CardSize::Back.height()};
    RecordingCanvas leftSpine{CardSize::Spine.width(), CardSize::Spine.height()};
    RecordingCanvas rightSpine{CardSize::Spine.width(), CardSize::Spine.height()};
    RecordingCanvas front{CardSize::Front.width(), CardSize::Front.height()};
    QStringList tracks;
    QString artistField = QStringLiteral("Band");
    QString titleField = QStringLiteral("Album");
    std::optional<CoverPicture> picture;
};

class RecordedCover : public ::testing::Test, public CoverRig
{
protected:
    void SetUp() override { resetCoverState(); }
};
