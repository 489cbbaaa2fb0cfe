#pragma once

#include "RecordingCanvas.h"
#include "ResetCoverState.h"
#include "base/Errors.h"
#include "cover/CoverState.h"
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
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(texts[i]);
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

    RecordingCanvas back{400, 353};
    RecordingCanvas leftSpine{22, 353};
    RecordingCanvas rightSpine{22, 353};
    RecordingCanvas front{361, 353};
    QStringList tracks;
    QString artistField = QStringLiteral("Band");
    QString titleField = QStringLiteral("Album");
};

class RecordedCover : public ::testing::Test, public CoverRig
{
protected:
    void SetUp() override { resetCoverState(); }
};
