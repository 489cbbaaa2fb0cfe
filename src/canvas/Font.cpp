/*
 * Keeps a font's size only as an em height in units and works out points from it and the
 * resolution. Changing face, size or height also sets the text upright, so a turn has to come
 * after any fitting.
 */
#include "canvas/Font.h"

#include "canvas/MulDiv.h"

FontHandle FontHandle::create(const FontRecord &record)
{
    return FontHandle(std::make_shared<const FontRecord>(record));
}

Font::Font(int pixelsPerInch) : m_pixelsPerInch(pixelsPerInch)
{
    m_record.face = DefaultFace;
    setSize(DefaultSize);
}

void Font::setName(const QString &face)
{
    if (face.isEmpty())
        return;
    m_record.face = face;
    makeUpright();
}

int Font::size() const
{
    return mulDiv(m_record.height, 72, m_pixelsPerInch);
}

void Font::setSize(int points)
{
    m_record.height = mulDiv(points, m_pixelsPerInch, 72);
    makeUpright();
}

void Font::setHeight(int units)
{
    m_record.height = units;
    makeUpright();
}

void Font::setPixelsPerInch(int pixelsPerInch)
{
    if (pixelsPerInch == m_pixelsPerInch)
        return;
    // Read before the resolution changes, since size() depends on it: 11 units at 96 per inch are
    // 8 points, which become 28 units at 254.
    const int points = size();
    m_pixelsPerInch = pixelsPerInch;
    setSize(points);
}

void Font::makeUpright()
{
    m_record.escapement = 0;
    m_record.orientation = 0;
}

void stepDown(Font &font)
{
    font.setSize(font.size() - 1);
}

void turnFont(Font &font, int tenthsOfDegree)
{
    Font turned = font;
    FontRecord record = turned.handle().record();
    record.escapement = tenthsOfDegree;
    record.orientation = tenthsOfDegree;
    turned.setHandle(FontHandle::create(record));
    font = turned;
}

bool fitStep(Font &font)
{
    // At 254 units per inch, 2 points step to 1, which is 4 units, then to 3, 2 and 1.
    if (font.size() > 1) {
        stepDown(font);
        return true;
    }
    if (font.height() > 1) {
        font.setHeight(font.height() - 1);
        return true;
    }
    return false;
}
