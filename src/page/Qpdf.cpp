/*
 * Loads the qpdf library while the program runs and turns an edited document back into bytes. One
 * table of function pointers is filled on first use and shared from then on; users either look at
 * its `complete` flag or go through the variant that throws.
 */
#include "page/Qpdf.h"

#include <QLibrary>

const QpdfCalls &qpdf()
{
    // Filled once, on the first call, and a failed load is remembered too: it is not tried again
    // until the program restarts.
    static const QpdfCalls calls = [] {
        // Destroying a QLibrary does not unload the library, so the pointers outlive this local
        // object.
        QLibrary library(QStringLiteral("qpdf"), 29);
        QpdfCalls c;
        bool complete = true;
        const auto resolve = [&](auto &call, const char *name) {
            // The cast takes its type from the member and nothing checks it against the name, so
            // each pair below has to agree. A missing library or function gives null.
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(library.resolve(name));
            // One call not found is enough to make the whole table incomplete.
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
        resolve(c.getTrailer, "qpdf_get_trailer");
        resolve(c.objectId, "qpdf_oh_get_object_id");
        resolve(c.generation, "qpdf_oh_get_generation");
        resolve(c.unparse, "qpdf_oh_unparse");
        resolve(c.getStreamData, "qpdf_oh_get_stream_data");
        resolve(c.isArray, "qpdf_oh_is_array");
        resolve(c.arrayItems, "qpdf_oh_get_array_n_items");
        resolve(c.arrayItem, "qpdf_oh_get_array_item");
        c.complete = complete;
        return c;
    }();
    return calls;
}

const QpdfCalls &loadedQpdf()
{
    const QpdfCalls &q = qpdf();
    // An incomplete table holds null pointers, so it must not reach code that calls through it.
    if (!q.complete)
        throw std::runtime_error("qpdf could not be loaded");
    return q;
}

QByteArray pdfBytes(const QpdfDocument &doc)
{
    const QpdfCalls &q = doc.calls();
    const qpdf_data d = doc.data();
    // Starts the writer that the two settings below apply to, so it has to come first.
    q.initWriteMemory(d);
    // What Qt wrote stays as it is; only what was replaced changes.
    q.compressStreams(d, QPDF_FALSE);
    q.decodeLevel(d, qpdf_dl_none);
    q.write(d);
    // A failed write is thrown here, before the buffer is asked for.
    doc.check();
    // The buffer belongs to qpdf, so the bytes are copied and stay valid after the document is
    // gone.
    return QByteArray(reinterpret_cast<const char *>(q.buffer(d)), qsizetype(q.bufferLength(d)));
}
