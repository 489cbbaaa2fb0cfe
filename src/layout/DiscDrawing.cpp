#include "layout/DiscDrawing.h"

#include "canvas/Faces.h"
#include "canvas/Picture.h"
#include "cover/CoverTexts.h"
#include "layout/CoverSheet.h"
#include "layout/FitLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The same on both: what the lines start at, and what they keep from the circles and each
// other, in millimetres.
constexpr int TitleStartSize = 24;
constexpr int TrackStartSize = 12;
constexpr double MarginMm = 2.0;
constexpr double TitleGapMm = 1.0;
// What the lines are called in a notice about them.
const QString TitlePart = QStringLiteral("disc label artist and title");
const QString TrackPart = QStringLiteral("disc label track lines");

// Past any room: a line that must step down.
constexpr int NoRoom = std::numeric_limits<int>::max() / 2;

// Where the cell of the k-th line up from the hole reaches, from the centre.
int titleFar(const DiscPiece &piece, int k, int height)
{
    return piece.inner / 2 + piece.margin + (k + 1) * height + k * piece.titleGap;
}

// Where the cell of the i-th line down from the hole starts and ends, from the centre.
int trackNear(const DiscPiece &piece, int i, int height)
{
    return piece.inner / 2 + piece.margin + i * height;
}

// By how much the widest line overshoots its room: under zero, every line fits.
template <typename Far>
int overshoot(Canvas &canvas, const DiscPiece &piece, const QStringList &lines, Far far)
{
    const int height = canvas.textHeight(lines.value(0));
    int worst = std::numeric_limits<int>::min();
    for (int i = 0; i < int(lines.size()); ++i) {
        const int room = discLineRoom(piece.outer, piece.margin, far(i, height));
        worst = std::max(worst, room > 0 ? canvas.textWidth(lines[i]) - room : NoRoom);
    }
    return worst;
}

// Draws each line centred at the top its cell is given, where it fits.
template <typename Top, typename Far>
void drawCentred(Canvas &canvas, const DiscPiece &piece, const QStringList &lines, int height,
                 Top top, Far far)
{
    for (int i = 0; i < int(lines.size()); ++i) {
        const int width = canvas.textWidth(lines[i]);
        // A line that did not fit at the smallest size is left out rather than over the edge.
        if (width >= discLineRoom(piece.outer, piece.margin, far(i, height)))
            continue;
        canvas.textOut(piece.centreX - width / 2, top(i, height), lines[i]);
    }
}

} // namespace

int discLineRoom(int diameter, int margin, int far)
{
    const double radius = diameter / 2.0 - margin;
    if (far < 0 || far >= radius)
        return 0;
    // Even, so that a narrower line centred on the middle keeps inside on both sides.
    return 2 * int(std::floor(std::sqrt(radius * radius - double(far) * far)));
}

DiscFit fitDiscLabel(Canvas &canvas, const DiscPiece &piece, const Cover &cover, bool tracks)
{
    DiscFit fit;
    if (cover.picture)
        return fit;
    Font &font = canvas.font();
    // The title lowest, next to the hole, and the artist over it.
    for (const QString &line : {cover.title, cover.artist})
        if (!line.isEmpty())
            fit.titles << line;
    if (!fit.titles.isEmpty()) {
        font.setSize(piece.startSize);
        fitDown(font, 0, [&] {
            return overshoot(canvas, piece, fit.titles,
                             [&](int k, int height) { return titleFar(piece, k, height); });
        });
        fit.titleFont = font;
        fit.titleHeight = canvas.textHeight(fit.titles[0]);
    }
    if (tracks) {
        for (const QString &line : cover.lines)
            fit.tracks << drawnLine(line);
    }
    if (!fit.tracks.isEmpty()) {
        font.setSize(piece.trackStartSize);
        fitDown(font, 0, [&] {
            return overshoot(canvas, piece, fit.tracks,
                             [&](int i, int height) { return trackNear(piece, i + 1, height); });
        });
        fit.trackFont = font;
        fit.trackHeight = canvas.textHeight(fit.tracks[0]);
    }
    return fit;
}

void drawDiscLabel(Canvas &canvas, const DiscPiece &piece, const Cover &cover, const DiscFit &fit)
{
    canvas.pen().width = 1;
    if (cover.picture) {
        canvas.drawRingPicture(piece.centreX, piece.centreY, piece.outer, piece.inner,
                               Picture::decode(*cover.picture, FrontPictureName));
        return;
    }
    canvas.ring(piece.centreX, piece.centreY, piece.outer, piece.inner);
    const int half = piece.outer / 2;
    canvas.clipText(piece.centreX - half, piece.y(-half), piece.centreX + half, piece.y(half));
    if (fit.titleFont) {
        canvas.font() = *fit.titleFont;
        canvas.noteSet(TitlePart);
        drawCentred(
            canvas, piece, fit.titles, fit.titleHeight,
            [&](int k, int height) { return piece.y(-titleFar(piece, k, height)); },
            [&](int k, int height) { return titleFar(piece, k, height); });
    }
    if (fit.trackFont) {
        canvas.font() = *fit.trackFont;
        canvas.noteSet(TrackPart);
        drawCentred(
            canvas, piece, fit.tracks, fit.trackHeight,
            [&](int i, int height) { return piece.y(trackNear(piece, i, height)); },
            [&](int i, int height) { return trackNear(piece, i + 1, height); });
    }
    canvas.unclipText();
}

namespace Disc {

namespace {

constexpr double UnitsPerMm = 10.0;

// The preview shows the largest disc in 360 pixels, 0.3 of a pixel for each 0.1 mm, and
// starts its lines smaller by about as much as that is smaller than 96 ppi.
constexpr double PreviewPixelsPerUnit = 0.3;
constexpr int PreviewTitleStartSize = 20;
constexpr int PreviewTrackStartSize = 10;

int pixels(double tenths)
{
    return int(std::lround(tenths * PreviewPixelsPerUnit));
}

} // namespace

DiscPiece previewPiece(const DiscLabel &label)
{
    DiscPiece piece;
    piece.centreX = PreviewSize.width() / 2;
    piece.centreY = PreviewSize.height() / 2;
    piece.down = 1;
    piece.outer = pixels(label.outer);
    piece.inner = pixels(label.inner);
    piece.startSize = PreviewTitleStartSize;
    piece.trackStartSize = PreviewTrackStartSize;
    piece.margin = pixels(MarginMm * UnitsPerMm);
    piece.titleGap = pixels(TitleGapMm * UnitsPerMm);
    return piece;
}

DiscPiece sheetPiece(const DiscLabel &label, double left, double top)
{
    DiscPiece piece;
    piece.centreX = label.centreX - int(std::lround(left * UnitsPerMm));
    piece.centreY = -(label.centreY - int(std::lround(top * UnitsPerMm)));
    piece.down = -1;
    piece.outer = label.outer;
    piece.inner = label.inner;
    piece.startSize = TitleStartSize;
    piece.trackStartSize = TrackStartSize;
    piece.margin = int(MarginMm * UnitsPerMm);
    piece.titleGap = int(TitleGapMm * UnitsPerMm);
    return piece;
}

} // namespace Disc
