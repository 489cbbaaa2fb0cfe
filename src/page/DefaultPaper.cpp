#include "page/DefaultPaper.h"

#include "page/Cups.h"

#include <QSizeF>

#include <langinfo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr double PrintServiceMargin = 10.0; // points
constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double HundredthsOfMm = 100.0;

struct DestDeleter
{
    void operator()(cups_dest_t *dest) const { cups().freeDests(1, dest); }
};
struct InfoDeleter
{
    void operator()(cups_dinfo_t *info) const { cups().freeDestInfo(info); }
};
struct HttpDeleter
{
    void operator()(http_t *http) const { cups().close(http); }
};

QPageSize pageSizeOf(double widthMm, double lengthMm, const QString &name)
{
    // A standard size that the service rounds to hundredths of a millimetre is still that size.
    return QPageSize(QSizeF(widthMm, lengthMm), QPageSize::Millimeter, name, QPageSize::FuzzyMatch);
}

// A media name as PWG, IPP or PPD write it ("iso_a4_210x297mm", "A4", "Letter"), in mm.
std::optional<QSizeF> mediaSize(const char *name)
{
    const CupsCalls &c = cups();
    pwg_media_t *media = c.mediaForPwg ? c.mediaForPwg(name) : nullptr;
    if (!media && c.mediaForPpd)
        media = c.mediaForPpd(name);
    if (!media)
        return std::nullopt;
    return QSizeF(media->width / HundredthsOfMm, media->length / HundredthsOfMm);
}

// A media name from the queue's options or defaults, with the printer's margins for it.
bool namedPaper(http_t *http, cups_dest_t *dest, cups_dinfo_t *info, const QByteArray &media,
                PrinterPaper &paper)
{
    constexpr double SameSize = 1.0; // mm
    const std::optional<QSizeF> named = mediaSize(media.constData());
    cups_size_t size{};
    const bool known = info && cups().mediaByName(http, dest, info, media.constData(),
                                                  CUPS_MEDIA_FLAGS_DEFAULT, &size);
    const QSizeF printers(size.width / HundredthsOfMm, size.length / HundredthsOfMm);
    // libcups answers some custom names with another of the printer's sizes (A5 written
    // "custom_148.52x209.9mm_148.52x209.9mm" as 17 x 11 in): its answer counts only where it
    // agrees with the size the name itself gives.
    if (known && (!named || (std::abs(named->width() - printers.width()) <= SameSize &&
                             std::abs(named->height() - printers.height()) <= SameSize))) {
        paper.size = pageSizeOf(printers.width(), printers.height(), {});
        paper.margins = QMarginsF(size.left, size.top, size.right, size.bottom) / HundredthsOfMm;
        return true;
    }
    if (named) {
        paper.size = pageSizeOf(named->width(), named->height(), {});
        return true;
    }
    return false;
}

// An IPP integer member of a collection, in hundredths of a millimetre; nothing unless it is
// a sensible measure (the service may be a remote one).
std::optional<int> hundredths(ipp_t *collection, const char *name)
{
    constexpr int Metre = 100000;
    const CupsCalls &c = cups();
    ipp_attribute_t *attribute = c.ippFind(collection, name, IPP_TAG_INTEGER);
    if (!attribute)
        return std::nullopt;
    const int value = c.ippInteger(attribute, 0);
    if (value < 0 || value > Metre)
        return std::nullopt;
    return value;
}

// media-col-default: the size and, where the printer has them, its margins.
void collectionPaper(ipp_attribute_t *attribute, PrinterPaper &paper)
{
    const CupsCalls &c = cups();
    if (!c.ippCollection || !c.ippFind || !c.ippInteger)
        return;
    ipp_t *media = c.ippCollection(attribute, 0);
    ipp_attribute_t *sizeAttribute =
        media ? c.ippFind(media, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *size = sizeAttribute ? c.ippCollection(sizeAttribute, 0) : nullptr;
    if (!size)
        return;
    const std::optional<int> width = hundredths(size, "x-dimension");
    const std::optional<int> length = hundredths(size, "y-dimension");
    if (!width || !length || *width == 0 || *length == 0)
        return;
    paper.size = pageSizeOf(*width / HundredthsOfMm, *length / HundredthsOfMm, {});
    const auto margin = [&](const char *name) {
        return hundredths(media, name).value_or(0) / HundredthsOfMm;
    };
    const QMarginsF margins(margin("media-left-margin"), margin("media-top-margin"),
                            margin("media-right-margin"), margin("media-bottom-margin"));
    if (margins.left() + margins.right() < *width / HundredthsOfMm &&
        margins.top() + margins.bottom() < *length / HundredthsOfMm)
        paper.margins = margins;
}

} // namespace

std::optional<PrinterPaper> printerPaper(const QString &queue)
{
    const CupsCalls &c = cups();
    if (!c.close || !c.getNamedDest || !c.freeDests || !c.getOption || !c.copyDestInfo ||
        !c.freeDestInfo || !c.findDestDefault || !c.ippString || !c.mediaByName)
        return std::nullopt;
    // A service that does not answer would block every request for half a minute.
    const std::unique_ptr<http_t, HttpDeleter> http(connectToPrintService());
    if (!http)
        return std::nullopt;
    const QByteArray name = queue.toUtf8();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(
        c.getNamedDest(http.get(), queue.isEmpty() ? nullptr : name.constData(), nullptr));
    if (!dest)
        return std::nullopt;
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(c.copyDestInfo(http.get(), dest.get()));

    PrinterPaper paper;
    paper.queue = QString::fromUtf8(dest->name);
    paper.size = QPageSize(QPageSize::A4);
    // The user's own default for the queue comes first, by its IPP or its PPD name.
    for (const char *option : {"media", "PageSize"}) {
        const QByteArray media = c.getOption(option, dest->num_options, dest->options);
        if (!media.isEmpty() && namedPaper(http.get(), dest.get(), info.get(), media, paper))
            return paper;
    }
    if (!info)
        return paper;
    if (ipp_attribute_t *fallback =
            c.findDestDefault(http.get(), dest.get(), info.get(), "media")) {
        const QByteArray media = c.ippString(fallback, 0, nullptr);
        if (!media.isEmpty() && namedPaper(http.get(), dest.get(), info.get(), media, paper))
            return paper;
    }
    // Where the driver's default paper has no single IPP name (a PPD with Letter also listed
    // as ANSI A), the service leaves media-default empty but still gives its size here.
    if (ipp_attribute_t *col = c.findDestDefault(http.get(), dest.get(), info.get(), "media-col"))
        collectionPaper(col, paper);
    return paper;
}

QPageSize localePaper()
{
    // glibc gives LC_PAPER's measures in millimetres, as a number in a pointer's place.
    const auto mm = [](nl_item item) {
        const char *answer = nl_langinfo(item);
        unsigned int value = 0;
        std::memcpy(&value, &answer, sizeof value);
        return value;
    };
    constexpr unsigned int LetterWidth = 216;
    constexpr unsigned int LetterHeight = 279;
    if (mm(_NL_PAPER_WIDTH) == LetterWidth && mm(_NL_PAPER_HEIGHT) == LetterHeight)
        return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

std::optional<PrinterPaper> defaultPrinterPaper()
{
    return printerPaper({});
}

AskedPaper askDefaultPrinterPaper()
{
    // libcups is loaded here, not on the thread: its libraries' constructors (p11-kit's
    // newlocale) wait for the locale lock while holding the loader's, and this thread takes the
    // two the other way round when a strerror() loads an iconv module, so both would wait for
    // ever. On the thread only the print service is asked, which loads nothing.
    cups();
    return std::async(std::launch::async, defaultPrinterPaper).share();
}

QPageLayout sheetPageLayout(const std::optional<PrinterPaper> &paper)
{
    const QPageSize size = paper ? paper->size : QPageSize(QPageSize::A4);
    const QMarginsF own = paper ? paper->margins * PointsPerMm : QMarginsF();
    const QMarginsF margins(
        std::max(own.left(), PrintServiceMargin), std::max(own.top(), PrintServiceMargin),
        std::max(own.right(), PrintServiceMargin), std::max(own.bottom(), PrintServiceMargin));
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}
