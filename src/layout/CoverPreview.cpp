#include "layout/CoverPreview.h"

#include "canvas/Picture.h"
#include "cover/CoverTexts.h"
#include "layout/CoverSheet.h"
#include "layout/PieceDrawing.h"
#include "layout/TrackBlock.h"

namespace {

using JewelCase::Preview;

// Clears a card to white in its frame; texts drawn after stay inside the frame.
void clear(Canvas &card, const PieceBox &piece)
{
    drawFrame(card, piece);
    clipInside(card, piece);
}

// The left-aligned redraw clears every card first; the others clear a card after its fit,
// just before drawing on it.
enum class Clear { Done, AfterFit };

// The picture alone when there is one, else the artist and title, fitted. Returns the height of
// a line when there are lines.
std::optional<int> drawFrontCard(Canvas &front, const Cover &cover, Clear clearing)
{
    if (cover.picture) {
        if (clearing == Clear::AfterFit)
            clear(front, Preview.front.card);
        drawFrontPicture(front, Preview.front, Picture::decode(*cover.picture, FrontPictureName));
        return std::nullopt;
    }
    const int lineHeight = fitFrontLines(front, Preview.front, cover.artist, cover.title);
    if (clearing == Clear::AfterFit)
        clear(front, Preview.front.card);
    drawFrontLines(front, Preview.front, cover.artist, cover.title, lineHeight);
    return lineHeight;
}

// Fits the back card's font to the lines and draws them.
void drawBackCard(Canvas &back, const Cover &cover, bool centered, Clear clearing,
                  PreviewMeasures &measures)
{
    TrackListFit fit = fitTrackList(back, Preview.back, cover);
    if (clearing == Clear::AfterFit)
        clear(back, Preview.back.card);
    drawTrackLines(back, Preview.back, fit, centered);
    measures.trackBlockHeight = fit.blockHeight;
    measures.trackWidths = std::move(fit.widths);
    measures.widestWidth = fit.widest;
    measures.lineHeight = fit.lineHeight;
}

} // namespace

PreviewMeasures drawLeftAligned(const PreviewCards &cards, const Cover &cover)
{
    PreviewMeasures measures;
    const std::pair<Canvas *, const PieceBox *> cleared[] = {
        {&cards.back, &Preview.back.card},
        {&cards.front, &Preview.front.card},
        {&cards.leftSpine, &Preview.spines.left},
        {&cards.rightSpine, &Preview.spines.right}};
    for (const auto &[card, piece] : cleared)
        clear(*card, *piece);

    // The chosen face, else "arial", whatever an earlier redraw left.
    for (Canvas *card : {&cards.back, &cards.front})
        card->font().setName(cardsFace(cover.fontName));
    measures.frontLineHeight = drawFrontCard(cards.front, cover, Clear::Done);

    // Both spines carry the same text at the same size; only the left one is measured.
    const QString spine = spineLine(cover.artist, cover.title);
    const int length = fitSpineText(cards.leftSpine, Preview.spines, spine);
    drawSpineTexts(cards.leftSpine, cards.rightSpine, Preview.spines, spine, length, false);

    drawBackCard(cards.back, cover, false, Clear::Done, measures);
    return measures;
}

PreviewMeasures drawCentered(Canvas &back, Canvas &front, const Cover &cover)
{
    // No "arial" first: with no face chosen the cards keep the face they have.
    back.font().setName(cover.fontName);
    PreviewMeasures measures;
    drawBackCard(back, cover, true, Clear::AfterFit, measures);
    measures.frontLineHeight = drawFront(front, cover).frontLineHeight;
    return measures;
}

PreviewMeasures drawFront(Canvas &front, const Cover &cover)
{
    front.font().setSize(Preview.front.startSize);
    front.font().setName(cover.fontName);
    PreviewMeasures measures;
    measures.frontLineHeight = drawFrontCard(front, cover, Clear::AfterFit);
    return measures;
}
