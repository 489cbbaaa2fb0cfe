#include "CoverPreview.h"

#include "CoverState.h"
#include "FitLoop.h"
#include "TrackLines.h"

#include <algorithm>
#include <limits>

namespace {

const QString SpineFace = QStringLiteral("arial");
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

QString artistLine()
{
    return Artist + QStringLiteral(": ");
}
QString spineText()
{
    return Artist + QStringLiteral(": ") + Title;
}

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
    const QString artist = artistLine();
    fitDown(front.font(), limit, [&] { return front.textWidth(artist); });
    fitDown(front.font(), limit, [&] { return front.textWidth(Title); });
    FrontLineHeight = front.textHeight(spineText());
}

void drawFrontCard(Canvas &front)
{
    const int middle = front.width() / 2;
    const QString artist = artistLine();
    front.textOut(middle - front.textWidth(artist) / 2, ArtistTop, artist);
    front.textOut(middle - front.textWidth(Title) / 2, ArtistTop + TitleGap + FrontLineHeight,
                  Title);
}

int blockHeight(Canvas &back, const QStringList &tracks)
{
    const qint64 height = qint64(back.textHeight(trackLine(tracks, 0))) * TrackCount;
    return int(std::min<qint64>(height, std::numeric_limits<int>::max()));
}

// Fits the back card's font to the track list: first its height, then the widest line,
// and takes the widths and the line height that the lines are placed by.
void fitTrackBlock(Canvas &back, const QStringList &tracks)
{
    const bool hasTracks = TrackCount >= 1;
    if (hasTracks)
        TrackBlockHeight = blockHeight(back, tracks);
    fitDownFrom(
        TrackBlockHeight, back.font(), back.height() - BlockMargin,
        [&] { return TrackBlockHeight = hasTracks ? blockHeight(back, tracks) : 0; }, [] {});

    if (TrackWidths.size() < std::size_t(TrackCount))
        TrackWidths.resize(TrackCount);
    for (int i = 0; i < TrackCount; ++i)
        TrackWidths[i] = back.textWidth(trackLine(tracks, i));

    // Entries past the last track are 0 and never win; of equal widths the first wins.
    WidestWidth = 0;
    QString widest;
    for (std::size_t i = 0; i < TrackWidths.size(); ++i) {
        if (TrackWidths[i] > WidestWidth) {
            WidestWidth = TrackWidths[i];
            widest = trackLine(tracks, int(i));
        }
    }
    // Only the widest line is measured again; the table keeps the widths taken above.
    WidestWidth = fitDownFrom(
        WidestWidth, back.font(), back.width() - LineMargin, [&] { return back.textWidth(widest); },
        [] {});

    // With no tracks there is no line to take the height from, and nothing to place.
    if (hasTracks)
        LineHeight = back.textHeight(trackLine(tracks, 0));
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
    fitFrontCard(front);
    drawFrontCard(front);

    // Both spines carry the same text at the same size; only the left one is measured.
    const QString spine = spineText();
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

    fitTrackBlock(back, tracks);
    for (int i = 0; i < TrackCount; ++i)
        back.textOut(TrackLeft, i * LineHeight + TrackTop, trackLine(tracks, i));
}

void drawCentered(Canvas &back, Canvas &front, const QStringList &tracks)
{
    back.font().setSize(CardStartSize);
    back.font().setName(FontName);
    fitTrackBlock(back, tracks);
    Centered = true;

    back.pen().width = 1;
    clear(back);
    // Each line is placed by its own width at the fitted size.
    const int middle = back.width() / 2;
    for (int i = 0; i < TrackCount; ++i)
        TrackWidths[i] = back.textWidth(trackLine(tracks, i));
    for (int i = 0; i < TrackCount; ++i)
        back.textOut(middle - TrackWidths[i] / 2, i * LineHeight + TrackTop, trackLine(tracks, i));

    front.font().setSize(CardStartSize);
    front.font().setName(FontName);
    fitFrontCard(front);
    clear(front);
    drawFrontCard(front);
}
