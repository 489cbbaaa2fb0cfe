#pragma once

#include "canvas/Canvas.h"
#include "cover/Cover.h"
#include "cover/CoverState.h"

// The four preview pictures of the main window, each measured in its own pixels.
struct PreviewCards
{
    Canvas &back;
    Canvas &leftSpine;
    Canvas &rightSpine;
    Canvas &front;
};

// The preview's redraws draw from a cover: its lines (the tracks drawn), its artist and title
// (what the cards show), its face (empty: the face the card has) and its front picture. Each
// returns what it measured.

// Fits and draws the front card (or its picture alone), both spines with turned text, and the
// back card with left-aligned track lines.
PreviewMeasures drawLeftAligned(const PreviewCards &cards, const Cover &cover);

// Redraws the back card with centred track lines and the front card; leaves the spines alone.
PreviewMeasures drawCentered(Canvas &back, Canvas &front, const Cover &cover);

// Redraws the front card alone, as drawCentered draws it: the picture when there is one, else
// the artist and title.
PreviewMeasures drawFront(Canvas &front, const Cover &cover);
