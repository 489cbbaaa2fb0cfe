#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QFont;
class QPaintDevice;
class QRawFont;
class QTextLayout;

// A face's names: Qt keeps one font for each face, whatever the size, so they tell it apart.
QString faceKey(const QRawFont &face);

// Lays out the layout's text as one line, as QPainter::drawText() does in `direction`: starting
// at the left whatever the direction, no text being as wide as the line. False where there is
// no line to lay out.
bool layOutOneLine(QTextLayout &layout, Qt::LayoutDirection direction);

// Whether a face draws in colour (colour bitmaps or layers: CBDT, sbix, COLR).
bool isColourFace(const QRawFont &face);

// A run of a text's glyphs from a colour face, drawn as a picture, and the box it covers in the
// text's units, with the baseline starting at (0, 0). The picture has as many pixels as the
// box has units (the device's resolution) for text of ordinary sizes, and more for tiny text
// and fewer for huge text.
struct ColourGlyphs
{
    QRectF box;
    QImage picture;
};

// The runs of colour glyphs in a text, placed as QPainter::drawText() places them with the font
// on the device (none: the screen) in the direction given; none for a text without any. A PDF
// or a printer keeps a colour face as a font without outlines, whose glyphs print blank; the
// screen draws them in colour, and so do these pictures. Needs the application object.
QList<ColourGlyphs> colourGlyphs(const QString &text, const QFont &font, QPaintDevice *device,
                                 Qt::LayoutDirection direction);

// Whether any pixel of a picture shows.
bool inked(const QImage &picture);
