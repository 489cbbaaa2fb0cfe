#include "layout/DiscDrawing.h"

#include "canvas/Faces.h"
#include "canvas/MulDiv.h"
#include "canvas/Picture.h"
#include "cover/CoverTexts.h"
#include "layout/CoverSheet.h"
#include "layout/FitLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// What the lines start at, and what they keep from the circles and each other, in millimetres.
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

// The track lines in `columns` columns below the hole, filled top to bottom, then left to right:
// line i's cell, and the room its column gives it there, each centred in that room. Two columns
// keep twice the margin between them, either side of the middle.
struct TrackPlace
{
    int near = 0; // the cell's edges from the centre
    int far = 0;
    int middle = 0; // the room's middle, as an offset from the centre
    int room = 0;   // 0: none
};

TrackPlace trackPlace(const DiscPiece &piece, int columns, int rows, int i, int height)
{
    const int row = i % rows;
    TrackPlace place{trackNear(piece, row, height), trackNear(piece, row + 1, height)};
    const int chord = discLineRoom(piece.outer, piece.margin, place.far);
    if (columns == 1) {
        place.room = chord;
        return place;
    }
    const int half = chord / 2;
    place.room = std::max(0, half - piece.margin);
    const int middle = piece.margin + place.room / 2;
    place.middle = i < rows ? -middle : middle;
    return place;
}

int trackRows(const QStringList &tracks, int columns)
{
    return std::max(1, int((tracks.size() + columns - 1) / columns));
}

// By how much the widest track line overshoots the room of its place: under zero, every line
// fits.
int trackOvershoot(Canvas &canvas, const DiscPiece &piece, const QStringList &tracks, int columns)
{
    const int height = canvas.textHeight(tracks.value(0));
    const int rows = trackRows(tracks, columns);
    int worst = std::numeric_limits<int>::min();
    for (int i = 0; i < int(tracks.size()); ++i) {
        const TrackPlace place = trackPlace(piece, columns, rows, i, height);
        worst = std::max(worst, place.room > 0 ? canvas.textWidth(tracks[i]) - place.room : NoRoom);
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

// On paper a point is many units of height (17 at 1200 dpi): where the lines stepped down to a
// size, the largest height short of the next size up at which they still fit. Below 1 point the
// fit already went a unit at a time.
template <typename Fits> void growBetweenPoints(Font &font, int startSize, Fits fits)
{
    const int size = font.size();
    if (size >= startSize || font.height() != mulDiv(size, font.pixelsPerInch(), 72))
        return;
    int fitting = font.height();
    int tooLarge = mulDiv(size + 1, font.pixelsPerInch(), 72);
    while (tooLarge - fitting > 1) {
        const int height = fitting + (tooLarge - fitting) / 2;
        font.setHeight(height);
        (fits() ? fitting : tooLarge) = height;
    }
    font.setHeight(fitting);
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
    // One column under the hole, or two side by side where they set the lines larger.
    for (int columns = 1; columns <= 2 && columns <= fit.tracks.size(); ++columns) {
        font.setSize(piece.trackStartSize);
        const auto measure = [&] { return trackOvershoot(canvas, piece, fit.tracks, columns); };
        fitDown(font, 0, measure);
        growBetweenPoints(font, piece.trackStartSize, [&] { return measure() < 0; });
        if (!fit.trackFont || font.height() > fit.trackFont->height()) {
            fit.trackFont = font;
            fit.trackColumns = columns;
        }
    }
    if (fit.trackFont) {
        font = *fit.trackFont;
        fit.trackHeight = canvas.textHeight(fit.tracks[0]);
    }
    return fit;
}

void drawDiscLabel(Canvas &canvas, const DiscPiece &piece, const Cover &cover, const DiscFit &fit)
{
    canvas.pen().width = piece.lineWidth;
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
        const int rows = trackRows(fit.tracks, fit.trackColumns);
        for (int i = 0; i < int(fit.tracks.size()); ++i) {
            const TrackPlace place = trackPlace(piece, fit.trackColumns, rows, i, fit.trackHeight);
            const int width = canvas.textWidth(fit.tracks[i]);
            // A line that did not fit at the smallest size is left out rather than over the edge.
            if (width >= place.room)
                continue;
            canvas.textOut(piece.centreX + place.middle - width / 2, piece.y(place.near),
                           fit.tracks[i]);
        }
    }
    canvas.unclipText();
}

namespace Disc {

namespace {

constexpr double UnitsPerMm = 10.0;

DiscPiece pieceAt(const DiscLabel &label, int centreX, int centreY)
{
    DiscPiece piece;
    piece.centreX = centreX;
    piece.centreY = centreY;
    piece.down = -1;
    piece.outer = label.outer;
    piece.inner = label.inner;
    piece.startSize = TitleStartSize;
    piece.trackStartSize = TrackStartSize;
    piece.margin = int(MarginMm * UnitsPerMm);
    piece.titleGap = int(TitleGapMm * UnitsPerMm);
    return piece;
}

int previewUnits(int pixels)
{
    return int(std::lround(pixels / PreviewPixelsPerUnit));
}

} // namespace

void usePreviewUnits(Image &picture)
{
    picture.usePaperMeasures(PreviewPixelsPerUnit, PreviewDotsPerInch);
}

DiscPiece previewPiece(const DiscLabel &label)
{
    DiscPiece piece = pieceAt(label, previewUnits(PreviewSize.width() / 2),
                              -previewUnits(PreviewSize.height() / 2));
    // The circles a pixel wide, as the screen draws them best.
    piece.lineWidth = 0;
    return piece;
}

DiscPiece sheetPiece(const DiscLabel &label, double left, double top)
{
    return pieceAt(label, label.centreX - int(std::lround(left * UnitsPerMm)),
                   -(label.centreY - int(std::lround(top * UnitsPerMm))));
}

} // namespace Disc
