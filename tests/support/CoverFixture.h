#pragma once

#include "RecordingCanvas.h"
#include "ResetCoverState.h"
#include "base/Errors.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"
#include "layout/CardSizes.h"
#include "layout/CoverPreview.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using Kind = RecordingCanvas::Kind;
using Call = RecordingCanvas::Call;

// Numbered track lines as the editor's appends make them.
inline QStringList numberedTracks(const QStringList &texts)
{
    QStringList lines;
    for (int i = 0; i < texts.size(); ++i)
        lines << numberedLine(i + 1, texts[i]);
    return lines;
}

// The four preview cards on recording canvases at the main window's sizes.
struct CoverRig
{
    PreviewCards cards() { return {back, leftSpine, rightSpine, front}; }

    void setTracks(const QStringList &lines)
    {
        tracks = lines;
        TrackCount = int(lines.size());
    }
    void drawLeft() { drawLeftAligned(cards(), tracks, artistField, titleField); }
    void drawCenter() { drawCentered(back, front, tracks); }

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
};

class RecordedCover : public ::testing::Test, public CoverRig
{
protected:
    void SetUp() override { resetCoverState(); }
};
