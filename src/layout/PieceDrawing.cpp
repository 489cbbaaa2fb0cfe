#include "layout/PieceDrawing.h"

#include "base/TrackTime.h"
#include "canvas/Faces.h"
#include "canvas/Picture.h"
#include "cover/CoverTexts.h"
#include "cover/TrackLines.h"
#include "layout/FitLoop.h"

#include <algorithm>

namespace {

constexpr int UpwardTurn = 900; // tenths of a degree, counterclockwise

// An em this high on paper, in 0.1 mm, is read without effort: 7 points as print measures
// them. A list of more than 41 tracks that would end smaller in one column is set in columns.
constexpr int ReadableEm = 25;

// Headings are set apart in bold, on screen and paper alike.
constexpr int HeadingWeight = 700;
const QString TotalLabel = QStringLiteral("Total");
const QString SubtotalLabel = QStringLiteral("Subtotal");
// Between a line and the column of lengths, at the size drawn.
const QString LengthGap = QStringLiteral("  ");

Columns trackColumns(const TrackListPiece &piece, int count, int tracks)
{
    if (count == 1)
        return {1, std::max(1, tracks), piece.lineLimit, 0};
    return columnsOver(piece.card.width() - 2 * piece.inset, piece.columnGap, count, tracks);
}

// The em `items` lines, the widest `widest` em wide, reach on paper in `columns` columns of
// `paper`, before any rounding to points.
double emIn(const TrackListPiece &paper, int columns, int items, const EmMeasures &em,
            double widest)
{
    const Columns c = trackColumns(paper, columns, items);
    return std::min(paper.blockLimit / (c.rows * em.cell), c.width / widest);
}

// As trackColumnCount, for `items` lines (a Total line among them) whose widest is `extraEm`
// wider where a length stands beside it, on the card `paper` as printed.
int columnCount(const QStringList &tracks, int items, double extraEm, const QString &face,
                const TrackListPiece &paper = JewelCase::Sheet.back)
{
    const int count = int(tracks.size());
    if (count <= SingleColumnTracks)
        return 1;
    const EmMeasures em = emMeasures(face, tracks);
    if (em.cell <= 0 || em.widest <= 0)
        return 1;
    const double widest = em.widest + extraEm;
    const auto emFor = [&](int columns) { return emIn(paper, columns, items, em, widest); };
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

// The places of `items` lines in `count` columns, top to bottom, then left to right: a heading
// that would end a column starts the next one, so it is never split from its first track.
// Returns the lines a column then holds.
int placeLines(const QList<bool> &headings, int items, int count, QList<int> &places)
{
    for (int rows = std::max(1, (items + count - 1) / count);; ++rows) {
        places.clear();
        int place = 0;
        for (int i = 0; i < items; ++i) {
            if (count > 1 && headings.value(i) && place % rows == rows - 1 && i + 1 < items)
                ++place;
            places << place++;
        }
        if (place <= rows * count)
            return rows;
    }
}

// A text's width in the weight it is drawn in.
int drawnWidth(Canvas &canvas, const QString &text, bool heading)
{
    if (!heading)
        return canvas.textWidth(text);
    Font &font = canvas.font();
    const int weight = font.weight();
    font.setWeight(HeadingWeight);
    const int width = canvas.textWidth(text);
    font.setWeight(weight);
    return width;
}

// The widest of the lengths (the Total line's sum among them) at the current size.
struct WidestLength
{
    QString text;
    int width = 0;
};

WidestLength widestLength(Canvas &canvas, const TrackListFit &fit)
{
    WidestLength widest{fit.total, fit.total.isEmpty() ? 0 : canvas.textWidth(fit.total)};
    QStringList lengths = fit.lengths;
    for (const auto &subtotal : fit.subtotals)
        lengths << subtotal.second;
    for (const QString &length : lengths)
        if (!length.isEmpty())
            if (const int width = canvas.textWidth(length); width > widest.width)
                widest = {length, width};
    return widest;
}

// The lines as they are drawn, each disc's Subtotal line after its last track and the Total
// line last, and whether each has a length beside it.
struct ListItem
{
    QString text;
    bool heading = false;
    bool withLength = false;
    qsizetype line = -1; // of the cover's; -1 for a sum
    QString length;
};

QList<ListItem> listItems(const TrackListFit &fit)
{
    QList<ListItem> items;
    qsizetype subtotal = 0;
    for (qsizetype i = 0; i < fit.lines.size(); ++i) {
        items << ListItem{fit.lines[i], fit.headings.value(i),
                          !fit.lengths.isEmpty() && !fit.headings.value(i), i,
                          fit.lengths.value(i)};
        if (subtotal < fit.subtotals.size() && fit.subtotals[subtotal].first == i)
            items << ListItem{SubtotalLabel, false, true, -1, fit.subtotals[subtotal++].second};
    }
    if (!fit.total.isEmpty())
        items << ListItem{TotalLabel, false, true, -1, fit.total};
    return items;
}

// The sum of each disc whose tracks all have lengths, after its last track: a disc is a heading
// and the tracks up to the next one.
QList<std::pair<qsizetype, QString>> discSubtotals(const Cover &cover)
{
    QList<std::pair<qsizetype, QString>> subtotals;
    const qsizetype count = cover.lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (!isHeading(cover, i))
            continue;
        qint64 sum = 0;
        bool whole = true;
        qsizetype last = i;
        while (last + 1 < count && !isHeading(cover, last + 1)) {
            const std::optional<int> ms = lineInfo(cover, ++last).lengthMs;
            whole = whole && ms;
            sum += ms.value_or(0);
        }
        if (whole && last > i)
            subtotals << std::pair(last, TrackTime::text(sum));
        i = last;
    }
    return subtotals;
}

// How far a line reaches in its column: its text, and where lengths show, the gap and the column
// of lengths.
int reach(Canvas &canvas, const ListItem &item, int lengthColumn)
{
    const int width = drawnWidth(canvas, item.text, item.heading);
    return item.withLength ? width + canvas.textWidth(LengthGap) + lengthColumn : width;
}

// Fits the widest reach of lines with lengths or headings to the column's width. As for plain
// lines, only the widest line (and the widest length) is measured on the way down; then every
// line is measured again at the size reached, so that a line whose measure rounded otherwise
// still stays clear of its length.
int fitReaches(Canvas &canvas, const TrackListFit &fit, const QList<ListItem> &items, int limit)
{
    for (;;) {
        const WidestLength longest = widestLength(canvas, fit);
        qsizetype chosen = -1;
        int widest = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (const int r = reach(canvas, items[i], longest.width); r > widest) {
                widest = r;
                chosen = i;
            }
        }
        if (widest < limit || chosen < 0)
            return widest;
        const ListItem &item = items[chosen];
        const int reached = fitDownPastFrom(
            widest, true, canvas.font(), limit,
            [&] {
                if (item.heading)
                    return 0; // bold: no least known
                const int text = canvas.leastTextWidth(item.text);
                return item.withLength ? text + canvas.leastTextWidth(LengthGap) +
                                             canvas.leastTextWidth(longest.text)
                                       : text;
            },
            [&] {
                return reach(canvas, item, item.withLength ? canvas.textWidth(longest.text) : 0);
            },
            [] {});
        // Still too wide at the smallest size: it stays there.
        if (reached >= limit)
            return reached;
    }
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

namespace {

// Where a list is set and in how many columns; `fill` grows it back, past the point steps, to
// the largest em that still fits.
struct ListPlace
{
    const TrackListPiece *piece;
    int columns;
    bool fill = false;
};

// The widest line, or where lines have lengths or headings the widest reach, at the current
// size.
int widestReach(Canvas &canvas, const TrackListFit &fit, bool plain)
{
    int widest = 0;
    if (plain) {
        for (const QString &line : fit.lines)
            widest = std::max(widest, canvas.textWidth(line));
        return widest;
    }
    const int longest = widestLength(canvas, fit).width;
    for (const ListItem &item : listItems(fit))
        widest = std::max(widest, reach(canvas, item, longest));
    return widest;
}

// A point of a printer's font is many units (1.7 mm of em at 1200 dpi), so a list stepped down
// by points can end far short of its block. Grows the em by units, below the size one point
// up and the start size, to the largest at which the block and every line still fit.
void growToFit(Canvas &canvas, const TrackListPiece &piece, TrackListFit &fit, bool plain)
{
    Font &font = canvas.font();
    Font up = font;
    up.setSize(font.size() + 1);
    Font start = font;
    start.setSize(piece.startSize);
    const int fitted = font.height();
    const auto fits = [&](int height) {
        font.setHeight(height);
        return blockHeight(canvas, fit.lines, fit.columns.rows) < piece.blockLimit &&
               widestReach(canvas, fit, plain) < fit.columns.width;
    };
    // The largest that fits, between the one reached and the one before it, which did not.
    int low = fitted;
    int high = std::min(up.height(), start.height());
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    font.setHeight(low);
    if (low == fitted)
        return;
    fit.blockHeight = blockHeight(canvas, fit.lines, fit.columns.rows);
    fit.widest = widestReach(canvas, fit, plain);
}
// Says where from its lines, their count with a Total line, the em a length adds to the widest
// and the face.
using ColumnRule = std::function<ListPlace(const QStringList &, int, double, const QString &)>;

TrackListFit fitList(Canvas &canvas, const Cover &cover, const ColumnRule &rule,
                     const TrackListPiece *&placed)
{
    TrackListFit fit;
    const int count = int(cover.lines.size());
    for (const QString &line : cover.lines)
        fit.lines << drawnLine(line);
    const QStringList &lines = fit.lines;

    // Lengths, the Total line and headings, where the cover has them.
    const bool lengths = cover.showLengths && hasLengths(cover);
    const bool headings = hasHeadings(cover);
    double lengthEm = 0;
    if (lengths) {
        for (qsizetype i = 0; i < count; ++i) {
            const std::optional<int> ms = lineInfo(cover, i).lengthMs;
            fit.lengths << (ms ? TrackTime::text(*ms) : QString());
        }
        if (const std::optional<qint64> total = totalLength(cover))
            fit.total = TrackTime::text(*total);
        QStringList sums{fit.total};
        if (headings) {
            fit.subtotals = discSubtotals(cover);
            for (const auto &subtotal : fit.subtotals)
                sums << subtotal.second;
        }
        const QString face = canvas.font().name();
        lengthEm =
            emMeasures(face, fit.lengths + sums).widest + emMeasures(face, {LengthGap}).widest;
    }
    if (headings)
        for (qsizetype i = 0; i < count; ++i)
            fit.headings << isHeading(cover, i);
    const bool plain = !lengths && !headings;
    const QList<ListItem> listed = plain ? QList<ListItem>() : listItems(fit);
    const int items = plain ? count : int(listed.size());

    const ListPlace place = rule(lines, items, lengthEm, canvas.font().name());
    placed = place.piece;
    const TrackListPiece &piece = *place.piece;
    canvas.font().setSize(piece.startSize);
    fit.columns = trackColumns(piece, place.columns, items);
    if (!plain) {
        QList<bool> headingItems;
        for (const ListItem &item : listed)
            headingItems << item.heading;
        fit.columns.rows = placeLines(headingItems, items, fit.columns.count, fit.places);
    }
    if (count > 0)
        fit.blockHeight = fitDownPast(
            canvas.font(), piece.blockLimit,
            [&] { return leastBlockHeight(canvas, fit.columns.rows); },
            [&] { return blockHeight(canvas, lines, fit.columns.rows); });

    fit.widths.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        fit.widths[i] = drawnWidth(canvas, lines[i], fit.headings.value(i));
    if (plain) {
        const WidestLine widest = widestLine(fit.widths, lines);
        // Only the widest line is measured again; the widths stay those taken above.
        fit.widest = fitDownPastFrom(
            widest.width, true, canvas.font(), fit.columns.width,
            [&] { return canvas.leastTextWidth(widest.line); },
            [&] { return canvas.textWidth(widest.line); }, [] {});
    } else {
        fit.widest = fitReaches(canvas, fit, listed, fit.columns.width);
    }
    if (place.fill && count > 0) {
        growToFit(canvas, piece, fit, plain);
        for (int i = 0; i < count; ++i)
            fit.widths[i] = drawnWidth(canvas, lines[i], fit.headings.value(i));
    }

    if (count > 0)
        fit.lineHeight = canvas.textHeight(cover.lines[0]);
    return fit;
}

} // namespace

TrackListFit fitTrackList(Canvas &canvas, const TrackListPiece &piece, const Cover &cover)
{
    const TrackListPiece *placed = nullptr;
    return fitList(
        canvas, cover,
        [&](const QStringList &lines, int items, double extraEm, const QString &face) {
            return ListPlace{&piece, columnCount(lines, items, extraEm, face)};
        },
        placed);
}

FacingListFit fitFacingTrackList(Canvas &canvas, const FacingPages &pages, const FacingPages &paper,
                                 const Cover &cover)
{
    const ColumnRule rule = [&](const QStringList &lines, int items, double extraEm,
                                const QString &face) {
        const int onePage = columnCount(lines, items, extraEm, face, paper.first);
        const EmMeasures em = emMeasures(face, lines);
        if (lines.isEmpty() || em.cell <= 0 || em.widest <= 0)
            return ListPlace{&pages.first, onePage};
        const double widest = em.widest + extraEm;
        if (emIn(paper.first, onePage, items, em, widest) >= ReadableEm)
            return ListPlace{&pages.first, onePage};
        // As many columns on each page, the count that sets the lines largest.
        int chosen = 2;
        double best = emIn(paper.both, chosen, items, em, widest);
        for (int columns = 4; columns <= 2 * MaxTrackColumns; columns += 2)
            if (const double reached = emIn(paper.both, columns, items, em, widest);
                reached > best) {
                best = reached;
                chosen = columns;
            }
        return ListPlace{&pages.both, chosen, true};
    };
    const TrackListPiece *placed = nullptr;
    TrackListFit fit = fitList(canvas, cover, rule, placed);
    return {std::move(fit), placed == &pages.both};
}

namespace {

// Where each column's lines are cut, where columns lie on pages of their own; none: the card's.
using ColumnClip = std::function<void(int column)>;

// Lines with lengths or headings: each in its place, its length right-aligned at the right edge
// of its column, the Total line last.
void drawPlacedLines(Canvas &canvas, const TrackListPiece &piece, TrackListFit &fit, bool centered,
                     const ColumnClip &clip)
{
    const Columns &columns = fit.columns;
    const QList<ListItem> items = listItems(fit);
    const bool lengths = !fit.lengths.isEmpty();
    const int lengthColumn = lengths ? widestLength(canvas, fit).width : 0;
    const int textEnd = lengths ? canvas.textWidth(LengthGap) + lengthColumn : 0;
    Font &font = canvas.font();
    const int weight = font.weight();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ListItem &item = items[i];
        const int column = fit.places[i] / columns.rows;
        const int left = piece.card.x(piece.inset) + column * columns.pitch;
        // One column's lengths end where its lines' band does, as the columns' do.
        const int right = columns.count > 1 ? left + columns.width
                                            : piece.card.x(piece.card.width() - piece.inset);
        const int width = drawnWidth(canvas, item.text, item.heading);
        if (centered && item.line >= 0)
            fit.widths[std::size_t(item.line)] = width;
        int x = left;
        if (centered)
            x = columns.count == 1 && !lengths ? piece.card.middleX() - width / 2
                                               : left + (right - textEnd - left) / 2 - width / 2;
        const int y = piece.card.y(piece.top + fit.places[i] % columns.rows * *fit.lineHeight);
        if (clip)
            clip(column);
        font.setWeight(item.heading ? HeadingWeight : weight);
        canvas.textOut(x, y, item.text);
        font.setWeight(weight);
        if (item.withLength && !item.length.isEmpty())
            canvas.textOut(right - canvas.textWidth(item.length), y, item.length);
    }
}

void drawLines(Canvas &canvas, const TrackListPiece &piece, TrackListFit &fit, bool centered,
               const ColumnClip &clip)
{
    clipInside(canvas, piece.card);
    if (!fit.lineHeight)
        return;
    canvas.noteSet(piece.part);
    if (!fit.places.isEmpty()) {
        drawPlacedLines(canvas, piece, fit, centered, clip);
        return;
    }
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
        if (clip)
            clip(columns.column(i));
        canvas.textOut(x, piece.card.y(piece.top + columns.row(i) * *fit.lineHeight), tracks[i]);
    }
}

} // namespace

void drawTrackLines(Canvas &canvas, const TrackListPiece &piece, TrackListFit &fit, bool centered)
{
    drawLines(canvas, piece, fit, centered, {});
}

void drawFacingTrackLines(Canvas &canvas, const FacingPages &pages, FacingListFit &fit,
                          bool centered)
{
    if (!fit.continued) {
        drawTrackLines(canvas, pages.first, fit.fit, centered);
        return;
    }
    const int half = fit.fit.columns.count / 2;
    drawLines(canvas, pages.both, fit.fit, centered, [&](int column) {
        clipInside(canvas, column < half ? pages.first.card : pages.second);
    });
}

int trackColumnCount(const QStringList &tracks, const QString &face)
{
    return columnCount(tracks, int(tracks.size()), 0, face);
}

int fitFrontLines(Canvas &canvas, const FrontPiece &piece, const QString &artist,
                  const QString &title)
{
    const QString artistText = artistLine(artist);
    const QString spine = spineLine(artist, title);
    Font &font = canvas.font();
    font.setSize(piece.startSize);
    // One font for both lines, so after the second fit both fit.
    fitDownPast(
        font, piece.lineLimit, [&] { return canvas.leastTextWidth(artistText); },
        [&] { return canvas.textWidth(artistText); });
    fitDownPast(
        font, piece.lineLimit, [&] { return canvas.leastTextWidth(title); },
        [&] { return canvas.textWidth(title); });
    if (piece.linesLimit)
        return fitDownPast(
                   font, *piece.linesLimit, [&] { return 2 * canvas.leastTextHeight(); },
                   [&] { return 2 * canvas.textHeight(spine); }) /
               2;
    return canvas.textHeight(spine);
}

void drawFrontLines(Canvas &canvas, const FrontPiece &piece, const QString &artist,
                    const QString &title, int lineHeight)
{
    const QString artistText = artistLine(artist);
    clipInside(canvas, piece.card);
    canvas.noteSet(piece.part);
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

void drawListAndFront(Canvas &canvas, const TrackListPiece &list, const FrontPiece &front,
                      const Cover &cover)
{
    TrackListFit fit = fitTrackList(canvas, list, cover);
    drawTrackLines(canvas, list, fit, cover.centered);
    drawFront(canvas, front, cover);
}

void drawFront(Canvas &canvas, const FrontPiece &front, const Cover &cover)
{
    if (cover.picture)
        drawFrontPicture(canvas, front, Picture::decode(*cover.picture, FrontPictureName));
    else
        drawFrontLines(canvas, front, cover.artist, cover.title,
                       fitFrontLines(canvas, front, cover.artist, cover.title));
}

int fitSpineText(Canvas &canvas, const SpinePiece &piece, const QString &text)
{
    Font &font = canvas.font();
    font.setName(SpineFace);
    font.setSize(piece.startSize);
    fitDownPast(
        font, piece.heightLimit, [&] { return canvas.leastTextHeight(); },
        [&] { return canvas.textHeight(text); });
    return fitDownPast(
        font, piece.lengthLimit, [&] { return canvas.leastTextWidth(text); },
        [&] { return canvas.textWidth(text); });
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

    left.noteSet(piece.part);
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
