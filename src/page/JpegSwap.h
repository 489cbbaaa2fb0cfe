#pragma once

#include "page/PagedTarget.h"

#include <QString>
#include <vector>

// Whether qpdf is at hand to put pictures' own JPEGs into a PDF written by Qt.
bool jpegSwapPossible();

// Puts each picture's own JPEG into the PDF at `path` in place of the stand-in Qt wrote for
// it, and writes the file again. Qt would decode it and encode it once more: slower than all
// the rest of a cover, and a generation lost. Throws std::runtime_error with the reason.
void swapInJpegs(const QString &path, const std::vector<PageCanvas::SwappedJpeg> &jpegs);

// Puts each picture's pixels into the PDF at `path` in place of the stand-in Qt wrote for it,
// as an update added to the file's end. Qt would make two copies of the pixels in memory, as
// large again as the picture, before it compresses them; here they are compressed a row at a
// time. Throws std::runtime_error with the reason.
void swapInPixels(const QString &path, const std::vector<PageCanvas::SwappedPixels> &pictures);
