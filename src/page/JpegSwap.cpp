#include "page/JpegSwap.h"

#include "page/Qpdf.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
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

void write(QFile &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error(file.errorString().toStdString());
}

// An RGB picture as Flate with PNG's predictors, which a PDF viewer undoes.
QByteArray imageDictionary(const QSize &size, int lengthObject)
{
    const QByteArray columns = QByteArray::number(size.width());
    return "<< /Type /XObject /Subtype /Image /Width " + columns + " /Height " +
           QByteArray::number(size.height()) +
           " /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /FlateDecode"
           " /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " +
           columns + " >> /Length " + QByteArray::number(lengthObject) + " 0 R >>";
}

void writeDeflated(QFile &file, const QImage &pixels)
{
    // Each row less the one above, at zlib's fastest: smaller than Qt's plain Flate of the
    // pixels for photographs, in half its time.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("zlib could not start");
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&z, &deflateEnd);
    const std::size_t width = std::size_t(pixels.width()) * 3;
    std::vector<uchar> row(width), above(width, 0), filtered(width + 1);
    filtered[0] = 2; // PNG's Up
    std::vector<uchar> out(1 << 16);
    const auto deflateSome = [&](uchar *in, std::size_t length, int flush) {
        z.next_in = in;
        z.avail_in = uInt(length);
        int result = Z_OK;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            result = deflate(&z, flush);
            write(file, QByteArray::fromRawData(reinterpret_cast<const char *>(out.data()),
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
        for (std::size_t x = 0; x < width; ++x)
            filtered[x + 1] = uchar(row[x] - above[x]);
        deflateSome(filtered.data(), filtered.size(), Z_NO_FLUSH);
        std::swap(row, above);
    }
    deflateSome(nullptr, 0, Z_FINISH);
}

// Reads the PDF Qt wrote (`written`, which must outlive the document) into `doc` and calls
// `found` with each of the swapped pictures' stand-ins in it.
template <typename Swapped>
void forEachStandInOf(const QpdfDocument &doc, const QByteArray &written,
                      const std::vector<Swapped> &swapped,
                      const std::function<void(std::size_t, qpdf_oh image, qpdf_oh dict)> &found)
{
    doc.calls().readMemory(doc.data(), "cover", written.constData(), written.size(), nullptr);
    doc.check();
    std::vector<QSize> standIns;
    for (const Swapped &picture : swapped)
        standIns.push_back(picture.standIn);
    forEachStandIn(doc, standIns, found);
}

} // namespace

bool jpegSwapPossible()
{
    return qpdf().complete;
}

void swapInJpegs(const QString &path, const std::vector<PageCanvas::SwappedJpeg> &jpegs)
{
    const QpdfCalls &q = qpdf();
    const QByteArray written = readBack(q, path);
    const QpdfDocument doc(q);
    const qpdf_data d = doc.data();
    forEachStandInOf(doc, written, jpegs, [&](std::size_t i, qpdf_oh image, qpdf_oh dict) {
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

    // What Qt wrote stays as it is; only the pictures change.
    writeOver(doc, path);
}

void swapInPixels(const QString &path, const std::vector<PageCanvas::SwappedPixels> &pictures)
{
    const QpdfCalls &q = qpdf();
    const QByteArray written = readBack(q, path);
    const QpdfDocument doc(q);
    const qpdf_data d = doc.data();
    std::vector<std::pair<int, int>> objects(pictures.size());
    forEachStandInOf(doc, written, pictures, [&](std::size_t i, qpdf_oh image, qpdf_oh) {
        objects[i] = {q.objectId(d, image), q.generation(d, image)};
        if (objects[i].first <= 0)
            throw std::runtime_error("the picture's place is not an object of its own");
    });
    const qpdf_oh trailer = q.getTrailer(d);
    const int size = q.intValue(d, q.getKey(d, trailer, "/Size"));
    const qsizetype startxref = written.lastIndexOf("startxref");
    bool known = false;
    const qint64 previous =
        written.mid(startxref + 9, 24).simplified().split(' ')[0].toLongLong(&known);
    if (startxref < 0 || !known || q.hasError(d))
        throw std::runtime_error("the PDF has no cross-reference table to add to");

    // Each picture a new version of its stand-in's object, added after what Qt wrote: the
    // pixels go through zlib a row at a time, never a copy of them all in memory.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(file.errorString().toStdString());
    if (!written.endsWith('\n'))
        write(file, "\n");
    std::map<int, QByteArray> entries; // by object number
    const auto startObject = [&](int object, int generation) {
        entries[object] = QByteArray::number(object) + " 1\n" +
                          QByteArray::number(file.pos()).rightJustified(10, '0') + ' ' +
                          QByteArray::number(generation).rightJustified(5, '0') + " n \n";
        write(file, QByteArray::number(object) + ' ' + QByteArray::number(generation) + " obj\n");
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage &pixels = pictures[i].pixels;
        const int lengthObject = size + int(i);
        startObject(objects[i].first, objects[i].second);
        write(file, imageDictionary(pixels.size(), lengthObject) + "\nstream\n");
        const qint64 start = file.pos();
        writeDeflated(file, pixels);
        const qint64 length = file.pos() - start;
        write(file, "\nendstream\nendobj\n");
        startObject(lengthObject, 0);
        write(file, QByteArray::number(length) + "\nendobj\n");
    }
    q.replaceKey(d, trailer, "/Size", q.newInteger(d, size + qsizetype(pictures.size())));
    q.replaceKey(d, trailer, "/Prev", q.newInteger(d, previous));
    QByteArray xref = "xref\n";
    for (const auto &[object, entry] : entries)
        xref += entry;
    const qint64 table = file.pos();
    write(file, xref + "trailer\n" + q.unparse(d, trailer) + "\nstartxref\n" +
                    QByteArray::number(table) + "\n%%EOF\n");
    doc.check();
    if (!file.flush())
        throw std::runtime_error(file.errorString().toStdString());
}
