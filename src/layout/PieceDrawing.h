#pragma once

#include "canvas/Canvas.h"
#include "cover/Cover.h"
#include "layout/Pieces.h"
#include "layout/TrackBlock.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Picture;

// The one drawing of each piece, for the preview and the sheet alike: a piece's description
// gives its box and measures in the canvas's units. Every text is fitted by stepping the
// canvas's font down from the piece's start size in the face it has.

// What a picture is called in an error while the cover is drawn.
inline const QString FrontPictureName = QStringLiteral("front picture");

// The piece's frame line, white inside.
void drawFrame(Canvas &canvas, const PieceBox &piece);
// Texts drawn from here on stay inside the piece's frame line.
void clipInside(Canvas &canvas, const PieceBox &piece);

// What fitting a track list measured.
struct TrackListFit
{
    QStringList lines; // as they are drawn
    Columns columns;
    std::vector<int> widths;        // each line's width before the width fit
    std::optional<int> blockHeight; // none without tracks
    int widest = 0;                 // the widest line's width once it fits
    std::optional<int> lineHeight;  // from one line to the next; none without tracks

    // Only where the list shows lengths or headings; all empty for plain lines. Each line's
    // length as drawn (empty where it has none), the Total line's sum (empty: no Total line),
    // which lines are headings, and the place of each line in the columns, each disc's Subtotal
    // line after its last track and the Total line last.
    QStringList lengths;
    QString total;
    QList<std::pair<qsizetype, QString>> subtotals; // each disc's sum, after its last line
    QList<bool> headings;
    QList<int> places;
};

// Fits the canvas's font to the cover's lines as they are drawn: first the block's height, then
// the widest line's width. Where tracks have lengths and the cover shows them, each track's line
// and its length fit the width together, and a Total line follows when every track has one;
// headings are measured bold and count as lines, and a disc whose tracks all have lengths ends
// with a Subtotal line.
TrackListFit fitTrackList(Canvas &canvas, const TrackListPiece &piece, const Cover &cover);
// Draws the lines in the fitted font, top to bottom and column by column; centred lines are
// placed by their widths at that size, which `fit.widths` then holds. Lengths stand right-aligned
// at the right edge of their column, headings bold.
void drawTrackLines(Canvas &canvas, const TrackListPiece &piece, TrackListFit &fit, bool centered);

// A track list on a page with a facing page to continue on: `first` holds it alone, `both` (the
// two pages, the fold between them) in an even count of columns, the gap between its halves
// over the fold; `second` is the facing page.
struct FacingPages
{
    TrackListPiece first;
    TrackListPiece both;
    PieceBox second;
};
struct FacingListFit
{
    TrackListFit fit;
    bool continued = false; // set over both pages
};
// Fits the list on its page in the columns the back card's rule gives there, or, where that page
// would set it below the readable size, over both pages, as many columns on each, in the count
// that sets it largest. Decided on `paper`, the pages as printed, so every target agrees.
FacingListFit fitFacingTrackList(Canvas &canvas, const FacingPages &pages, const FacingPages &paper,
                                 const Cover &cover);
// Draws the lines as drawTrackLines does, each column's lines cut at the edges of its page.
void drawFacingTrackLines(Canvas &canvas, const FacingPages &pages, FacingListFit &fit,
                          bool centered);

// How many columns the lines are set in on every target alike: one up to 41 tracks, or where
// one column fits the printed card at a readable size; else the count, up to three, at which
// they fit it largest. Decided from the face's design, not from any one device's measures.
int trackColumnCount(const QStringList &tracks, const QString &face);

// Fits the artist line and the title line in the canvas's font; returns the height of one line.
int fitFrontLines(Canvas &canvas, const FrontPiece &piece, const QString &artist,
                  const QString &title);
// Draws them centred in the fitted font, one line's height and the gap apart.
void drawFrontLines(Canvas &canvas, const FrontPiece &piece, const QString &artist,
                    const QString &title, int lineHeight);
// The picture over the card's inside, under its frame line.
void drawFrontPicture(Canvas &canvas, const FrontPiece &piece, const Picture &picture);

// The track list fitted and drawn on its card, then the front: the picture when the cover has
// one, else the artist and the title, in the face the track list left.
void drawListAndFront(Canvas &canvas, const TrackListPiece &list, const FrontPiece &front,
                      const Cover &cover);
// The front alone: the picture, else the artist and the title in the canvas's face.
void drawFront(Canvas &canvas, const FrontPiece &front, const Cover &cover);

// Fits the spines' text in the face of the spines, measured on `canvas`; returns its length.
int fitSpineText(Canvas &canvas, const SpinePiece &piece, const QString &text);
// Draws the fitted text on both spines: `left` holds the fitted font, and `right` (the same
// canvas on a page) takes it. `swapTurns` turns each text the other way, still in its strip.
void drawSpineTexts(Canvas &left, Canvas &right, const SpinePiece &piece, const QString &text,
                    int length, bool swapTurns);
