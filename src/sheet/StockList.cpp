#include "sheet/StockList.h"

#include "sheet/TemplateReader.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString BuiltIn = QStringLiteral(":/stock");

// Where Debian's glabels-data puts its templates, and where the Qt version of its program would.
const QStringList InstalledFolders{QStringLiteral("/usr/share/libglabels-3.0/templates"),
                                   QStringLiteral("/usr/share/glabels-qt/templates")};

QString key(const QString &name)
{
    return name.toCaseFolded();
}

// A file of paper sizes, or none where it is past the cap: cut short, it would give some sizes
// and not others.
QByteArray readSmall(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(StockLimits::MaxFileBytes + 1);
    return bytes.size() > StockLimits::MaxFileBytes ? QByteArray() : bytes;
}

PaperSizes paperSizes(const std::vector<StockPlace> &places)
{
    PaperSizes papers = readPaperSizes(readSmall(BuiltIn + QStringLiteral("/paper-sizes.xml")));
    for (const StockPlace &place : places) {
        if (place.own || place.folder == BuiltIn)
            continue;
        const QString path = place.folder + QStringLiteral("/paper-sizes.xml");
        if (QFile::exists(path)) {
            papers.insert(readPaperSizes(readSmall(path)));
            break;
        }
    }
    return papers;
}

QStringList templateFiles(const StockPlace &place)
{
    const QDir folder(place.folder);
    QStringList files;
    // Unreadable files too, so that each is named as one that cannot be read.
    for (const QString &name : folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        if (place.own || name.endsWith(QStringLiteral("-templates.xml")))
            files << folder.filePath(name);
    return files;
}

} // namespace

std::vector<StockPlace> StockList::standardPlaces()
{
    std::vector<StockPlace> places{{BuiltIn, false}};
    for (const QString &folder : InstalledFolders)
        if (QDir(folder).exists()) {
            places.push_back({folder, false});
            break;
        }
    places.push_back({userFolder(), true});
    return places;
}

QString StockList::builtInFolder()
{
    return BuiltIn;
}

QString StockList::userFolder()
{
    // $XDG_DATA_HOME, else ~/.local/share, whatever the application's name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quirewell/stock");
}

StockList::StockList(const std::vector<StockPlace> &places)
{
    const PaperSizes papers = paperSizes(places);
    std::vector<StockAlias> aliases;
    QSet<QString> notOffered;
    for (const StockPlace &place : places) {
        // The names this place has given, so that a second of a name in it is refused.
        QHash<QString, QString> named;
        for (const QString &path : templateFiles(place)) {
            TemplateFile read = readTemplateFile(path, papers);
            m_refused << read.refused;
            for (const QString &name : read.notOffered)
                notOffered.insert(key(name));
            for (Stock &stock : read.stocks) {
                const QString name = key(stock.name());
                if (const auto first = named.constFind(name); first != named.cend()) {
                    m_refused << QStringLiteral("%1: %2: %3 has a template of the same name")
                                     .arg(path, stock.name(), *first);
                    continue;
                }
                named.insert(name, path);
                const auto earlier = m_byName.constFind(name);
                if (earlier == m_byName.cend()) {
                    m_byName.insert(name, int(m_stocks.size()));
                    m_stocks.push_back(std::move(stock));
                    continue;
                }
                // The same sheet again (the installed data's copy of a built-in one) changes
                // nothing, so a replacement names the file the user would look in.
                Stock &replaced = m_stocks[*earlier];
                if (stock.sameSheet(replaced))
                    continue;
                stock.replaced = replaced.file;
                replaced = std::move(stock);
            }
            aliases.insert(aliases.end(), read.aliases.begin(), read.aliases.end());
        }
    }

    // An alias is the other name of a stock on offer; a real stock of that name comes first, and
    // an alias given again (the built-in set's, then the installed data's) counts once. One of a
    // template not offered goes with it, whose line, if any, is already given.
    // An alias may name another alias: each pass resolves those whose target is known by now.
    QHash<QString, int> aliased;
    for (bool resolved = true; resolved && !aliases.empty();) {
        resolved = false;
        std::vector<StockAlias> pending;
        for (const StockAlias &alias : aliases) {
            const QString name = key(alias.name);
            const QString target = key(alias.target);
            if (m_byName.contains(name) || aliased.contains(name) || notOffered.contains(name))
                continue;
            const int index = m_byName.value(target, aliased.value(target, -1));
            if (index >= 0) {
                aliased.insert(name, index);
                m_stocks[index].aliases << alias.name;
            } else if (notOffered.contains(target)) {
                notOffered.insert(name);
            } else {
                pending.push_back(alias);
                continue;
            }
            resolved = true;
        }
        aliases = std::move(pending);
    }
    for (const StockAlias &alias : aliases)
        m_refused << QStringLiteral("%1: %2: it is sold as %3, which is not on offer")
                         .arg(alias.file, alias.name, alias.target);

    std::sort(m_stocks.begin(), m_stocks.end(), [](const Stock &a, const Stock &b) {
        return a.name().compare(b.name(), Qt::CaseInsensitive) < 0;
    });
    m_byName.clear();
    for (int index = 0; index < int(m_stocks.size()); ++index) {
        m_byName.insert(key(m_stocks[index].name()), index);
        for (const QString &alias : m_stocks[index].aliases)
            m_byName.insert(key(alias), index);
    }
}

const Stock *StockList::find(const QString &name) const
{
    const auto found = m_byName.constFind(key(name.simplified()));
    return found == m_byName.cend() ? nullptr : &m_stocks[*found];
}
