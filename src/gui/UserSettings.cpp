/*
 * Reads and writes small pieces of state through QSettings: a list of recent paths, one folder per
 * kind of dialog, and the numbers of a disc label. Nothing is cached: each call opens the settings
 * afresh, so a change made by one call is what the next one reads. Reading does the checking,
 * since the stored text may have been edited, and falls back to a usable value. The default
 * QSettings constructor relies on the application's organization and name being set beforehand.
 */
#include "gui/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString RecentKey = QStringLiteral("recentCovers");

// Makes different spellings of a path compare equal, without resolving symbolic links: "/a/b/../c"
// becomes "/a/c".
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
        // The first of several equal entries stays, so a path keeps its newest place.
        if (!path.isEmpty() && !paths.contains(path) && paths.size() < Max)
            paths << path;
    }
    return paths;
}

void add(const QString &path)
{
    QStringList paths = list();
    const QString added = absolute(path);
    // Removed before it is put first, so a path already listed moves up instead of appearing
    // twice. With ten other paths the list grows to eleven, and the cut to Max drops the last.
    paths.removeAll(added);
    paths.prepend(added);
    store(paths.mid(0, Max));
}

void remove(const QString &path)
{
    QStringList paths = list();
    // Stored text may be relative, so the path is matched as given as well as in its absolute
    // form.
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
    QString last = QSettings().value(folderKey(kind)).toString();
    // A remembered folder may have been deleted or unmounted since.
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

namespace LastDiscLabel {

namespace {

const QString Group = QStringLiteral("discLabel");

} // namespace

DiscLabel get()
{
    QSettings settings;
    settings.beginGroup(Group);
    const DiscLabel standard;
    DiscLabel label;
    const auto read = [&](const char *key, int fallback) {
        bool ok = false;
        const int value = settings.value(QLatin1String(key), fallback).toInt(&ok);
        // Text that is no number costs only its own field, which takes the standard value.
        return ok ? value : fallback;
    };
    label.outer = read("outer", standard.outer);
    label.inner = read("inner", standard.inner);
    label.centreX = read("centreX", standard.centreX);
    label.centreY = read("centreY", standard.centreY);
    label.tracks = settings.value(QStringLiteral("tracks"), false).toBool();
    // Settings are edited by hand too: what cannot be printed is not taken.
    constexpr int LargestCentre = 20000;
    // One value out of range discards the whole label, the tracks flag included; a centre of
    // exactly 20000 still passes.
    if (discSizeFault(label.outer, label.inner) || label.centreX < 0 || label.centreY < 0 ||
        label.centreX > LargestCentre || label.centreY > LargestCentre)
        return standard;
    return label;
}

void set(const DiscLabel &label)
{
    QSettings settings;
    settings.beginGroup(Group);
    settings.setValue(QStringLiteral("outer"), label.outer);
    settings.setValue(QStringLiteral("inner"), label.inner);
    settings.setValue(QStringLiteral("centreX"), label.centreX);
    settings.setValue(QStringLiteral("centreY"), label.centreY);
    settings.setValue(QStringLiteral("tracks"), label.tracks);
}

} // namespace LastDiscLabel
