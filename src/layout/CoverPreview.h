#pragma once

#include "base/CoverPicture.h"
#include "canvas/Canvas.h"

#include <QStringList>

// The four preview pictures of the main window, each measured in its own pixels, and the
// picture the main window holds for the front card.
struct PreviewCards
{
    Canvas &back;
    Canvas &leftSpine;
    Canvas &rightSpine;
    Canvas &front;
    const CoverPicture *frontPicture = nullptr;
};

// Takes the artist and title, then fits and draws the front card (or its picture alone), both
// spines with turned text, and the back card with left-aligned track lines.
void drawLeftAligned(const PreviewCards &cards, const QStringList &tracks,
                     const QString &artistField, const QString &titleField);

// Redraws the back card with centred track lines and the front card; leaves the spines and
// the artist and title as they are, and sets Centered.
void drawCentered(Canvas &back, Canvas &front, const QStringList &tracks,
                  const CoverPicture *frontPicture = nullptr);

// Redraws the front card alone, as drawCentered draws it: the picture when there is one, else
// the artist and title the last left-aligned redraw took.
void drawFront(Canvas &front, const CoverPicture *frontPicture);
