#include "window_ready.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <cstring>

// The least a Qt 6 program does to show a window of the main window's client size: what
// the program's start and memory are measured against. With --once it leaves as soon as
// the window is painted.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(602, 508);
    // Any window with a word on it starts the font system and opens the faces it shows; this
    // one opens the program's two, the desktop's default and Liberation Sans, so that what
    // is compared is the program's own work.
    for (const QFont &font : {window.font(), QFont(QStringLiteral("Liberation Sans"))})
        QFontMetrics(font).horizontalAdvance(window.windowTitle());
    window.show();
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0)
        return waitUntilPainted(window) ? 0 : 1;
    return app.exec();
}
