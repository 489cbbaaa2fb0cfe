#pragma once

#include "canvas/DrawnText.h"

#include <QString>

// Gives each font of the PDF at `path` a map from its glyphs to the text they were drawn for,
// where Qt's own map gives other text (a CJK radical for the ideograph it looks like, a
// presentation form for an Arabic letter, nothing for an emoji) and the PDF shows the glyphs
// just as `drawn` has them; any other font keeps Qt's map. Throws std::runtime_error with the
// reason where the file cannot be written again.
void correctTextMaps(const QString &path, const DrawnText &drawn);
