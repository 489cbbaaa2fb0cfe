// The application's error report: one place for every handler, and the program goes on.

#include "ProgramRun.h"

#include "base/Errors.h"

#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

namespace {

// A window with a button whose handler changes something, then fails; and an event of its
// own whose handler does the same.
class FailingWindow : public QWidget
{
public:
    // QEvent::User is the first value Qt leaves to applications, so event() can tell this event
    // from those QWidget handles itself.
    static constexpr QEvent::Type FailEvent = QEvent::User;

    // The test passes in what goes wrong. The button gets this window as its parent and is deleted
    // with it.
    explicit FailingWindow(std::function<void()> fail) : m_fail(std::move(fail))
    {
        button = new QPushButton(QStringLiteral("Fail"), this);
        // Qt does not support an exception leaving a slot through its signal code, so the handler
        // is connected through connectHandler and not with a plain connect().
        connectHandler(button, &QPushButton::clicked, this, &FailingWindow::handler);
    }

    // The counters stand on both sides of the failure: when m_fail throws, started has gone up and
    // finished has not, which shows where the handler ended and that its earlier change was kept.
    void handler()
    {
        ++started;
        m_fail();
        ++finished;
    }

    QPushButton *button;
    int started = 0;
    int finished = 0;

protected:
    // Calls the handler directly, without connectHandler, so an exception leaves event() and has
    // to be caught where the application delivers events. Other events go on to QWidget, or the
    // window would not paint or react.
    bool event(QEvent *event) override
    {
        if (event->type() != FailEvent)
            return QWidget::event(event);
        handler();
        return true;
    }

private:
    std::function<void()> m_fail;
};

} // namespace

// Checks how an exception from a handler becomes a message for the user, from the wording up to
// the box on screen. FailingWindow supplies the failure, either through a clicked button or
// through a posted event. With a reporter set on Application the texts are collected in a list;
// without one the real message box appears, and whileModal inspects and closes it.
class TestErrorReport : public QObject
{
    Q_OBJECT

private slots:
    // The reporter set by handlerErrorsAreReported() refers to a local list of that test and must
    // not outlive it. With an empty reporter, reportBox() gets the real box.
    void cleanup() { Application::instance()->setReporter({}); }

    // A full stop is added when the last character sorts after '.', which is 46 in ASCII. So ')'
    // at 41 and '!' at 33 stay as they are, while '/' at 47 and '2' at 50 get one.
    void reportText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "Printing in progress"
                                << "Printing in progress.";
        QTest::newRow("closing bracket") << "List index out of bounds (3)"
                                         << "List index out of bounds (3)";
        QTest::newRow("full stop") << "Unable to insert a line."
                                   << "Unable to insert a line.";
        QTest::newRow("'!' sorts before '.'") << "Stop!"
                                              << "Stop!";
        QTest::newRow("'/' sorts after '.'") << "Not found: a/"
                                             << "Not found: a/.";
        QTest::newRow("'?' sorts after '.'") << "Why?"
                                             << "Why?.";
        QTest::newRow("digit") << "Error 42"
                               << "Error 42.";
        QTest::newRow("past ASCII")
            << QString::fromUtf8("Fehler ä") << QString::fromUtf8("Fehler ä.");
        // There is no last character to compare, and the text has to stay empty instead of
        // becoming a lone full stop.
        QTest::newRow("empty") << ""
                               << "";
    }
    void reportText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(errorReportText(message), text);
    }

    // Whatever a handler raises ends that handler only; what it changed stays changed, the
    // same handler runs again next time, and the event loop goes on.
    void handlerErrorsAreReported_data()
    {
        QTest::addColumn<std::function<void()>>("fail");
        QTest::addColumn<bool>("byEvent");
        QTest::addColumn<QString>("text");
        const std::function<void()> printing = [] { throw PrinterError("Printing in progress"); };
        QTest::newRow("printer error, clicked") << printing << false << "Printing in progress.";
        QTest::newRow("printer error, from an event")
            << printing << true << "Printing in progress.";
        // A cell must have exactly the type of its column, so the lambda is wrapped in
        // std::function<void()> first.
        QTest::newRow("list index error") << std::function<void()>([] { throw ListIndexError(3); })
                                          << false << "List index out of bounds (3)";
        QTest::newRow("any standard exception")
            << std::function<void()>([] { throw std::runtime_error("out of memory"); }) << false
            << "out of memory.";
    }
    void handlerErrorsAreReported()
    {
        QFETCH(std::function<void()>, fail);
        QFETCH(bool, byEvent);
        QFETCH(QString, text);
        QStringList reports;
        // Collecting the texts keeps a modal box from stopping the test.
        Application::instance()->setReporter([&](const QString &shown) { reports << shown; });

        FailingWindow window(fail);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto trigger = [&] {
            // postEvent() takes over the new event and only queues it. It is delivered once the
            // event loop runs, which is why the reports are awaited with QTRY_COMPARE.
            if (byEvent)
                QCoreApplication::postEvent(&window, new QEvent(FailingWindow::FailEvent));
            else
                QTest::mouseClick(window.button, Qt::LeftButton);
        };

        trigger();
        QTRY_COMPARE(reports, QStringList{text});
        QCOMPARE(window.started, 1);
        QCOMPARE(window.finished, 0);

        // The same trigger again: one failure must neither disconnect the handler nor swallow the
        // next report.
        trigger();
        QTRY_COMPARE(reports, (QStringList{text, text}));
        QCOMPARE(window.started, 2);
        QVERIFY(window.isVisible());

        // A timer of zero milliseconds fires only from a running event loop, so this shows that
        // the loop survived both errors.
        bool timerRan = false;
        QTimer::singleShot(0, [&] { timerRan = true; });
        QTRY_VERIFY(timerRan);
    }

    // The box itself: the text, the program's title as caption, a stop icon and OK.
    void reportBox()
    {
        FailingWindow window([] { throw PrinterError("Printing in progress"); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Set only once the modal widget has proved to be a message box. The check after the call
        // therefore also fails if the function never ran.
        bool seen = false;
        QVERIFY(whileModal([&] { QTest::mouseClick(window.button, Qt::LeftButton); },
                           [&](QWidget *modal) {
                               auto *box = qobject_cast<QMessageBox *>(modal);
                               QVERIFY(box);
                               seen = true;
                               QCOMPARE(box->text(), QStringLiteral("Printing in progress."));
                               QCOMPARE(box->windowTitle(), QStringLiteral("Quirewell v1.0"));
                               QCOMPARE(box->icon(), QMessageBox::Critical);
                               QCOMPARE(box->standardButtons(),
                                        QMessageBox::StandardButtons(QMessageBox::Ok));
                               // The click on the window's button returns only when the box is
                               // closed, so the box has to be answered from in here.
                               box->button(QMessageBox::Ok)->click();
                           }));
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(window.isVisible());
        QCOMPARE(window.started, 1);
    }

    // A notice is a warning, shown as it stands, and the program goes on.
    void noticeBox()
    {
        const QString text = QStringLiteral("Imported 1 track; 1 file could not be read.");
        bool seen = false;
        QVERIFY(whileModal([&] { Application::instance()->reportNotice(text); },
                           [&](QWidget *modal) {
                               auto *box = qobject_cast<QMessageBox *>(modal);
                               QVERIFY(box);
                               // As in reportBox(), this proves that the function ran on a real
                               // message box.
                               seen = true;
                               QCOMPARE(box->text(), text);
                               QCOMPARE(box->windowTitle(), QStringLiteral("Quirewell v1.0"));
                               QCOMPARE(box->icon(), QMessageBox::Warning);
                               box->button(QMessageBox::Ok)->click();
                           }));
        QVERIFY(seen);
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(TestErrorReport)
#include "tst_windows_error.moc"
