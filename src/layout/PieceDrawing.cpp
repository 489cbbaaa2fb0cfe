#include "layout/PieceDrawing.h"

#include "canvas/Faces.h"
#include "canvas/Picture.h"
#include "cover/CoverTexts.h"
#include "layout/FitLoop.h"

#include <algorithm>

namespace {

constexpr int UpwardTurn = 900; // tenths of a degree, counterclockwise

// An em this high on paper, in 0.1 mm, is read without effort: 7 points as print measures
// them. A list of more than 41 tracks that would end smaller in one column is set in columns.
constexpr int ReadableEm = 25;

Columns trackColumns(const TrackListPiece &piece, int count, int tracks)
{
    if (count == 1)
        return {1, std::max(1, tracks), piece.lineLimit, 0};
    return columnsOver(piece.card.width() - 2 * piece.inset, piece.columnGap, count, tracks);
}

} // namespace

void drawFrame(Canvas &canvas, const PieceBox &piece)
{
    const Canvas::Box &b = piece.box;
    canvas.pen().width = 1;
    canvas.rectangle(b.x1, b.y1, b.x2, b.y2);
}

void clipInside(Canvas &canvas, const PieceBox &piece)
{
    const Canvas::Box &b = piece.box;
    canvas.clipText(b.x1 + 1, b.y1 + piece.down, b.x2 - 1, b.y2 - piece.down);
}

TrackListFit fitTrackList(Canvas &canvas, const TrackListPiece &piece, const QStringList &tracks)
{
    TrackListFit fit;
    const int count = int(tracks.size());
    for (const QString &line : tracks)
        fit.lines << drawnLine(line);
    const QStringList &lines = fit.lines;
    canvas.font().setSize(piece.startSize);
    fit.columns = trackColumns(piece, trackColumnCount(lines, canvas.font().name()), count);
    if (count > 0)
        fit.blockHeight = fitDown(canvas.font(), piece.blockLimit,
                                  [&] { return blockHeight(canvas, lines, fit.columns.rows); });

    fit.widths.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        fit.widths[i] = canvas.textWidth(lines[i]);
    const WidestLine widest = widestLine(fit.widths, lines);
    // Only the widest line is measured again; the widths stay those taken above.
    fit.widest = fitDownFrom(
        widest.width, canvas.font(), fit.columns.width,
        [&] { return canvas.textWidth(widest.line); }, [] {});

    if (count > 0)
        fit.lineHeight = canvas.textHeight(tracks[0]);
    return fit;
}

void drawTrackLines(Canvas &canvas, const TrackListPiece &piece, TrackListFit &fit, bool centered)
{
    clipInside(canvas, piece.card);
    if (!fit.lineHeight)
        return;
    const QStringList &tracks = fit.lines;
    const int count = int(tracks.size());
    const Columns &columns = fit.columns;
    // Each centred line is placed by its own width at the fitted size.
    if (centered) {
        for (int i = 0; i < count; ++i)
            fit.widths[i] = canvas.textWidth(tracks[i]);
    }
    for (int i = 0; i < count; ++i) {
        int x = centered ? piece.card.middleX() - fit.widths[i] / 2 : piece.card.x(piece.inset);
        if (columns.count > 1) {
            const int left = piece.card.x(piece.inset) + columns.column(i) * columns.pitch;
            x = centered ? left + columns.width / 2 - fit.widths[i] / 2 : left;
        }
        canvas.textOut(x, piece.card.y(piece.top + columns.row(i) * *fit.lineHeight), tracks[i]);
    }
}

int trackColumnCount(const QStringList &tracks, const QString &face)
{
    const int count = int(tracks.size());
    if (count <= SingleColumnTracks)
        return 1;
    const EmMeasures em = emMeasures(face, tracks);
    if (em.cell <= 0 || em.widest <= 0)
        return 1;
    // The em each count allows on paper, before any rounding to points.
    const TrackListPiece &paper = JewelCase::Sheet.back;
    const auto emFor = [&](int columns) {
        const Columns c = trackColumns(paper, columns, count);
        return std::min(paper.blockLimit / (c.rows * em.cell), c.width / em.widest);
    };
    double best = emFor(1);
    if (best >= ReadableEm)
        return 1;
    int chosen = 1;
    for (int columns = 2; columns <= MaxTrackColumns; ++columns) {
        if (const double em = emFor(columns); em > best) {
            best = em;
            chosen = columns;
        }
    }
    return chosen;
}

int fitFrontLines(Canvas &canvas, const FrontPiece &piece, const QString &artist,
                  const QString &title)
{
    const QString artistText = artistLine(artist);
    const QString spine = spineLine(artist, title);
    Font &font = canvas.font();
    font.setSize(piece.startSize);
    // One font for both lines, so after the second fit both fit.
    fitDown(font, piece.lineLimit, [&] { return canvas.textWidth(artistText); });
    fitDown(font, piece.lineLimit, [&] { return canvas.textWidth(title); });
    if (piece.linesLimit)
        return fitDown(font, *piece.linesLimit, [&] { return 2 * canvas.textHeight(spine); }) / 2;
    return canvas.textHeight(spine);
}

void drawFrontLines(Canvas &canvas, const FrontPiece &piece, const QString &artist,
                    const QString &title, int lineHeight)
{
    const QString artistText = artistLine(artist);
    clipInside(canvas, piece.card);
    const int middle = piece.card.middleX();
    canvas.textOut(middle - canvas.textWidth(artistText) / 2, piece.card.y(piece.artistTop),
                   artistText);
    canvas.textOut(middle - canvas.textWidth(title) / 2,
                   piece.card.y(piece.artistTop + piece.titleGap + lineHeight), title);
}

void drawFrontPicture(Canvas &canvas, const FrontPiece &piece, const Picture &picture)
{
    const Canvas::Box &b = piece.card.box;
    canvas.drawPicture(b.x1, b.y1, b.x2, b.y2, picture);
}

int fitSpineText(Canvas &canvas, const SpinePiece &piece, const QString &text)
{
    Font &font = canvas.font();
    font.setName(SpineFace);
    font.setSize(piece.startSize);
    fitDown(font, piece.heightLimit, [&] { return canvas.textHeight(text); });
    return fitDown(font, piece.lengthLimit, [&] { return canvas.textWidth(text); });
}

void drawSpineTexts(Canvas &left, Canvas &right, const SpinePiece &piece, const QString &text,
                    int length, bool swapTurns)
{
    if (&right != &left)
        right.font() = left.font();
    // A text turned the other way starts at the far corner of the same cell, so it stays in
    // its strip: its cell lies on the other side of its start and runs the other way.
    const int cell = swapTurns ? left.textHeight(text) : 0;
    const int leftX = piece.left.x(piece.leftInset);
    const int leftBottom = piece.left.y(piece.left.height() / 2 + length / 2);
    const int rightX = piece.right.x(piece.right.width() - piece.rightInset);
    const int rightTop = piece.right.y(piece.right.height() / 2 - length / 2);
    const int leftTurn = swapTurns ? -UpwardTurn : UpwardTurn;

    // Upward on the left spine and downward on the right, centred on the strips' middle.
    turnFont(left.font(), leftTurn);
    clipInside(left, piece.left);
    if (swapTurns)
        left.textOut(leftX + cell, leftBottom - piece.left.down * length, text);
    else
        left.textOut(leftX, leftBottom, text);
    turnFont(right.font(), -leftTurn);
    clipInside(right, piece.right);
    if (swapTurns)
        right.textOut(rightX - cell, rightTop + piece.right.down * length, text);
    else
        right.textOut(rightX, rightTop, text);
}
