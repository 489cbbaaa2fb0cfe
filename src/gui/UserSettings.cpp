#include "gui/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString RecentKey = QStringLiteral("recentCovers");

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void store(const QStringList &paths)
{
    QSettings settings;
    settings.setValue(RecentKey, paths);
}

QString folderKey(RememberedFolders::Kind kind)
{
    switch (kind) {
    case RememberedFolders::Kind::Covers:
        return QStringLiteral("folders/covers");
    case RememberedFolders::Kind::Pdf:
        return QStringLiteral("folders/pdf");
    case RememberedFolders::Kind::Import:
        return QStringLiteral("folders/import");
    case RememberedFolders::Kind::Pictures:
        return QStringLiteral("folders/pictures");
    }
    return {};
}

} // namespace

namespace RecentCovers {

QStringList list()
{
    // Settings are the user's file, edited by hand perhaps: only non-empty texts, once each.
    QStringList paths;
    for (const QString &path : QSettings().value(RecentKey).toStringList()) {
        if (!path.isEmpty() && !paths.contains(path) && paths.size() < Max)
            paths << path;
    }
    return paths;
}

void add(const QString &path)
{
    QStringList paths = list();
    const QString added = absolute(path);
    paths.removeAll(added);
    paths.prepend(added);
    store(paths.mid(0, Max));
}

void remove(const QString &path)
{
    QStringList paths = list();
    paths.removeAll(path);
    paths.removeAll(absolute(path));
    store(paths);
}

void clear()
{
    store({});
}

} // namespace RecentCovers

namespace RememberedFolders {

QString folder(Kind kind)
{
    const QString last = QSettings().value(folderKey(kind)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void remember(Kind kind, const QString &chosen)
{
    if (chosen.isEmpty())
        return;
    // The folder the dialog showed: for a folder chosen whole (an album to import), the one
    // it lies in, where its neighbours are.
    QSettings().setValue(folderKey(kind), QFileInfo(chosen).absolutePath());
}

} // namespace RememberedFolders
