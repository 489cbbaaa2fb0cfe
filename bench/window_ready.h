#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Returns once the window is on screen and a full frame of it has been painted and flushed,
// so the memory its backing store takes is counted; false if it never shows.
inline bool waitUntilPainted(QWidget &window, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QWindow *handle = window.windowHandle();
        if ((handle && handle->isExposed()) || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    if (!window.windowHandle() || !window.windowHandle()->isExposed())
        return false;
    window.repaint();
    QCoreApplication::processEvents();
    return true;
}
