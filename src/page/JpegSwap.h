#pragma once

#include "page/PagedTarget.h"

#include <QByteArray>
#include <vector>

class QFileDevice;
class QpdfDocument;

// Writes all of `bytes` to a file opened unbuffered, however many writes it takes; throws
// std::runtime_error with the system's reason, which a buffered device can lose.
void writeWhole(QFileDevice &file, const QByteArray &bytes);

// Whether qpdf is at hand to put pictures' own JPEGs into a PDF written by Qt.
bool jpegSwapPossible();

// Where a PDF's last cross-reference table starts, as the PDF's end gives it: -1 where the PDF
// does not start and end as a whole one does, or the table is not there.
qint64 lastCrossReference(const QByteArray &pdf);

// Throws std::runtime_error with the reason unless the PDF read into `doc` has `pages` pages.
void checkPdf(const QpdfDocument &doc, int pages);

// Puts each picture's own JPEG into the PDF Qt wrote, read into `doc`, in place of the
// stand-in Qt wrote for it. Qt would decode it and encode it once more: slower than all the
// rest of a cover, and a generation lost. Throws std::runtime_error with the reason.
void swapInJpegs(const QpdfDocument &doc, const std::vector<PageCanvas::SwappedJpeg> &jpegs);

// Puts each picture's pixels into the PDF `written`, which `out` holds up to its end, in place
// of the stand-in Qt wrote for it, as an update added to `out`. Qt would make two copies of the
// pixels in memory, as large again as the picture, before it compresses them; here they are
// compressed a row at a time. Throws std::runtime_error with the reason.
void swapInPixels(const QByteArray &written, QFileDevice &out,
                  const std::vector<PageCanvas::SwappedPixels> &pictures);
