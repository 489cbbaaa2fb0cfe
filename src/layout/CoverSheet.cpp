#include "layout/CoverSheet.h"

#include "canvas/Faces.h"
#include "canvas/Picture.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"
#include "layout/FitLoop.h"
#include "layout/OnePage.h"
#include "layout/SheetFrames.h"
#include "layout/TrackBlock.h"

#include <algorithm>
#include <vector>

namespace {

// Page units of 0.1 mm from the top-left corner of the printable area, y upward.
using SheetFrames::BackCard;
using SheetFrames::clipInside;
using SheetFrames::FrontCard;
using SheetFrames::LeftSpine;
using SheetFrames::RightSpine;

constexpr int TrackStartSize = 50; // points
constexpr int FrontStartSize = 20; // points
constexpr int SpineStartSize = 20; // points
// The track block must end inside the back card: lines start 5 units below its top edge,
// so a block under 1175 ends no lower than the card's lower edge.
constexpr int BlockLimit = 1175;
constexpr int LineLimit = 1100;
constexpr int TrackTop = 105;  // first line's cell, below the origin
constexpr int TrackLeft = 250; // 5 mm inside the back card
constexpr int BackMiddle = 891;
// Two or three columns share the back card between margins of 5 mm on either side, 4 mm apart.
constexpr int ColumnBand = BackCard.x2 - 2 * TrackLeft + BackCard.x1;
constexpr int ColumnGap = 40;
constexpr int FrontLimit = 1150;
constexpr int FrontMiddle = 738;
constexpr int ArtistTop = 1740;
constexpr int TitleGap = 15; // between the artist and the title cells
// The two front lines together must end above the front card's lower edge.
constexpr int FrontLinesLimit = -FrontCard.y2 - ArtistTop - TitleGap;
constexpr int SpineHeightLimit = 64; // the spines' width
constexpr int SpineWidthLimit = 1100;
constexpr int SpineMiddle = 690;
constexpr int LeftSpineX = 137;
constexpr int RightSpineX = 1640;
constexpr int UpwardTurn = 900; // tenths of a degree, counterclockwise

Columns sheetColumns(int count, int tracks)
{
    if (count == 1)
        return {1, std::max(1, tracks), LineLimit, 0};
    return columnsOver(ColumnBand, ColumnGap, count, tracks);
}

void drawTracks(Canvas &page, const QStringList &tracks, bool centered)
{
    const int count = int(tracks.size());
    if (count < 1)
        return;
    const Columns columns = sheetColumns(trackColumnCount(tracks, page.font().name()), count);
    fitDown(page.font(), BlockLimit, [&] { return blockHeight(page, tracks, columns.rows); });

    std::vector<int> widths(std::size_t(count), 0);
    for (int i = 0; i < count; ++i)
        widths[i] = page.textWidth(trackLine(tracks, i));
    const WidestLine widest = widestLine(widths, tracks);
    // Only the widest line is measured again.
    fitDownFrom(
        widest.width, page.font(), columns.width, [&] { return page.textWidth(widest.line); },
        [] {});

    const int step = page.textHeight(trackLine(tracks, 0));
    if (centered) {
        for (int i = 0; i < count; ++i)
            widths[i] = page.textWidth(trackLine(tracks, i));
    }
    for (int i = 0; i < count; ++i) {
        int x = centered ? BackMiddle - widths[i] / 2 : TrackLeft;
        if (columns.count > 1) {
            const int left = TrackLeft + columns.column(i) * columns.pitch;
            x = centered ? left + columns.width / 2 - widths[i] / 2 : left;
        }
        page.textOut(x, -(TrackTop + columns.row(i) * step), trackLine(tracks, i));
    }
}

void drawFront(Canvas &page)
{
    const QString artist = artistLine(PrintArtist);
    const QString spine = spineLine(PrintArtist, PrintTitle);
    page.font().setSize(FrontStartSize);
    fitDown(page.font(), FrontLimit, [&] { return page.textWidth(artist); });
    fitDown(page.font(), FrontLimit, [&] { return page.textWidth(PrintTitle); });
    // At high resolutions a size that fits the width can still be too tall for the card.
    const int lineHeight =
        fitDown(page.font(), FrontLinesLimit, [&] { return 2 * page.textHeight(spine); }) / 2;
    page.textOut(FrontMiddle - page.textWidth(artist) / 2, -ArtistTop, artist);
    page.textOut(FrontMiddle - page.textWidth(PrintTitle) / 2, -(ArtistTop + TitleGap + lineHeight),
                 PrintTitle);
}

void drawSpines(Canvas &page, bool swapTurns)
{
    const QString spine = spineLine(PrintArtist, PrintTitle);
    page.font().setName(SpineFace);
    page.font().setSize(SpineStartSize);
    fitDown(page.font(), SpineHeightLimit, [&] { return page.textHeight(spine); });
    const int w = fitDown(page.font(), SpineWidthLimit, [&] { return page.textWidth(spine); });

    // Upward on the left spine and downward on the right, centred on the strips' middle. A
    // text turned the other way starts at the far corner of the same cell, so it stays in
    // its strip: its cell lies on the other side of its start and runs the other way.
    const int h = swapTurns ? page.textHeight(spine) : 0;
    const int leftBottom = -(SpineMiddle + w / 2);
    const int rightTop = w / 2 - SpineMiddle;
    const int leftTurn = swapTurns ? -UpwardTurn : UpwardTurn;
    turnFont(page.font(), leftTurn);
    clipInside(page, LeftSpine);
    if (swapTurns)
        page.textOut(LeftSpineX + h, leftBottom + w, spine);
    else
        page.textOut(LeftSpineX, leftBottom, spine);
    turnFont(page.font(), -leftTurn);
    clipInside(page, RightSpine);
    if (swapTurns)
        page.textOut(RightSpineX - h, rightTop - w, spine);
    else
        page.textOut(RightSpineX, rightTop, spine);
}

} // namespace

void printCoverSheet(Printer &printer, const Cover &cover)
{
    PrintArtist = cover.artist;
    PrintTitle = cover.title;

    printOnePage(printer, [&](Canvas &page) {
        page.font().setSize(TrackStartSize);
        // The face is the preview's: the chosen one, else "arial", whatever a document before
        // this one left.
        page.font().setName(SpineFace);
        page.font().setName(cover.fontName);
        printer.setPageUnits(SheetFrames::Extent);
        SheetFrames::drawFrames(page);

        clipInside(page, BackCard);
        drawTracks(page, cover.lines, cover.centered);
        if (cover.picture) {
            page.drawPicture(FrontCard.x1, FrontCard.y1, FrontCard.x2, FrontCard.y2,
                             Picture::decode(*cover.picture, FrontPictureName));
        } else {
            clipInside(page, FrontCard);
            drawFront(page);
        }
        drawSpines(page, cover.swapSpines);
        page.unclipText();
    });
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
    const auto emFor = [&](int columns) {
        const Columns c = sheetColumns(columns, count);
        return std::min(BlockLimit / (c.rows * em.cell), c.width / em.widest);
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
