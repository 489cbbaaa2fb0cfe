#pragma once

#include "canvas/Image.h"
#include "layout/CardSizes.h"
#include "layout/CoverPreview.h"

#include <array>

// The main window's four previews at their sizes, as bitmaps with no window around them.
struct PreviewImages
{
    Image back{CardSize::Back.width(), CardSize::Back.height()};
    Image leftSpine{CardSize::Spine.width(), CardSize::Spine.height()};
    Image rightSpine{CardSize::Spine.width(), CardSize::Spine.height()};
    Image front{CardSize::Front.width(), CardSize::Front.height()};

    PreviewCards cards() { return {back, leftSpine, rightSpine, front}; }
    std::array<Image *, 4> all() { return {&back, &leftSpine, &rightSpine, &front}; }
};
