#include "page/JpegSwap.h"

#include <QFile>
#include <QLibrary>
#include <QSaveFile>

#include <qpdf/qpdf-c.h>

#include <stdexcept>

namespace {

// qpdf's C calls, resolved when a PDF first takes a picture: linked, qpdf and the crypto
// libraries under it would load at every start of the program.
struct QpdfCalls
{
    decltype(&qpdf_init) init = nullptr;
    decltype(&qpdf_cleanup) cleanup = nullptr;
    decltype(&qpdf_silence_errors) silenceErrors = nullptr;
    decltype(&qpdf_set_suppress_warnings) suppressWarnings = nullptr;
    decltype(&qpdf_set_attempt_recovery) attemptRecovery = nullptr;
    decltype(&qpdf_read_memory) readMemory = nullptr;
    decltype(&qpdf_has_error) hasError = nullptr;
    decltype(&qpdf_get_error) getError = nullptr;
    decltype(&qpdf_get_error_full_text) errorText = nullptr;
    decltype(&qpdf_get_num_pages) numPages = nullptr;
    decltype(&qpdf_get_page_n) pageN = nullptr;
    decltype(&qpdf_oh_get_key) getKey = nullptr;
    decltype(&qpdf_oh_begin_dict_key_iter) beginKeys = nullptr;
    decltype(&qpdf_oh_dict_more_keys) moreKeys = nullptr;
    decltype(&qpdf_oh_dict_next_key) nextKey = nullptr;
    decltype(&qpdf_oh_is_stream) isStream = nullptr;
    decltype(&qpdf_oh_get_dict) getDict = nullptr;
    decltype(&qpdf_oh_is_integer) isInteger = nullptr;
    decltype(&qpdf_oh_get_int_value_as_int) intValue = nullptr;
    decltype(&qpdf_oh_replace_stream_data) replaceStreamData = nullptr;
    decltype(&qpdf_oh_new_name) newName = nullptr;
    decltype(&qpdf_oh_new_null) newNull = nullptr;
    decltype(&qpdf_oh_new_integer) newInteger = nullptr;
    decltype(&qpdf_oh_replace_key) replaceKey = nullptr;
    decltype(&qpdf_oh_remove_key) removeKey = nullptr;
    decltype(&qpdf_init_write_memory) initWriteMemory = nullptr;
    decltype(&qpdf_set_compress_streams) compressStreams = nullptr;
    decltype(&qpdf_set_decode_level) decodeLevel = nullptr;
    decltype(&qpdf_write) write = nullptr;
    decltype(&qpdf_get_buffer_length) bufferLength = nullptr;
    decltype(&qpdf_get_buffer) buffer = nullptr;
    bool complete = false;
};

const QpdfCalls &qpdf()
{
    static const QpdfCalls calls = [] {
        QLibrary library(QStringLiteral("qpdf"), 29);
        QpdfCalls c;
        bool complete = true;
        const auto resolve = [&](auto &call, const char *name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(library.resolve(name));
            complete = complete && call;
        };
        resolve(c.init, "qpdf_init");
        resolve(c.cleanup, "qpdf_cleanup");
        resolve(c.silenceErrors, "qpdf_silence_errors");
        resolve(c.suppressWarnings, "qpdf_set_suppress_warnings");
        resolve(c.attemptRecovery, "qpdf_set_attempt_recovery");
        resolve(c.readMemory, "qpdf_read_memory");
        resolve(c.hasError, "qpdf_has_error");
        resolve(c.getError, "qpdf_get_error");
        resolve(c.errorText, "qpdf_get_error_full_text");
        resolve(c.numPages, "qpdf_get_num_pages");
        resolve(c.pageN, "qpdf_get_page_n");
        resolve(c.getKey, "qpdf_oh_get_key");
        resolve(c.beginKeys, "qpdf_oh_begin_dict_key_iter");
        resolve(c.moreKeys, "qpdf_oh_dict_more_keys");
        resolve(c.nextKey, "qpdf_oh_dict_next_key");
        resolve(c.isStream, "qpdf_oh_is_stream");
        resolve(c.getDict, "qpdf_oh_get_dict");
        resolve(c.isInteger, "qpdf_oh_is_integer");
        resolve(c.intValue, "qpdf_oh_get_int_value_as_int");
        resolve(c.replaceStreamData, "qpdf_oh_replace_stream_data");
        resolve(c.newName, "qpdf_oh_new_name");
        resolve(c.newNull, "qpdf_oh_new_null");
        resolve(c.newInteger, "qpdf_oh_new_integer");
        resolve(c.replaceKey, "qpdf_oh_replace_key");
        resolve(c.removeKey, "qpdf_oh_remove_key");
        resolve(c.initWriteMemory, "qpdf_init_write_memory");
        resolve(c.compressStreams, "qpdf_set_compress_streams");
        resolve(c.decodeLevel, "qpdf_set_decode_level");
        resolve(c.write, "qpdf_write");
        resolve(c.bufferLength, "qpdf_get_buffer_length");
        resolve(c.buffer, "qpdf_get_buffer");
        c.complete = complete;
        return c;
    }();
    return calls;
}

// One qpdf document; any error it reports is thrown.
class Document
{
public:
    explicit Document(const QpdfCalls &c) : q(c), m_data(c.init())
    {
        q.silenceErrors(m_data);
        q.suppressWarnings(m_data, QPDF_TRUE);
        q.attemptRecovery(m_data, QPDF_FALSE);
    }
    ~Document() { q.cleanup(&m_data); }
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    qpdf_data data() const { return m_data; }
    void check() const
    {
        if (q.hasError(m_data))
            throw std::runtime_error(q.errorText(m_data, q.getError(m_data)));
    }

private:
    const QpdfCalls &q;
    qpdf_data m_data;
};

} // namespace

bool jpegSwapPossible()
{
    return qpdf().complete;
}

void swapInJpegs(const QString &path, const std::vector<PageCanvas::SwappedJpeg> &jpegs)
{
    const QpdfCalls &q = qpdf();
    if (!q.complete)
        throw std::runtime_error("qpdf could not be loaded");
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    const QByteArray written = in.readAll();
    in.close();

    const Document doc(q);
    const qpdf_data d = doc.data();
    q.readMemory(d, "cover", written.constData(), written.size(), nullptr);
    doc.check();
    std::vector<int> found(jpegs.size(), 0);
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
            const QSize size(q.intValue(d, width), q.intValue(d, height));
            std::size_t i = 0;
            while (i < jpegs.size() && jpegs[i].standIn != size)
                ++i;
            if (i == jpegs.size())
                continue;
            ++found[i];
            const Picture::Jpeg &jpeg = jpegs[i].jpeg;
            q.replaceStreamData(
                d, image, reinterpret_cast<const unsigned char *>(jpeg.bytes.constData()),
                size_t(jpeg.bytes.size()), q.newName(d, "/DCTDecode"), q.newNull(d));
            q.replaceKey(d, dict, "/Width", q.newInteger(d, jpeg.size.width()));
            q.replaceKey(d, dict, "/Height", q.newInteger(d, jpeg.size.height()));
            q.replaceKey(d, dict, "/ColorSpace",
                         q.newName(d, jpeg.grey ? "/DeviceGray" : "/DeviceRGB"));
            q.replaceKey(d, dict, "/BitsPerComponent", q.newInteger(d, 8));
            for (const char *key : {"/SMask", "/Mask", "/Decode", "/ImageMask"})
                q.removeKey(d, dict, key);
            doc.check();
        }
    }
    doc.check();
    for (int n : found) {
        if (n != 1)
            throw std::runtime_error("the picture's place was not found");
    }

    q.initWriteMemory(d);
    // What Qt wrote stays as it is; only the pictures change.
    q.compressStreams(d, QPDF_FALSE);
    q.decodeLevel(d, qpdf_dl_none);
    q.write(d);
    doc.check();
    QSaveFile file(path);
    // Qt could write the file; a folder that takes no new files must not stop it now.
    file.setDirectWriteFallback(true);
    const qint64 length = qint64(q.bufferLength(d));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(q.buffer(d)), length) != length || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}
