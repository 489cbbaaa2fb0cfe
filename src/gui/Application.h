#pragma once

#include "base/Errors.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

class QMessageBox;

// The error report's text: the message, with a full stop added when its last character sorts
// after "." (so "Printing in progress" gains one and "... (3)" does not).
QString errorReportText(const QString &message);

// The application object. An error raised in any handler ends that handler and is reported
// here, in a message box; the program then goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    using Reporter = std::function<void(const QString &text)>;

    Application(int &argc, char **argv);
    ~Application() override;

    // Named as the program is, with its title, version and desktop entry: how the program,
    // its benchmarks and its window tests all start.
    void setUpAsProgram();

    // The running application object, if it is one of ours.
    static Application *instance() { return qobject_cast<Application *>(qApp); }

    // The title the error report carries as its caption.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Shows an error's text instead of the message box; an empty one puts the box back.
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }
    void reportError(const QString &message);

    // A notice: something went only in part, and the user should know (a warning, not the
    // error report's stop). Shown as it stands.
    void setNoticeReporter(Reporter reporter) { m_noticeReporter = std::move(reporter); }
    void reportNotice(const QString &text);
    // A notice that leaves the user to go on working: a box beside the window until closed,
    // which takes the notices that come while it is open. Through the notice reporter where one
    // is set.
    void tellNotice(const QString &text);

    // Runs a handler; an error raised in it ends it and goes to the report.
    template <typename Handler> void runHandler(Handler &&handler)
    {
        try {
            handler();
        } catch (const Error &error) {
            reportError(error.message());
        } catch (const std::exception &error) {
            reportError(QString::fromLocal8Bit(error.what()));
        }
    }

    // Whatever an event handler raises is reported here.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    // A critical message box with the title as its caption and an OK button.
    void showErrorBox(const QString &text);

    QString m_title;
    Reporter m_reporter;
    Reporter m_noticeReporter;
    QPointer<QMessageBox> m_toldBox;
};

// Connects a signal to a handler of the receiver. An error raised in the handler is reported
// at once, so that it never unwinds through Qt's signal code, which is not built for that.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Receiver *receiver,
                                       void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        if (Application *application = Application::instance())
            application->runHandler([&] { (receiver->*handler)(); });
        else
            (receiver->*handler)();
    });
}
