/*
 * Measures a page's box against the printable area of a paper, and words the refusal where it does
 * not fit. faultOn does the sums for one paper as it lies. roomFault and paperToHold both ask it
 * first about the paper as given, then, for a wide box on upright paper, about the same paper
 * turned. Their conditions must stay alike: PagedTarget takes the paper one gives and has the
 * other judge it.
 */
#include "page/PaperRoom.h"

#include "base/Errors.h"

#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace {

constexpr double UnitsPerMm = 10.0;
constexpr double Percent = 100.0;
// Millimetres lost to rounding, not to the paper.
constexpr double Slack = 0.005;

QString wholeMm(double mm)
{
    return QString::number(int(std::round(mm)));
}

} // namespace

QString paperName(const QPageSize &size)
{
    // The key is asked of a size made afresh from the id, since a size that came from a printer
    // can carry the printer's own key.
    if (size.id() != QPageSize::Custom)
        return QPageSize(size.id()).key();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return QStringLiteral("%1 \u00d7 %2 mm").arg(wholeMm(mm.width()), wholeMm(mm.height()));
}

void requireRoom(const Canvas::Box &used, const QPageLayout &paper,
                 const PrinterAdjustment &adjustment)
{
    if (const std::optional<QString> fault = roomFault(used, paper, adjustment))
        throw PrinterError(*fault);
}

namespace {

std::optional<QString> faultOn(const Canvas::Box &used, const QPageLayout &paper,
                               const PrinterAdjustment &adjustment, const QString &across)
{
    // Millimetres from the printable area's top-left corner, y downward.
    const double sx = adjustment.scaleX / Percent;
    const double sy = adjustment.scaleY / Percent;
    const double left = std::min(used.x1, used.x2) / UnitsPerMm * sx + adjustment.offsetX;
    const double right = std::max(used.x1, used.x2) / UnitsPerMm * sx + adjustment.offsetX;
    // The y axis turns over here: at full scale and no offset, a box from -2700 to 0 has its top
    // at 0 and its bottom at 270 mm. The offset is added after scaling, so it is not scaled
    // itself.
    const double top = -std::max(used.y1, used.y2) / UnitsPerMm * sy + adjustment.offsetY;
    const double bottom = -std::min(used.y1, used.y2) / UnitsPerMm * sy + adjustment.offsetY;
    const QSizeF area = paper.paintRect(QPageLayout::Millimeter).size();
    const QString name = paperName(paper.pageSize());

    // Only an adjustment can move the page over the top or left edge.
    if (top < -Slack || left < -Slack) {
        // Names the edge that is passed further: 1 mm over the top and 3 mm over the left gives "3
        // mm past the left".
        const bool overTop = top < left;
        return QStringLiteral("The printer adjustment moves the cover %1 mm past the %2 edge of "
                              "what %3 paper leaves for printing.")
            .arg(formatMm(-std::min(top, left)),
                 overTop ? QStringLiteral("top") : QStringLiteral("left"), name);
    }
    if (right > area.width() + Slack || bottom > area.height() + Slack) {
        // What is needed rounded up, what is left rounded down.
        const auto up = [](double mm) { return QString::number(int(std::ceil(mm - Slack))); };
        // Needing 190.2 mm where 190.1 are left reads as 191 against 190; rounding both to the
        // nearest would show 190 twice.
        const auto down = [](double mm) { return QString::number(int(std::floor(mm + Slack))); };
        return QStringLiteral("The cover needs %1 \u00d7 %2 mm; %3 paper%4 leaves %5 \u00d7 %6 mm.")
            .arg(up(right), up(bottom), name, across, down(area.width()), down(area.height()));
    }
    return std::nullopt;
}

QPageLayout turned(const QPageLayout &paper)
{
    QPageLayout across = paper;
    across.setOrientation(QPageLayout::Landscape);
    return across;
}

bool wide(const Canvas::Box &used)
{
    // A square is not wide, so it is never turned.
    return std::abs(used.x2 - used.x1) > std::abs(used.y2 - used.y1);
}

// Where other paper, or the same without margins, would hold a cover laid across.
QString remedy(const Canvas::Box &used, const QPageLayout &paper,
               const PrinterAdjustment &adjustment)
{
    constexpr double UsualMargin = 10.0; // points, as a sheet is laid out
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                         QMarginsF(UsualMargin, UsualMargin, UsualMargin, UsualMargin),
                         QPageLayout::Point);
    QPageLayout borderless = paper;
    // The minimum goes first, since Qt refuses margins below it.
    borderless.setMinimumMargins({});
    borderless.setMargins({});
    // A4 is not proposed to someone already on it. Each proposal is measured with the same
    // adjustment, and where neither helps the message goes without advice.
    const bool onA4 = paper.pageSize().id() != QPageSize::A4 && !faultOn(used, a4, adjustment, {});
    const bool withoutMargins = !faultOn(used, borderless, adjustment, {});
    if (onA4 && withoutMargins)
        return QStringLiteral(" Print it on A4 paper, or with a borderless setting.");
    if (onA4)
        return QStringLiteral(" Print it on A4 paper.");
    if (withoutMargins)
        return QStringLiteral(" Print it with a borderless setting.");
    return {};
}

} // namespace

std::optional<QString> roomFault(const Canvas::Box &used, const QPageLayout &paper,
                                 const PrinterAdjustment &adjustment)
{
    // A box of 280 by 120 mm fails on upright A4 but fits across it, so the answer is no fault; it
    // is then for the caller to turn the paper.
    std::optional<QString> fault = faultOn(used, paper, adjustment, {});
    // A cover wider than tall is laid across paper that stands upright.
    if (!fault || !wide(used) || paper.orientation() == QPageLayout::Landscape)
        return fault;
    const QPageLayout across = turned(paper);
    // The message gives the turned paper's measures, as that is the way a wide cover would be
    // printed.
    if (const std::optional<QString> acrossFault =
            faultOn(used, across, adjustment, QStringLiteral(" laid across")))
        return *acrossFault + remedy(used, across, adjustment);
    return std::nullopt;
}

QPageLayout paperToHold(const Canvas::Box &used, const QPageLayout &paper,
                        const PrinterAdjustment &adjustment)
{
    if (!faultOn(used, paper, adjustment, {}) || !wide(used) ||
        paper.orientation() == QPageLayout::Landscape)
        return paper;
    const QPageLayout across = turned(paper);
    // Where turning does not help either, the paper comes back as it was, and the refusal is left
    // to requireRoom.
    return faultOn(used, across, adjustment, {}) ? paper : across;
}
