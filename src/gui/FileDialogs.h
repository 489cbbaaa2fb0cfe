#pragma once

#include "gui/UserSettings.h"

#include <QString>

class QWidget;

inline const QString CoverFilter = QStringLiteral("Quirewell covers (*.quirewell)");
inline const QString PdfFilter = QStringLiteral("PDF files (*.pdf)");
inline const QString PictureFilter = QStringLiteral("Pictures (*.jpg *.jpeg *.png)");

// A name typed without a suffix gets the filter's, as the command line and drops go by it;
// the dialog asks before replacing the file so named. It starts at `start` when that names a
// file, else where this kind of file was last chosen. Empty when cancelled.
QString askSavePath(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &suffix, RememberedFolders::Kind kind, const QString &start = {});
QString askOpenPath(QWidget *parent, const QString &caption, const QString &filter,
                    RememberedFolders::Kind kind);
