#pragma once

#include "canvas/Canvas.h"
#include "cover/Cover.h"

// Where the preview was just drawn: tells the user of each text of the cover that holds
// characters no installed face can draw, in a notice that does not stop the work. A text is
// named once; told again only when it changes.
void tellUndrawable(const Cover &cover);

// Where a page was just printed: tells the user of each part of it whose texts came out too
// small to read with ease, the same way, each once for each size.
void tellSmallTexts(const Canvas &page);
