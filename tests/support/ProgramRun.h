#pragma once

// What the window tests share: a fresh run per test and a way through modal windows.

#include "ErrorReports.h"
#include "ResetCoverState.h"
#include "cover/CoverState.h"
#include "gui/Application.h"
#include "gui/Forms.h"
#include "gui/PictureButton.h"
#include "gui/PreviewImage.h"
#include "gui/ProgramWindows.h"
#include "gui/Unit1.h"
#include "gui/Unit2.h"
#include "gui/Unit3.h"

#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// The user's settings, data and state of a test process go to folders of its own, thrown away
// at its end: no test reads or writes the real user's files or another test run's.
class IsolatedUserFolders
{
public:
    IsolatedUserFolders()
    {
        for (const char *name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = m_root.filePath(QString::fromLatin1(name).toLower());
            QDir().mkpath(folder);
            qputenv(name, QFile::encodeName(folder));
        }
    }

private:
    QTemporaryDir m_root;
};

// QTEST_MAIN with the program's own application object, whose error report is under test,
// named as the program is.
#define QUIREWELL_WINDOWS_TEST_MAIN(TestObject)                                                    \
    QTEST_MAIN_WRAPPER(TestObject, IsolatedUserFolders userFolders; Application app(argc, argv);   \
                       app.setAttribute(Qt::AA_Use96Dpi, true); app.setUpAsProgram();)

// The three windows as start-up makes them, over a cover state as a run starts with.
class ProgramRun
{
public:
    ProgramRun()
    {
        resetCoverState();
        m_windows = std::make_unique<ProgramWindows>();
        Form1->show();
    }

    ~ProgramRun()
    {
        m_windows.reset();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

private:
    std::unique_ptr<ProgramWindows> m_windows;
};

// One case of a window test: a fresh run with the main window shown, its error reports (and
// notices, when asked for) caught in lists instead of message boxes. Made in init() and
// dropped in cleanup().
class CaughtRun
{
public:
    explicit CaughtRun(QStringList &reports, QStringList *notices = nullptr)
    {
        catchErrorReports(reports);
        if (notices)
            catchNotices(*notices);
        m_run.emplace();
    }
    ~CaughtRun()
    {
        m_run.reset();
        releaseErrorReports();
    }
    CaughtRun(const CaughtRun &) = delete;
    CaughtRun &operator=(const CaughtRun &) = delete;

    // Whether the main window has come up on the screen.
    bool shown() const { return QTest::qWaitForWindowExposed(Form1); }
    // The program ended and started again, as a user would, the lists still catching.
    void restart()
    {
        m_run.reset();
        m_run.emplace();
    }

private:
    std::optional<ProgramRun> m_run;
};

// Runs `open`, which shows a modal window and waits for it. Once that window is the active
// one, `inside` runs on it; the window is then closed with its close box if it is still open.
// A modal window that does not come up in time is closed anyway, so no test can hang.
// Returns whether `inside` ran.
inline bool whileModal(const std::function<void()> &open,
                       const std::function<void(QWidget *)> &inside = {})
{
    bool ran = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isActiveWindow()) {
            poll.stop();
            ran = true;
            if (inside)
                inside(modal);
            if (modal->isVisible())
                modal->close();
        } else if (clock.elapsed() > 5000) {
            poll.stop();
            if (modal)
                modal->close();
        }
    });
    // The offscreen platform hands activation back to no one when a window hides, so a window
    // shown again would never count as active; the main window takes it first, as a window
    // manager would give it.
    if (Form1 && Form1->isVisible()) {
        Form1->activateWindow();
        if (!QTest::qWaitForWindowActive(Form1))
            return false;
    }
    poll.start();
    open();
    poll.stop();
    return ran;
}

// The pages Print Preview shows for the window's cover; -1 where it did not come up.
inline int printPreviewPages()
{
    int pages = -1;
    whileModal([] { Form1->PrintPreviewAction->trigger(); },
               [&](QWidget *modal) {
                   if (auto *preview = modal->findChild<QPrintPreviewWidget *>())
                       pages = preview->pageCount();
               });
    return pages;
}

// Runs `action`; a message box that comes up meanwhile, over any window, is answered with the
// button of that caption ("&" aside); a modal one before a notice that waits beside the window.
// Returns the box's text, or nothing when none came up; its informative text goes to
// `informative`. A box without such a button is answered with its first one, so no test can
// hang.
inline QString answerMessageBox(const std::function<void()> &action, const QString &button,
                                QString *informative = nullptr)
{
    QString text;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *modal = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible() || !text.isNull() || (modal && box != modal))
                continue;
            text = box->text();
            if (informative)
                *informative = box->informativeText();
            QAbstractButton *answer = box->buttons().value(0);
            for (QAbstractButton *candidate : box->buttons())
                if (candidate->text().remove(u'&') == button)
                    answer = candidate;
            if (answer->text().remove(u'&') != button)
                text = QStringLiteral("no button \"%1\" in: %2").arg(button, box->text());
            answer->click();
            poll.stop();
        }
    });
    poll.start();
    action();
    return text;
}

// Runs the event loop as the program does, `close` first; returns its exit code, 1 when the
// run did not end within five seconds.
inline int runUntilEnd(const std::function<void()> &close)
{
    QTimer::singleShot(0, Form1, close);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(5000);
    return QApplication::exec();
}

// Answers the file dialog a handler opens with this path.
inline void chooseFile(QWidget *modal, const QString &path)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    QVERIFY(dialog);
    // Typed into the name field, as selectFile() waits for the folder to be listed.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    QMetaObject::invokeMethod(dialog, &QDialog::accept);
}

// Bounding box of the pixels that are not white inside the frame of a card.
inline QRect inkInside(const QImage &card, const QRect &area = {})
{
    const QRect inside = (area.isNull() ? card.rect() : area) & card.rect().adjusted(1, 1, -1, -1);
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (card.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A card as start-up leaves it: a one-pixel black frame around white.
inline bool isBlankCard(const QImage &card)
{
    const QRect r = card.rect();
    for (int x = 0; x < r.width(); ++x)
        if (card.pixel(x, 0) != qRgb(0, 0, 0) || card.pixel(x, r.bottom()) != qRgb(0, 0, 0))
            return false;
    for (int y = 0; y < r.height(); ++y)
        if (card.pixel(0, y) != qRgb(0, 0, 0) || card.pixel(r.right(), y) != qRgb(0, 0, 0))
            return false;
    return inkInside(card).isNull();
}

// The alignment or the face the cover is to have, put in place through its owner as the
// toolbar would, without a redraw.
inline void chooseCentered(bool centered)
{
    Form1->model().edit(QStringLiteral("Center"), [&](Cover &c) { c.centered = centered; });
}
inline void chooseFace(const QString &face)
{
    Form1->model().edit(QStringLiteral("Change Font"), [&](Cover &c) { c.fontName = face; });
}

inline QImage bitmapOf(PreviewImage *preview)
{
    return preview->canvas().bitmap();
}

// Drags the files onto a window and drops them, as a file manager would.
inline void dropUrls(QWidget *window, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());
}
inline void dropFiles(QWidget *window, const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    dropUrls(window, urls);
}
