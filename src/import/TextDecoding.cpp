/*
 * Turns bytes in an unknown or a named encoding into a QString, and tells which encoding a guess
 * settles on. Automatic decoding goes from the surest evidence to the weakest: a byte-order mark,
 * then UTF-8 without errors, then uchardet's guess converted by iconv, and Windows-1252 when those
 * give nothing. A named encoding skips the guessing, but a mark still comes first. Names are
 * brought to upper case before they are compared, because the comparisons are case-sensitive. No
 * changing state is kept between calls.
 */
#include "import/TextDecoding.h"

#include <QByteArrayList>
#include <QStringDecoder>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <optional>

namespace {

// 0x80 to 0x9F, where Windows-1252 differs from Latin-1; 0 marks the five unassigned bytes,
// which keep their Latin-1 (control) meaning.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One UTF-16 unit for each byte, so it cannot fail and serves as the last resort. 0x80 takes entry
// 0 and becomes U+20AC; 0x81 finds 0 there and stays U+0081.
QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A plain char may be signed; without the cast a byte from 0x80 up could turn negative and
        // miss the range test below.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char16_t unit = byte;
        if (byte >= 0x80 && byte <= 0x9F && Cp1252High[byte - 0x80] != 0)
            unit = Cp1252High[byte - 0x80];
        text[i] = QChar(unit);
    }
    return text;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of holding it back for a next
    // call. Errors are not checked here: the text is returned with replacement characters in it.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray detectedEncoding(const QByteArray &bytes)
{
    // uchardet_t is itself a pointer type, hence the remove_pointer; the deleter frees the
    // detector on each return.
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(
        uchardet_new(), &uchardet_delete);
    // A result other than 0 means failure, which is reported as an empty name, like no guess at
    // all.
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())))
        return {};
    // Ends the input, so that the detector settles on an answer before it is asked for the
    // charset.
    uchardet_data_end(detector.get());
    // The name belongs to the detector, so it is copied before the detector goes.
    return QByteArray(uchardet_get_charset(detector.get())).toUpper();
}

// Rippers on Windows write its code pages, which are supersets of the standard sets and
// keep the backslash of paths a backslash.
QByteArray windowsSuperset(const QByteArray &encoding)
{
    if (encoding == "SHIFT_JIS" || encoding == "SHIFT-JIS" || encoding == "SJIS")
        return "CP932";
    if (encoding == "BIG5")
        return "CP950";
    if (encoding == "EUC-KR" || encoding == "UHC")
        return "CP949";
    return encoding;
}

bool isWindows1252(const QByteArray &encoding)
{
    return encoding == "WINDOWS-1252" || encoding == "CP1252";
}

// The encoding to decode with, or nothing for Windows-1252. uchardet's guesses among the
// Latin-script code pages are no better than chance on Western text with a few accented
// letters ("Señor" comes out as ISO-8859-10), so those stay Windows-1252, as do answers that
// need a mark or that glibc cannot decode.
QByteArray legacyEncoding(const QByteArray &detected)
{
    static const QByteArrayList latinScript = {
        "ASCII",        "ISO-8859-1",        "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",
        "ISO-8859-9",   "ISO-8859-10",       "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",
        "ISO-8859-16",  "WINDOWS-1250",      "WINDOWS-1252", "WINDOWS-1254", "WINDOWS-1257",
        "WINDOWS-1258", "MAC-CENTRALEUROPE", "IBM852",       "VISCII"};
    // Callers read the empty name as Windows-1252.
    if (detected.isEmpty() || detected.startsWith("UTF-") || detected.startsWith("X-ISO-10646") ||
        latinScript.contains(detected))
        return {};
    return windowsSuperset(detected);
}

// Bytes decoded by glibc, each byte that is not part of a valid character as U+FFFD; an empty
// optional when glibc does not know the encoding.
std::optional<QString> decodeWithIconv(const QByteArray &encoding, const QByteArray &bytes)
{
    const iconv_t converter = iconv_open("UTF-8", encoding.constData());
    if (converter == iconv_t(-1))
        return std::nullopt;
    QByteArray utf8;
    std::array<char, 4096> buffer;
    // iconv takes a pointer to non-const input but only moves it along; the bytes are not written
    // to.
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char *out = buffer.data();
        size_t outLeft = buffer.size();
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        // Saved at once, as the append below may allocate and change errno.
        const int error = errno;
        // Output made before an error counts too, so it is appended before the result is looked
        // at.
        utf8.append(buffer.data(), qsizetype(buffer.size() - outLeft));
        // E2BIG only means that the buffer is full: the next round goes on from where iconv left
        // the input.
        if (result != size_t(-1) || error == E2BIG)
            continue;
        // An invalid or cut-off sequence: one replacement character for its first byte.
        utf8.append("\xEF\xBF\xBD");
        // Stepping over one byte guarantees progress, so the loop ends, and lets a valid character
        // right after the bad byte still be read.
        ++in;
        --inLeft;
        // Puts the converter back in its initial shift state, which matters for encodings that
        // switch sets by escape sequences.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return QString::fromUtf8(utf8);
}

// The text behind a byte-order mark, where the bytes begin with one.
std::optional<QString> decodeMarked(const QByteArray &bytes)
{
    // The mark is cut off before decoding. Bytes that are only a mark give an empty text, not
    // nullopt, so the caller stops there.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    return std::nullopt;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder works only when its result is taken.
    const QString decoded = utf8.decode(bytes);
    // Plain ASCII and empty input count as UTF-8.
    return !utf8.hasError();
}

} // namespace

QString decodeText(const QByteArray &bytes)
{
    if (std::optional<QString> marked = decodeMarked(bytes))
        return *marked;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // "Señor" in Windows-1252 fails here: 0xF1 opens a four-byte sequence, but "o" cannot continue
    // it. The bytes then go on to the guess.
    if (QString text = utf8.decode(bytes); !utf8.hasError())
        return text;
    if (const QByteArray encoding = legacyEncoding(detectedEncoding(bytes)); !encoding.isEmpty())
        if (std::optional<QString> decoded = decodeWithIconv(encoding, bytes))
            return *decoded;
    return fromWindows1252(bytes);
}

QString decodeText(const QByteArray &bytes, const QByteArray &chosen)
{
    const QByteArray encoding = windowsSuperset(chosen.toUpper());
    if (encoding.isEmpty())
        return decodeText(bytes);
    if (std::optional<QString> marked = decodeMarked(bytes))
        return *marked;
    // Unlike the automatic path, a chosen UTF-8 is kept even when the bytes have errors.
    if (encoding == "UTF-8")
        return decodeWith(QStringConverter::Utf8, bytes);
    // Uses the table rather than iconv, so unassigned bytes come out as they do after a guess.
    if (isWindows1252(encoding))
        return fromWindows1252(bytes);
    if (std::optional<QString> decoded = decodeWithIconv(encoding, bytes))
        return *decoded;
    return fromWindows1252(bytes);
}

// Repeats the order of the automatic decodeText without returning the text; a change to one needs
// the same change in the other.
QByteArray guessedEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return "UTF-8";
    if (bytes.startsWith("\xFF\xFE"))
        return "UTF-16LE";
    if (bytes.startsWith("\xFE\xFF"))
        return "UTF-16BE";
    if (isUtf8(bytes))
        return "UTF-8";
    QByteArray encoding = legacyEncoding(detectedEncoding(bytes));
    // Stands for decodeText's fallback when iconv cannot open the guessed encoding.
    if (encoding.isEmpty() || !isKnownEncoding(encoding))
        return "WINDOWS-1252";
    return encoding;
}

bool isKnownEncoding(const QByteArray &name)
{
    const QByteArray encoding = windowsSuperset(name.toUpper());
    if (encoding.isEmpty())
        return false;
    // decodeText handles these two without iconv, so iconv is not asked about them.
    if (encoding == "UTF-8" || isWindows1252(encoding))
        return true;
    const iconv_t converter = iconv_open("UTF-8", encoding.constData());
    if (converter == iconv_t(-1))
        return false;
    iconv_close(converter);
    return true;
}

const QList<TextEncoding> &commonEncodings()
{
    // Built on the first call and kept, so the returned reference stays valid. CP932, CP950 and
    // CP949 are the names windowsSuperset gives, so a guess of those sets matches its entry.
    static const QList<TextEncoding> encodings = {
        {QStringLiteral("Unicode (UTF-8)"), "UTF-8"},
        {QStringLiteral("Western (Windows-1252)"), "WINDOWS-1252"},
        {QStringLiteral("Western (ISO-8859-15)"), "ISO-8859-15"},
        {QStringLiteral("Central European (Windows-1250)"), "CP1250"},
        {QStringLiteral("Cyrillic (Windows-1251)"), "CP1251"},
        {QStringLiteral("Cyrillic (KOI8-R)"), "KOI8-R"},
        {QStringLiteral("Cyrillic (KOI8-U)"), "KOI8-U"},
        {QStringLiteral("Greek (Windows-1253)"), "CP1253"},
        {QStringLiteral("Turkish (Windows-1254)"), "CP1254"},
        {QStringLiteral("Hebrew (Windows-1255)"), "CP1255"},
        {QStringLiteral("Arabic (Windows-1256)"), "CP1256"},
        {QStringLiteral("Baltic (Windows-1257)"), "CP1257"},
        {QStringLiteral("Vietnamese (Windows-1258)"), "CP1258"},
        {QStringLiteral("Thai (Windows-874)"), "CP874"},
        {QStringLiteral("Japanese (Shift-JIS)"), "CP932"},
        {QStringLiteral("Japanese (EUC-JP)"), "EUC-JP"},
        {QStringLiteral("Chinese, simplified (GBK, GB18030)"), "GB18030"},
        {QStringLiteral("Chinese, traditional (Big5)"), "CP950"},
        {QStringLiteral("Korean (EUC-KR)"), "CP949"},
    };
    return encodings;
}

bool isPlainText(QStringView text)
{
    // The category also covers U+007F to U+009F, so a 0x81 that fromWindows1252 passed through
    // makes the text not plain. U+FFFD is no control character and passes.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    return true;
}

bool hasBinaryBytes(QByteArrayView bytes)
{
    // UTF-16 writes "A" as 0x41 and 0x00, so its zero bytes say nothing about binary content.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        // With a signed char, 0xE9 would be negative, fall below 0x20 and be taken for a control
        // byte.
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0x7F || (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' &&
                                byte != 0x1B && byte != 0x0E && byte != 0x0F);
    });
}
