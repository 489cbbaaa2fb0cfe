#pragma once

#include "sheet/Stock.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// A folder of template files the stock is read from.
struct StockPlace
{
    QString folder;
    // The user's own folder: every .xml file in it is a template file. Elsewhere only the
    // data's "*-templates.xml" are, beside its paper sizes, vendors and categories.
    bool own = false;
};

// The label stock on offer, read from its places in order: the built-in set, the installed
// glabels-data templates, the user's own folder. A stock read later with other measures takes
// the place of one of the same name read earlier, so the user's own file wins, and says whose it
// replaced; the same sheet read again changes nothing. Within one place the first of a name is
// kept and the others refused.
class StockList
{
public:
    // The built-in set (in the program's resources), the folders glabels-data installs its
    // templates in, and $XDG_DATA_HOME/quirewell/stock.
    static std::vector<StockPlace> standardPlaces();
    static QString builtInFolder();
    static QString userFolder();

    // Named papers from the built-in paper-sizes.xml, and the first installed one over them.
    explicit StockList(const std::vector<StockPlace> &places = standardPlaces());

    // Every stock offered, by name, without regard to case.
    const std::vector<Stock> &stocks() const { return m_stocks; }
    // One line for each template refused, naming its file and its "BRAND PART".
    const QStringList &refused() const { return m_refused; }
    // The stock of this name or alias, without regard to case; none when none is offered.
    const Stock *find(const QString &name) const;

private:
    std::vector<Stock> m_stocks;
    QStringList m_refused;
    QHash<QString, int> m_byName;
};
