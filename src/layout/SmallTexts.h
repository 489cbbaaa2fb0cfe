#pragma once

#include "canvas/Canvas.h"

#include <QStringList>

// Under this size on paper a text is hard to read.
inline constexpr double ReadablePoints = 6.0;

// A page's fonts take their em heights in page units of 0.1 mm: `emHeight` of them is so many
// points on paper, whatever the printer's resolution.
double pointsOnPaper(int emHeight);

// One notice for each named part of the page just printed whose texts were drawn under the
// readable size, naming the part and its size on paper. Texts that read well give none.
QStringList smallTextNotices(const Canvas &page);
