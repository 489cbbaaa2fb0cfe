#pragma once

#include "canvas/Canvas.h"

#include <QSize>
#include <functional>
#include <vector>

// A canvas that draws nothing and records every call, with simple metrics that tests can
// replace: by default a text is half its em height wide per character and its cell is
// 6/5 of the em height.
class RecordingCanvas : public Canvas
{
public:
    enum class Kind {
        Rectangle,
        TextWidth,
        TextHeight,
        TextOut,
        Picture,
        Ring,
        RingPicture,
        Circle
    };
    struct Call
    {
        Kind kind = Kind::Rectangle;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a ring's or circle's centre, then its diameters
        QString text;
        FontRecord font;
        int size = 0; // points, as the font reads it
        int penWidth = 0;
        int result = 0; // of a measure
        std::optional<Box> clip;
        QSize picture; // the size of a picture drawn
    };
    using Metric = std::function<int(const QString &text, const FontRecord &font)>;

    RecordingCanvas(int width, int height, int pixelsPerInch = Font::ScreenPixelsPerInch);

    void rectangle(int x1, int y1, int x2, int y2) override;
    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    void textOut(int x, int y, const QString &text) override;
    void drawPicture(int x1, int y1, int x2, int y2, const Picture &picture) override;
    void ring(int cx, int cy, int outer, int inner) override;
    void circle(int cx, int cy, int diameter) override;
    void drawRingPicture(int cx, int cy, int outer, int inner, const Picture &picture) override;

    void setWidthMetric(Metric metric) { m_width = std::move(metric); }
    void setHeightMetric(Metric metric) { m_height = std::move(metric); }

    const std::vector<Call> &calls() const { return m_calls; }
    std::vector<Call> calls(Kind kind) const;
    void clear() { m_calls.clear(); }

private:
    Call record(Kind kind);

    Metric m_width;
    Metric m_height;
    std::vector<Call> m_calls;
};
