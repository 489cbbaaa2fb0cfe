#include "page/JpegSwap.h"

#include "page/Qpdf.h"

#include <QFileDevice>
#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Calls `found` with each stand-in image on the document's pages and the index of the size it
// has among `standIns`; throws unless each is found once.
void forEachStandIn(const QpdfDocument &doc, const std::vector<QSize> &standIns,
                    const std::function<void(std::size_t, qpdf_oh image, qpdf_oh dict)> &found)
{
    const QpdfCalls &q = doc.calls();
    const qpdf_data d = doc.data();
    std::vector<int> seen(standIns.size(), 0);
    for (int n = 0, pages = q.numPages(d); n < pages; ++n) {
        const qpdf_oh images =
            q.getKey(d, q.getKey(d, q.pageN(d, size_t(n)), "/Resources"), "/XObject");
        // The walk over the keys has no iterator of its own, so its state sits in the document.
        // The names are copied out before other calls are made on it.
        std::vector<std::string> names;
        for (q.beginKeys(d, images); q.moreKeys(d);)
            names.emplace_back(q.nextKey(d));
        for (const std::string &name : names) {
            const qpdf_oh image = q.getKey(d, images, name.c_str());
            if (!q.isStream(d, image))
                continue;
            const qpdf_oh dict = q.getDict(d, image);
            const qpdf_oh width = q.getKey(d, dict, "/Width");
            const qpdf_oh height = q.getKey(d, dict, "/Height");
            // A form XObject is a stream too, but without a /Width, so it is passed over here.
            if (!q.isInteger(d, width) || !q.isInteger(d, height))
                continue;
            const auto i = std::find(standIns.begin(), standIns.end(),
                                     QSize(q.intValue(d, width), q.intValue(d, height)));
            if (i == standIns.end())
                continue;
            ++seen[std::size_t(i - standIns.begin())];
            found(std::size_t(i - standIns.begin()), image, dict);
        }
    }
    doc.check();
    if (std::any_of(seen.begin(), seen.end(), [](int n) { return n != 1; }))
        throw std::runtime_error("the picture's place was not found");
}

// An RGB picture as Flate with PNG's predictors, which a PDF viewer undoes.
QByteArray imageDictionary(const QSize &size, int lengthObject)
{
    // The length is a reference to an object written after the stream, because this dictionary
    // goes out before the compressed size is known. The decode parameters must match the rows of
    // writeDeflated: a filter byte, then three bytes a pixel, so 301 bytes for a width of 100.
    const QByteArray columns = QByteArray::number(size.width());
    return "<< /Type /XObject /Subtype /Image /Width " + columns + " /Height " +
           QByteArray::number(size.height()) +
           " /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /FlateDecode"
           " /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " +
           columns + " >> /Length " + QByteArray::number(lengthObject) + " 0 R >>";
}

// Rows are read as 32-bit QRgb, so the image must be in a format laid out that way. Alpha is
// dropped.
void writeDeflated(QFileDevice &file, const QImage &pixels)
{
    // Each row less the one above, at zlib's fastest: smaller than Qt's plain Flate of the
    // pixels for photographs, in half its time.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("zlib could not start");
    // Frees zlib's state on every way out, also when a write throws.
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&z, &deflateEnd);
    const std::size_t width = std::size_t(pixels.width()) * 3;
    // The first row has none above it and is reckoned against zeros, as PNG lays down, so it goes
    // out unchanged.
    std::vector<uchar> row(width), above(width, 0), filtered(width + 1);
    filtered[0] = 2; // PNG's Up
    std::vector<uchar> out(1 << 16);
    const auto deflateSome = [&](uchar *in, std::size_t length, int flush) {
        z.next_in = in;
        z.avail_in = uInt(length);
        int result = Z_OK;
        // A full buffer may mean that more is waiting, so deflate is called again until it leaves
        // some room. When finishing, only Z_STREAM_END says that the last bytes are out.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            result = deflate(&z, flush);
            writeWhole(file, QByteArray::fromRawData(reinterpret_cast<const char *>(out.data()),
                                                     qsizetype(out.size() - z.avail_out)));
        } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    };
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *pixel = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (std::size_t x = 0; x < width; x += 3, ++pixel) {
            row[x] = uchar(qRed(*pixel));
            row[x + 1] = uchar(qGreen(*pixel));
            row[x + 2] = uchar(qBlue(*pixel));
        }
        // The difference wraps at 256: 10 below 250 is stored as 16, and the viewer's 250 + 16
        // comes back to 10.
        for (std::size_t x = 0; x < width; ++x)
            filtered[x + 1] = uchar(row[x] - above[x]);
        deflateSome(filtered.data(), filtered.size(), Z_NO_FLUSH);
        // This row becomes the one above; the other buffer is wholly overwritten by the next row.
        std::swap(row, above);
    }
    deflateSome(nullptr, 0, Z_FINISH);
}

// Calls `found` with each of the swapped pictures' stand-ins in the document.
template <typename Swapped>
void forEachStandInOf(const QpdfDocument &doc, const std::vector<Swapped> &swapped,
                      const std::function<void(std::size_t, qpdf_oh image, qpdf_oh dict)> &found)
{
    // Kept in the order of `swapped`, so that the index handed to `found` fits both lists.
    std::vector<QSize> standIns;
    standIns.reserve(swapped.size());
    for (const Swapped &picture : swapped)
        standIns.push_back(picture.standIn);
    forEachStandIn(doc, standIns, found);
}

} // namespace

void writeWhole(QFileDevice &file, const QByteArray &bytes)
{
    // A short write says nothing of why; the next one does.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as a failure too, or the loop would never end.
        if (written <= 0)
            throw std::runtime_error(file.errorString().toStdString());
        done += written;
    }
}

bool jpegSwapPossible()
{
    return qpdf().complete;
}

qint64 lastCrossReference(const QByteArray &pdf)
{
    // The last one counts, since each update to a PDF adds another. The number follows the nine
    // letters of the word: "\n12345\n%%EOF" is simplified to "12345 %%EOF", and the first part is
    // read.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    bool known = false;
    const qint64 at = pdf.mid(startxref + 9, 24).simplified().split(' ')[0].toLongLong(&known);
    const bool whole = pdf.startsWith("%PDF-") && pdf.right(64).trimmed().endsWith("%%EOF");
    // The offset must lead to the word "xref" itself. A PDF with a cross-reference stream has an
    // object there and gets -1.
    return startxref >= 0 && known && whole && pdf.mid(at, 4) == "xref" ? at : -1;
}

void checkPdf(const QpdfDocument &doc, int pages)
{
    const int read = doc.calls().numPages(doc.data());
    doc.check();
    if (read != pages)
        throw std::runtime_error("the PDF has " + std::to_string(read) + " pages of " +
                                 std::to_string(pages));
}

void swapInJpegs(const QpdfDocument &doc, const std::vector<PageCanvas::SwappedJpeg> &jpegs)
{
    const QpdfCalls &q = doc.calls();
    const qpdf_data d = doc.data();
    forEachStandInOf(doc, jpegs, [&](std::size_t i, qpdf_oh image, qpdf_oh dict) {
        const Picture::Jpeg &jpeg = jpegs[i].jpeg;
        q.replaceStreamData(d, image,
                            reinterpret_cast<const unsigned char *>(jpeg.bytes.constData()),
                            size_t(jpeg.bytes.size()), q.newName(d, "/DCTDecode"), q.newNull(d));
        q.replaceKey(d, dict, "/Width", q.newInteger(d, jpeg.size.width()));
        q.replaceKey(d, dict, "/Height", q.newInteger(d, jpeg.size.height()));
        q.replaceKey(d, dict, "/ColorSpace",
                     q.newName(d, jpeg.grey ? "/DeviceGray" : "/DeviceRGB"));
        q.replaceKey(d, dict, "/BitsPerComponent", q.newInteger(d, 8));
        for (const char *key : {"/SMask", "/Mask", "/Decode", "/ImageMask"})
            q.removeKey(d, dict, key);
        doc.check();
    });
}

void swapInPixels(const QByteArray &written, QFileDevice &file,
                  const std::vector<PageCanvas::SwappedPixels> &pictures)
{
    const QpdfCalls &q = loadedQpdf();
    const QpdfDocument doc(q);
    doc.read(written);
    const qpdf_data d = doc.data();
    std::vector<std::pair<int, int>> objects(pictures.size());
    forEachStandInOf(doc, pictures, [&](std::size_t i, qpdf_oh image, qpdf_oh) {
        objects[i] = {q.objectId(d, image), q.generation(d, image)};
        if (objects[i].first <= 0)
            throw std::runtime_error("the picture's place is not an object of its own");
    });
    const qpdf_oh trailer = q.getTrailer(d);
    // /Size is one above the highest object number, so the new length objects start there: with 40
    // and two pictures they are 40 and 41, and /Size becomes 42.
    const int size = q.intValue(d, q.getKey(d, trailer, "/Size"));
    const qint64 previous = lastCrossReference(written);
    if (previous < 0 || q.hasError(d))
        throw std::runtime_error("the PDF has no cross-reference table to add to");

    // Each picture a new version of its stand-in's object, added after what Qt wrote: the
    // pixels go through zlib a row at a time, never a copy of them all in memory.
    if (!written.endsWith('\n'))
        writeWhole(file, "\n");
    std::map<int, QByteArray> entries; // by object number
    const auto startObject = [&](int object, int generation) {
        // The position is taken before the object's first byte is written. Each entry is a section
        // of one object, and its line must be 20 bytes long, hence the blank before the line end:
        // object 12 at 3456 gives "12 1", then "0000003456 00000 n ".
        entries[object] = QByteArray::number(object) + " 1\n" +
                          QByteArray::number(file.pos()).rightJustified(10, '0') + ' ' +
                          QByteArray::number(generation).rightJustified(5, '0') + " n \n";
        writeWhole(file,
                   QByteArray::number(object) + ' ' + QByteArray::number(generation) + " obj\n");
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage &pixels = pictures[i].pixels;
        const int lengthObject = size + int(i);
        startObject(objects[i].first, objects[i].second);
        writeWhole(file, imageDictionary(pixels.size(), lengthObject) + "\nstream\n");
        const qint64 start = file.pos();
        writeDeflated(file, pixels);
        // Measured before the line end that precedes "endstream", which is not part of the data.
        const qint64 length = file.pos() - start;
        writeWhole(file, "\nendstream\nendobj\n");
        startObject(lengthObject, 0);
        writeWhole(file, QByteArray::number(length) + "\nendobj\n");
    }
    q.replaceKey(d, trailer, "/Size", q.newInteger(d, size + qsizetype(pictures.size())));
    // Leads a reader on to the earlier table for all the objects not written anew.
    q.replaceKey(d, trailer, "/Prev", q.newInteger(d, previous));
    QByteArray xref = "xref\n";
    for (const auto &[object, entry] : entries)
        xref += entry;
    const qint64 table = file.pos();
    writeWhole(file, xref + "trailer\n" + q.unparse(d, trailer) + "\nstartxref\n" +
                         QByteArray::number(table) + "\n%%EOF\n");
    doc.check();
}
