#pragma once

#include "canvas/Canvas.h"

#include <vector>

// The lines a user cuts and folds by, on paper, in page units of 0.1 mm with y upward. Each line
// is one unit wide, on the units a frame line takes, so a cut on it is a cut on the frame.

// Crop marks stand this far outside the trim: 5 mm ticks from 2 mm to 7 mm.
constexpr int CropMarkGap = 20;
constexpr int CropMarkReach = 70;

// A fold from one edge of a card to the other: the one unit wide column at `x`, from `top` to
// `bottom` (exclusive), whichever way y grows; dashes and gaps in the canvas's units.
struct FoldLine
{
    int x = 0;
    int top = 0;
    int bottom = 0;
    int dash = 30; // 3 mm on paper
    int gap = 20;  // about 2 mm on paper
    int width = 1; // a pixel where a unit is less, on screen
};

// The box grown by the crop marks' reach on every side.
Canvas::Box withCropMarks(const Canvas::Box &used);

// The fold dashed, beginning and ending with a dash at the card's edges.
void drawFold(Canvas &page, const FoldLine &fold);

// Ticks outside each corner of each trim along its edges, and outside each end of each fold;
// a tick that would lie on another trim is left out, where cards touch.
void drawCropMarks(Canvas &page, const std::vector<Canvas::Box> &trims,
                   const std::vector<FoldLine> &folds);
