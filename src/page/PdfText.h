#pragma once

#include "canvas/DrawnText.h"

class QpdfDocument;

// Whether correctTextMaps() has anything to do: where each glyph drawn is printable ASCII, Qt's
// map is right, and qpdf need not be loaded for the PDF. False where qpdf is missing, and Qt's
// map stays.
bool textMapsToCorrect(const DrawnText &drawn);

// Gives each font of the PDF read into `doc` a map from its glyphs to the text they were drawn
// for, where Qt's own map gives other text (a CJK radical for the ideograph it looks like, a
// presentation form for an Arabic letter, nothing for an emoji) and the PDF shows the glyphs
// just as `drawn` has them; any other font keeps Qt's map. Says whether any map changed; throws
// std::runtime_error with the reason.
bool correctTextMaps(const QpdfDocument &doc, const DrawnText &drawn);
