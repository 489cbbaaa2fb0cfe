/*
 * Asks for the path to save to or open from with Qt's file dialogs, and passes the choice to
 * RememberedFolders for the next time.
 */
#include "gui/FileDialogs.h"

#include <QFileDialog>

QString askSavePath(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suffix, RememberedFolders::Kind kind, const QString &start)
{
    // A dialog object is used because the static getSaveFileName() takes no default suffix.
    QFileDialog dialog(parent, caption, start.isEmpty() ? RememberedFolders::folder(kind) : start,
                       filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string if the list is empty.
    QString path = dialog.selectedFiles().value(0);
    RememberedFolders::remember(kind, path);
    return path;
}

QString askOpenPath(QWidget *parent, const QString &caption, const QString &filter,
                    RememberedFolders::Kind kind)
{
    QString path =
        QFileDialog::getOpenFileName(parent, caption, RememberedFolders::folder(kind), filter);
    RememberedFolders::remember(kind, path);
    return path;
}
