#pragma once

#include "canvas/Image.h"
#include "layout/CoverPreview.h"

#include <array>

// The main window's four previews at their sizes, as bitmaps with no window around them.
struct PreviewImages
{
    Image back{400, 353};
    Image leftSpine{22, 353};
    Image rightSpine{22, 353};
    Image front{361, 353};

    PreviewCards cards() { return {back, leftSpine, rightSpine, front}; }
    std::array<Image *, 4> all() { return {&back, &leftSpine, &rightSpine, &front}; }
};
