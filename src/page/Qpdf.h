#pragma once

// qpdf's C calls, shared by what reworks a PDF after Qt wrote it.

#include <QByteArray>

#include <qpdf/qpdf-c.h>

#include <stdexcept>

// qpdf's C calls, resolved when a PDF first needs them: linked, qpdf and the crypto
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
    decltype(&qpdf_get_trailer) getTrailer = nullptr;
    decltype(&qpdf_oh_get_object_id) objectId = nullptr;
    decltype(&qpdf_oh_get_generation) generation = nullptr;
    decltype(&qpdf_oh_unparse) unparse = nullptr;
    decltype(&qpdf_oh_get_stream_data) getStreamData = nullptr;
    decltype(&qpdf_oh_is_array) isArray = nullptr;
    decltype(&qpdf_oh_get_array_n_items) arrayItems = nullptr;
    decltype(&qpdf_oh_get_array_item) arrayItem = nullptr;
    bool complete = false;
};

// The calls, loaded on first use; `complete` is false where qpdf is missing.
const QpdfCalls &qpdf();
// The calls; throws std::runtime_error where qpdf is missing.
const QpdfCalls &loadedQpdf();

// One qpdf document; any error it reports is thrown.
class QpdfDocument
{
public:
    explicit QpdfDocument(const QpdfCalls &c) : q(c), m_data(c.init())
    {
        q.silenceErrors(m_data);
        q.suppressWarnings(m_data, QPDF_TRUE);
        q.attemptRecovery(m_data, QPDF_FALSE);
    }
    ~QpdfDocument() { q.cleanup(&m_data); }
    QpdfDocument(const QpdfDocument &) = delete;
    QpdfDocument &operator=(const QpdfDocument &) = delete;

    const QpdfCalls &calls() const { return q; }
    qpdf_data data() const { return m_data; }
    // Reads the PDF `pdf`, which must outlive the document, as a whole one: nothing repaired.
    void read(const QByteArray &pdf) const
    {
        q.readMemory(m_data, "cover", pdf.constData(), pdf.size(), nullptr);
        check();
    }
    void check() const
    {
        if (q.hasError(m_data))
            throw std::runtime_error(q.errorText(m_data, q.getError(m_data)));
    }

private:
    const QpdfCalls &q;
    qpdf_data m_data;
};

// The document as a PDF, its streams as they are but for those replaced; throws with the
// reason.
QByteArray pdfBytes(const QpdfDocument &doc);
