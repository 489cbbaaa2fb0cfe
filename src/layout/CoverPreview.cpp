#include "layout/CoverPreview.h"

#include "canvas/Picture.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"
#include "layout/CoverSheet.h"
#include "layout/FitLoop.h"
#include "layout/TrackBlock.h"

#include <algorithm>

namespace {

constexpr int CardStartSize = 50;  // points
constexpr int SpineStartSize = 20; // points
constexpr int FrontMargin = 10;    // pixels: the front lines stay under W - 10
constexpr int ArtistTop = 135;     // pixels
constexpr int TitleGap = 5;        // pixels between the artist and the title cells
constexpr int BlockMargin = 4;     // pixels: the track block stays under H - 4
constexpr int LineMargin = 30;     // pixels: the widest track line stays under W - 30
constexpr int TrackLeft = 10;      // pixels
constexpr int TrackTop = 5;        // pixels
constexpr int SpineEndMargin = 5;  // pixels: the spine text stays under H - 5
constexpr int ColumnMargin = 10;   // pixels: columns keep this from either side of the card
constexpr int ColumnGap = 12;      // pixels between columns: 4 mm, as on paper

// Clears a card to white in its frame; texts drawn after stay inside the frame.
void clear(Canvas &card)
{
    card.rectangle(0, 0, card.width(), card.height());
    card.clipText(1, 1, card.width() - 1, card.height() - 1);
}

// Fits the one front font to both lines and takes the height of a line in it.
void fitFrontCard(Canvas &front)
{
    const int limit = front.width() - FrontMargin;
    const QString artist = artistLine(Artist);
    fitDown(front.font(), limit, [&] { return front.textWidth(artist); });
    fitDown(front.font(), limit, [&] { return front.textWidth(Title); });
    FrontLineHeight = front.textHeight(spineLine(Artist, Title));
}

// Over the inside of the card's frame, which stays on top.
void drawFrontPicture(Canvas &front, const CoverPicture &picture)
{
    front.drawPicture(0, 0, front.width(), front.height(),
                      Picture::decode(picture, FrontPictureName));
}

void drawFrontCard(Canvas &front)
{
    const int middle = front.width() / 2;
    const QString artist = artistLine(Artist);
    front.textOut(middle - front.textWidth(artist) / 2, ArtistTop, artist);
    front.textOut(middle - front.textWidth(Title) / 2, ArtistTop + TitleGap + FrontLineHeight,
                  Title);
}

// The columns the back card's lines are set in: one at the width it always had, or columns
// of equal width between margins, as many as the sheet takes.
Columns previewColumns(Canvas &back, const QStringList &tracks)
{
    const int count = std::max(TrackCount, 0);
    const int columns = trackColumnCount(tracks.mid(0, count), back.font().name());
    if (columns == 1)
        return {1, std::max(1, count), back.width() - LineMargin, 0};
    return columnsOver(back.width() - 2 * ColumnMargin, ColumnGap, columns, count);
}

// Where line i starts: at the left of its column, or centred on it by its width.
int trackX(const Canvas &back, const Columns &columns, int i, bool centered)
{
    if (columns.count == 1)
        return centered ? back.width() / 2 - TrackWidths[i] / 2 : TrackLeft;
    const int left = ColumnMargin + columns.column(i) * columns.pitch;
    return centered ? left + columns.width / 2 - TrackWidths[i] / 2 : left;
}

int trackY(const Columns &columns, int i)
{
    return columns.row(i) * LineHeight + TrackTop;
}

// Fits the back card's font to the track list: first its height, then the widest line,
// and takes the widths and the line height that the lines are placed by.
Columns fitTrackBlock(Canvas &back, const QStringList &tracks)
{
    const bool hasTracks = TrackCount >= 1;
    const Columns columns = previewColumns(back, tracks);
    const auto height = [&] { return hasTracks ? blockHeight(back, tracks, columns.rows) : 0; };
    if (hasTracks)
        TrackBlockHeight = height();
    fitDownFrom(
        TrackBlockHeight, back.font(), back.height() - BlockMargin,
        [&] { return TrackBlockHeight = height(); }, [] {});

    if (TrackWidths.size() < std::size_t(TrackCount))
        TrackWidths.resize(TrackCount);
    // Entries past the last track stay 0, also where a removed track left its width.
    std::fill(TrackWidths.begin() + std::max(TrackCount, 0), TrackWidths.end(), 0);
    for (int i = 0; i < TrackCount; ++i)
        TrackWidths[i] = back.textWidth(trackLine(tracks, i));

    const WidestLine widest = widestLine(TrackWidths, tracks);
    // Only the widest line is measured again; the table keeps the widths taken above.
    WidestWidth = fitDownFrom(
        widest.width, back.font(), columns.width, [&] { return back.textWidth(widest.line); },
        [] {});

    // With no tracks there is no line to take the height from, and nothing to place.
    if (hasTracks)
        LineHeight = back.textHeight(trackLine(tracks, 0));
    return columns;
}

} // namespace

void drawLeftAligned(const PreviewCards &cards, const QStringList &tracks,
                     const QString &artistField, const QString &titleField)
{
    Canvas &back = cards.back;
    Canvas &front = cards.front;
    Canvas &left = cards.leftSpine;
    Canvas &right = cards.rightSpine;

    back.font().setName(SpineFace);
    front.font().setName(SpineFace);
    back.font().setSize(CardStartSize);
    front.font().setSize(CardStartSize);

    Artist = artistField;
    Title = titleField;

    back.pen().width = 1;
    clear(back);
    clear(front);
    clear(left);
    clear(right);

    back.font().setName(FontName);
    front.font().setName(FontName);
    if (cards.frontPicture) {
        drawFrontPicture(front, *cards.frontPicture);
    } else {
        fitFrontCard(front);
        drawFrontCard(front);
    }

    // Both spines carry the same text at the same size; only the left one is measured.
    const QString spine = spineLine(Artist, Title);
    left.font().setName(SpineFace);
    left.font().setSize(SpineStartSize);
    right.font().setSize(SpineStartSize);
    const auto stepRight = [&] { fitStep(right.font()); };
    fitDown(
        left.font(), left.width(), [&] { return left.textHeight(spine); }, stepRight);
    const int w = fitDown(
        left.font(), left.height() - SpineEndMargin, [&] { return left.textWidth(spine); },
        stepRight);

    // Reads upward on the left spine, downward on the right, centred on the strips' height.
    turnFont(left.font(), 900);
    left.textOut(1, left.height() / 2 + w / 2, spine);
    right.font().setName(SpineFace);
    turnFont(right.font(), -900);
    right.textOut(right.width() - 1, left.height() / 2 - w / 2, spine);

    const Columns columns = fitTrackBlock(back, tracks);
    for (int i = 0; i < TrackCount; ++i)
        back.textOut(trackX(back, columns, i, false), trackY(columns, i), trackLine(tracks, i));
}

void drawCentered(Canvas &back, Canvas &front, const QStringList &tracks,
                  const CoverPicture *frontPicture)
{
    back.font().setSize(CardStartSize);
    back.font().setName(FontName);
    const Columns columns = fitTrackBlock(back, tracks);
    Centered = true;

    back.pen().width = 1;
    clear(back);
    // Each line is placed by its own width at the fitted size.
    for (int i = 0; i < TrackCount; ++i)
        TrackWidths[i] = back.textWidth(trackLine(tracks, i));
    for (int i = 0; i < TrackCount; ++i)
        back.textOut(trackX(back, columns, i, true), trackY(columns, i), trackLine(tracks, i));

    drawFront(front, frontPicture);
}

void drawFront(Canvas &front, const CoverPicture *frontPicture)
{
    front.font().setSize(CardStartSize);
    front.font().setName(FontName);
    if (frontPicture) {
        clear(front);
        drawFrontPicture(front, *frontPicture);
        return;
    }
    fitFrontCard(front);
    clear(front);
    drawFrontCard(front);
}
