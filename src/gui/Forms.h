#pragma once

#include "canvas/Faces.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <initializer_list>

// What the three windows share. Faces are asked for by the names the layout was measured with;
// installedFace decides what shows in their place, for the windows and the cards alike.
namespace Forms {

inline const QString AppTitle = QStringLiteral("Quirewell v1.0");
inline const QString Arial = QStringLiteral("Arial");
inline const QString SansSerif = QStringLiteral("MS Sans Serif");

// The names the user's settings and the kept copies of unsaved covers are filed under.
inline void nameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("quirewell"));
    QCoreApplication::setApplicationName(QStringLiteral("quirewell"));
}

// Character heights are given in pixels, as the layout was measured at 96 dpi.
inline QFont font(const QString &face, int pixelHeight)
{
    QFont font;
    font.setFamily(installedFace(face));
    font.setPixelSize(pixelHeight);
    return font;
}

// Our pictures are all XPM: naming the format spares loading every image plugin to ask.
inline QPixmap picture(const QString &path)
{
    QImageReader reader(path, "xpm");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Read once and kept as the application's icon, which dialogs of their own then show too:
// read again for each window, the pictures took a twentieth of the start.
inline QIcon windowIcon()
{
    if (QGuiApplication::windowIcon().isNull()) {
        QIcon icon;
        icon.addPixmap(picture(QStringLiteral(":/icon16.xpm")));
        // for task bars that want a larger one
        icon.addPixmap(picture(QStringLiteral(":/icon32.xpm")));
        icon.addPixmap(picture(QStringLiteral(":/icon32@2x.xpm"))); // 64 x 64, for dense screens
        QGuiApplication::setWindowIcon(icon);
    }
    return QGuiApplication::windowIcon();
}

// Tab moves through the controls in this order.
inline void chainTabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace Forms
