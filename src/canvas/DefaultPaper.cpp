/*
 * Asks CUPS for the default queue's paper and turns the answer into a portrait page layout in
 * points. defaultPrinterPaper() returns nothing without a usable service or queue, and A4 when the
 * queue's media is unset or unknown; sheetPageLayout() accepts either outcome. Connection, queue
 * and queue details are held by owners that release them in reverse order.
 */
#include "canvas/DefaultPaper.h"

#include "canvas/Cups.h"

#include <QSizeF>

#include <algorithm>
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

// A media name as PWG, IPP or PPD write it ("iso_a4_210x297mm", "A4", "Letter").
std::optional<QPageSize> mediaSize(const char *name)
{
    const CupsCalls &c = cups();
    // Either lookup may be absent from the loaded calls; the PPD one is tried only when the PWG
    // one finds nothing.
    pwg_media_t *media = c.mediaForPwg ? c.mediaForPwg(name) : nullptr;
    if (!media && c.mediaForPpd)
        media = c.mediaForPpd(name);
    if (!media)
        return std::nullopt;
    return pageSizeOf(media->width / HundredthsOfMm, media->length / HundredthsOfMm, {});
}

} // namespace

std::optional<PrinterPaper> defaultPrinterPaper()
{
    const CupsCalls &c = cups();
    // The deleters call their functions unchecked, so these must be present before any owner is
    // made; mediaSize() checks its own two.
    if (!c.close || !c.getNamedDest || !c.freeDests || !c.getOption || !c.copyDestInfo ||
        !c.freeDestInfo || !c.findDestDefault || !c.ippString || !c.mediaByName)
        return std::nullopt;
    // A service that does not answer would block every request for half a minute.
    const std::unique_ptr<http_t, HttpDeleter> http(connectToPrintService());
    if (!http)
        return std::nullopt;
    // With no name given, CUPS picks the default queue.
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(
        c.getNamedDest(http.get(), nullptr, nullptr));
    if (!dest)
        return std::nullopt;
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(c.copyDestInfo(http.get(), dest.get()));

    PrinterPaper paper;
    paper.queue = QString::fromUtf8(dest->name);
    paper.size = QPageSize(QPageSize::A4);
    // An unset option comes back null and makes an empty array, which leads to the queue's own
    // default below.
    QByteArray media = c.getOption("media", dest->num_options, dest->options);
    if (media.isEmpty() && info) {
        if (ipp_attribute_t *fallback =
                c.findDestDefault(http.get(), dest.get(), info.get(), "media"))
            media = c.ippString(fallback, 0, nullptr);
    }
    if (media.isEmpty())
        return paper;

    cups_size_t size{};
    if (info && c.mediaByName(http.get(), dest.get(), info.get(), media.constData(),
                              CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
        // CUPS counts in hundredths of a millimetre: 21000 by 29700 becomes 210 by 297 mm.
        paper.size = pageSizeOf(size.width / HundredthsOfMm, size.length / HundredthsOfMm, {});
        paper.margins = QMarginsF(size.left, size.top, size.right, size.bottom) / HundredthsOfMm;
    } else if (const std::optional<QPageSize> known = mediaSize(media.constData())) {
        // A name alone tells no margins, so they stay as PrinterPaper starts them.
        paper.size = *known;
    }
    return paper;
}

QPageLayout sheetPageLayout(const std::optional<PrinterPaper> &paper)
{
    const QPageSize size = paper ? paper->size : QPageSize(QPageSize::A4);
    const QMarginsF own = paper ? paper->margins * PointsPerMm : QMarginsF();
    // The larger margin wins on each side: 5 mm is about 14.2 points and stays, 3 mm is about 8.5
    // and becomes 10.
    const QMarginsF margins(
        std::max(own.left(), PrintServiceMargin), std::max(own.top(), PrintServiceMargin),
        std::max(own.right(), PrintServiceMargin), std::max(own.bottom(), PrintServiceMargin));
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}
