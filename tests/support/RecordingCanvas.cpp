/*
 * Stands in for a drawing surface by turning each drawing or measuring call into a Call appended
 * to m_calls, so the list keeps the order in which calls came. Each override starts from record,
 * fills in the fields its kind uses and leaves the others at their defaults. Measures are also
 * answered, through m_width and m_height, so layout code gets usable numbers without real font
 * metrics.
 */
#include "RecordingCanvas.h"

#include "canvas/Picture.h"

RecordingCanvas::RecordingCanvas(int width, int height, int pixelsPerInch)
    : Canvas(width, height, pixelsPerInch),
      m_width([](const QString &text, const FontRecord &font) {
          // The height is halved in integers before it is multiplied: at height 15 a character
          // counts 7, so four characters measure 28, not 30.
          return int(text.size()) * (font.height / 2);
      }),
      m_height([](const QString &, const FontRecord &font) { return font.height * 6 / 5; })
{
}

// Takes a snapshot of the font, pen width and clip as they are now, so later changes to the canvas
// don't alter earlier entries. It doesn't append: the caller must push the Call once it is filled
// in.
RecordingCanvas::Call RecordingCanvas::record(Kind kind)
{
    Call call;
    call.kind = kind;
    call.font = m_font.record();
    call.size = m_font.size();
    call.penWidth = m_pen.width;
    call.clip = m_textClip;
    return call;
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    Call call = record(Kind::Rectangle);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    m_calls.push_back(call);
}

int RecordingCanvas::textWidth(const QString &text)
{
    Call call = record(Kind::TextWidth);
    call.text = text;
    call.result = m_width(text, m_font.record());
    m_calls.push_back(call);
    return call.result;
}

int RecordingCanvas::textHeight(const QString &text)
{
    Call call = record(Kind::TextHeight);
    call.text = text;
    call.result = m_height(text, m_font.record());
    m_calls.push_back(call);
    return call.result;
}

void RecordingCanvas::textOut(int x, int y, const QString &text)
{
    Call call = record(Kind::TextOut);
    call.x1 = x;
    call.y1 = y;
    call.text = text;
    m_calls.push_back(call);
}

void RecordingCanvas::drawPicture(int x1, int y1, int x2, int y2, const Picture &picture)
{
    Call call = record(Kind::Picture);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.picture = picture.size();
    m_calls.push_back(call);
}

void RecordingCanvas::ring(int cx, int cy, int outer, int inner)
{
    Call call = record(Kind::Ring);
    call.x1 = cx;
    call.y1 = cy;
    call.x2 = outer;
    call.y2 = inner;
    m_calls.push_back(call);
}

void RecordingCanvas::circle(int cx, int cy, int diameter)
{
    Call call = record(Kind::Circle);
    call.x1 = cx;
    call.y1 = cy;
    call.x2 = diameter;
    m_calls.push_back(call);
}

void RecordingCanvas::drawRingPicture(int cx, int cy, int outer, int inner, const Picture &picture)
{
    Call call = record(Kind::RingPicture);
    call.x1 = cx;
    call.y1 = cy;
    call.x2 = outer;
    call.y2 = inner;
    call.picture = picture.size();
    m_calls.push_back(call);
}

// Returns copies in call order, empty when nothing of that kind was recorded.
std::vector<RecordingCanvas::Call> RecordingCanvas::calls(Kind kind) const
{
    std::vector<Call> out;
    for (const Call &call : m_calls)
        if (call.kind == kind)
            out.push_back(call);
    return out;
}
