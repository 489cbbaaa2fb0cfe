#pragma once

// The fit as it was first written, one font for every size on the way down, beside the fit that
// steps past the sizes a text's least measure rules out; both run on the canvases covers are
// drawn on. Any difference between them is a fault of the faster one.

#include "canvas/Image.h"
#include "layout/FitLoop.h"
#include "page/PagedTarget.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QString>
#include <memory>

namespace oracle {

// Where a fit ended: the font's em height, the last measure, and the steps taken.
struct FitEnd
{
    int height = 0;
    int measure = 0;
    int steps = 0;
    bool operator==(const FitEnd &) const = default;
};

// A page of a PDF at a printer's resolution, in page units as the sheet is drawn.
class PdfPage
{
public:
    explicit PdfPage(int dotsPerInch) : m_writer(&m_buffer)
    {
        m_writer.setResolution(dotsPerInch);
        m_canvas.open(&m_writer, false);
        m_canvas.setPageUnits({});
    }
    Canvas &canvas() { return m_canvas; }

private:
    QBuffer m_buffer;
    QPdfWriter m_writer;
    PageCanvas m_canvas;
};

// The preview's pictures at 1x and 2x, and pages at 300 to 2400 dpi.
struct Target
{
    const char *name;
    qreal ratio;     // a picture's pixel ratio; 0 for a page
    int dotsPerInch; // a page's resolution
};
inline constexpr Target Targets[] = {
    {"preview1x", 1.0, 0}, {"preview2x", 2.0, 0}, {"page300", 0, 300},
    {"page600", 0, 600},   {"page1200", 0, 1200}, {"page2400", 0, 2400},
};

class TargetCanvas
{
public:
    explicit TargetCanvas(const Target &target)
    {
        if (target.dotsPerInch > 0)
            m_page = std::make_unique<PdfPage>(target.dotsPerInch);
        else
            m_image = std::make_unique<Image>(400, 400, target.ratio);
    }
    Canvas &canvas() { return m_page ? m_page->canvas() : *m_image; }

private:
    std::unique_ptr<PdfPage> m_page;
    std::unique_ptr<Image> m_image;
};

enum class Measure { Width, Height };

// One fit of the text from the start size to the limit, by the loop that measures every size
// or by the one that steps past what the least measure rules out.
inline FitEnd fit(Canvas &canvas, const QString &face, const QString &text, int startSize,
                  int limit, Measure what, bool past)
{
    Font &font = canvas.font();
    font.setName(face);
    font.setSize(startSize);
    FitEnd end;
    const auto measure = [&] {
        return what == Measure::Width ? canvas.textWidth(text) : canvas.textHeight(text);
    };
    const auto least = [&] {
        return what == Measure::Width ? canvas.leastTextWidth(text) : canvas.leastTextHeight();
    };
    const auto step = [&] { ++end.steps; };
    end.measure =
        past ? fitDownPast(font, limit, least, measure, step) : fitDown(font, limit, measure, step);
    end.height = font.height();
    return end;
}

} // namespace oracle
