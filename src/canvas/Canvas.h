#pragma once

#include "canvas/Font.h"
#include "canvas/Pen.h"

#include <QList>
#include <QString>
#include <optional>

class Picture;

// What the cover drawing needs from a drawing surface. Positions, widths and heights are
// integers in the canvas's logical units: pixels on a bitmap, 0.1 mm on the printed page.
// A text's position is the top-left corner of its character cell.
class Canvas
{
public:
    virtual ~Canvas() = default;
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    Font &font() { return m_font; }
    Pen &pen() { return m_pen; }

    // Size of the drawing surface in logical units.
    int width() const { return m_width; }
    int height() const { return m_height; }

    // A frame in the pen on the outermost units of the box from (x1, y1) up to but not
    // including (x2, y2), filled white inside.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // Width of the text, upright, in the current font.
    virtual int textWidth(const QString &text) = 0;
    // Height of the current font's character cell (ascent + descent): the same for every text.
    virtual int textHeight(const QString &text) = 0;
    // What textWidth() and textHeight() cannot go under at the current font, known without a
    // font made for its size; 0 where the canvas cannot tell. A fit steps past the sizes these
    // already rule out, and so ends where measuring every size would.
    virtual int leastTextWidth(const QString &) { return 0; }
    virtual int leastTextHeight() { return 0; }
    // Where the text's ink lies across its line, upright in the current font: from the cell's
    // top edge to the ink's top and to its bottom. The whole cell where the canvas cannot tell.
    struct Ink
    {
        int top, bottom;
    };
    virtual Ink textInk(const QString &text) { return {0, textHeight(text)}; }
    // Draws the text turned as the font is, on an opaque white cell whose top-left corner
    // (before turning) is at (x, y).
    virtual void textOut(int x, int y, const QString &text) = 0;
    // Draws the picture inside the frame that rectangle() draws on the same box in the current
    // pen, leaving the frame line whole, and covers that inside: centred, cut to its
    // proportions, never stretched.
    virtual void drawPicture(int x1, int y1, int x2, int y2, const Picture &picture) = 0;
    // A disc's ring about (cx, cy), `outer` across with a hole `inner` across: white between
    // the two circles, with a line in the pen along the ring's inside of each, so that its outer
    // size is exactly what was asked for. The hole is left as it is.
    virtual void ring(int cx, int cy, int outer, int inner) = 0;
    // A circle about (cx, cy) `diameter` across: a line in the pen along its inside, over
    // whatever is there, and nothing filled.
    virtual void circle(int cx, int cy, int diameter) = 0;
    // The picture over that ring: centred, cut to the outer circle's square, never stretched,
    // and nothing of it outside the ring; the ring's lines go over it again.
    virtual void drawRingPicture(int cx, int cy, int outer, int inner, const Picture &picture) = 0;

    // Texts drawn from here on are cut to the box from (x1, y1) up to (x2, y2), so that no
    // cell or glyph reaches over a frame or out of its card.
    struct Box
    {
        int x1, y1, x2, y2;
        bool operator==(const Box &) const = default;
    };
    void clipText(int x1, int y1, int x2, int y2) { m_textClip = Box{x1, y1, x2, y2}; }
    void unclipText() { m_textClip.reset(); }

    // Each named part of the drawing with the em height, in the canvas's units, of the font its
    // texts were last drawn in: what was drawn can be told afterwards.
    struct SetPart
    {
        QString part;
        int emHeight = 0;
    };
    // The current font's height, for the part; a part without a name is not noted.
    void noteSet(const QString &part)
    {
        if (part.isEmpty())
            return;
        for (SetPart &set : m_setParts)
            if (set.part == part) {
                set.emHeight = m_font.height();
                return;
            }
        m_setParts.append({part, m_font.height()});
    }
    const QList<SetPart> &setParts() const { return m_setParts; }
    void forgetSetParts() { m_setParts.clear(); }

protected:
    Canvas(int width, int height, int pixelsPerInch = Font::ScreenPixelsPerInch)
        : m_font(pixelsPerInch), m_width(width), m_height(height)
    {
    }

    Font m_font;
    Pen m_pen;
    int m_width;
    int m_height;
    std::optional<Box> m_textClip;
    QList<SetPart> m_setParts;
};
