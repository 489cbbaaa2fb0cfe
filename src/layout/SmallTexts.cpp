/*
 * Turns the em heights a page recorded for its set parts into points and words one sentence for
 * each part below the readable limit, in the page's order.
 */
#include "layout/SmallTexts.h"

#include <cmath>

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double UnitsPerInch = 254.0;

} // namespace

double pointsOnPaper(int emHeight)
{
    // The double constants keep the fraction: 21 units give 21 * 72 / 254 = 5.95 points, noticed
    // as 5.9, while 22 give 6.24 and pass.
    return emHeight * PointsPerInch / UnitsPerInch;
}

QStringList smallTextNotices(const Canvas &page)
{
    QStringList notices;
    for (const Canvas::SetPart &set : page.setParts()) {
        const double points = pointsOnPaper(set.emHeight);
        if (points >= ReadablePoints)
            continue;
        QString part = set.part;
        // Only this copy is capitalised, to open the sentence.
        part[0] = part[0].toUpper();
        notices << QStringLiteral("%1 at %2 pt on paper, under the %3 pt that reads with ease.")
                       // Cut, not rounded, so that a size under 6 is never shown as 6.
                       .arg(part, QString::number(std::floor(points * 10) / 10, 'f', 1),
                            QString::number(ReadablePoints, 'f', 0));
    }
    return notices;
}
