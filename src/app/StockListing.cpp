/*
 * Turns each stock into one tab-separated line on standard output, then reports the refused
 * templates on standard error, so the list can be piped on its own.
 */
#include "app/StockListing.h"

#include "app/ExitStatus.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

QString stockListingLine(const Stock &stock)
{
    // The first note added to an empty description stands bare, and later ones go in brackets:
    // "also sold as A, B (from x, over the one in y)".
    QString description = stock.description;
    const auto add = [&](const QString &more) {
        description += description.isEmpty() ? more : QStringLiteral(" (%1)").arg(more);
    };
    if (!stock.aliases.isEmpty())
        add(QStringLiteral("also sold as %1").arg(stock.aliases.join(QStringLiteral(", "))));
    if (!stock.replaced.isEmpty())
        add(QStringLiteral("from %1, over the one in %2")
                .arg(QFileInfo(stock.file).fileName(),
                     stock.replaced.startsWith(StockList::builtInFolder())
                         ? QStringLiteral("the built-in set")
                         : stock.replaced));
    // An empty description still gets its tab, so the column count holds.
    return QStringList{stock.name(), paperText(stock.paper), labelsText(stock), description}.join(
        QLatin1Char('\t'));
}

int listStock(const StockList &list)
{
    for (const Stock &stock : list.stocks())
        std::fprintf(stdout, "%s\n", qUtf8Printable(stockListingLine(stock)));
    // Refused templates leave the exit status at Success; only a failed write changes it.
    for (const QString &refused : list.refused())
        std::fprintf(stderr, "quirewell: %s\n", qUtf8Printable(refused));
    // A full disk or a closed pipe took the list: said, not taken for a list written.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quirewell: the list of stock could not be written: %s\n",
                     std::strerror(errno));
        return ExitStatus::Failed;
    }
    return ExitStatus::Success;
}
