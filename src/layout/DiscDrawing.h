#pragma once

#include "canvas/Canvas.h"
#include "canvas/Image.h"
#include "cover/Cover.h"
#include "layout/Pieces.h"

#include <QSize>
#include <QStringList>
#include <optional>

// The disc's label, drawn from one description on the preview and the paper alike.

// What fitting the label's lines measured, and the fonts they are drawn in.
struct DiscFit
{
    QStringList titles; // the artist line and the title line that are not empty
    std::optional<Font> titleFont;
    int titleHeight = 0; // one line's cell
    QStringList tracks;  // as drawn; empty without tracks on the disc
    std::optional<Font> trackFont;
    int trackHeight = 0;
    int trackColumns = 1; // side by side below the hole
};

// How wide a line may be, centred, whose cell's edge farther from the centre lies `far` from
// it, in a circle `diameter` across less `margin`; 0 where no line fits there.
int discLineRoom(int diameter, int margin, int far);

// Fits the lines the label carries in the canvas's face, each set stepped down from its start
// size until every line fits the ring above or below the hole. Nothing is fitted where the
// cover has a picture.
DiscFit fitDiscLabel(Canvas &canvas, const DiscPiece &piece, const Cover &cover, bool tracks);
// Draws the ring, and over it the picture or the fitted lines.
void drawDiscLabel(Canvas &canvas, const DiscPiece &piece, const Cover &cover, const DiscFit &fit);

namespace Disc {

// The Disc tab's picture, in pixels: the largest disc with room around it.
constexpr QSize PreviewSize(380, 380);
// The largest disc in 360 pixels: 0.3 of a pixel for each page unit of 0.1 mm.
constexpr double PreviewPixelsPerUnit = 0.3;
// Takes the picture to paper's units and fonts, scaled, once, before drawing: the preview
// shows the label as paper gets it.
void usePreviewUnits(Image &picture);

// The label drawn in page units of 0.1 mm, y upward, with paper's sizes: on the preview about
// the picture's middle, and on paper from the printable area's top-left corner, which lies
// `left` and `top` mm from the paper's corner.
DiscPiece previewPiece(const DiscLabel &label);
DiscPiece sheetPiece(const DiscLabel &label, double left, double top);

} // namespace Disc
