#include "gui/Application.h"

#include "gui/Forms.h"

#include <QMessageBox>

QString errorReportText(const QString &message)
{
    // Compared as 8-bit characters would be: anything past 0x7F sorts after "." too.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The pictures are compiled into the core library, whose resource initialiser the linker
    // would otherwise drop.
    Q_INIT_RESOURCE(quirewell);
}

void Application::setUpAsProgram()
{
    setTitle(Forms::AppTitle);
    Forms::nameProgram();
    setApplicationVersion(QStringLiteral(QUIREWELL_VERSION));
    setDesktopFileName(QStringLiteral("org.example.quirewell"));
}

Application::~Application()
{
    // A notice still open when the run ends goes with it.
    delete m_toldBox;
}

void Application::reportError(const QString &message)
{
    const QString text = errorReportText(message);
    if (m_reporter)
        m_reporter(text);
    else
        showErrorBox(text);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = true;
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void Application::reportNotice(const QString &text)
{
    if (m_noticeReporter) {
        m_noticeReporter(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, m_title, text, QMessageBox::Ok, activeWindow());
    box.exec();
}

void Application::tellNotice(const QString &text)
{
    if (m_noticeReporter) {
        m_noticeReporter(text);
        return;
    }
    if (m_toldBox) {
        m_toldBox->setText(m_toldBox->text() + QStringLiteral("\n\n") + text);
        return;
    }
    m_toldBox =
        new QMessageBox(QMessageBox::Warning, m_title, text, QMessageBox::Ok, activeWindow());
    m_toldBox->setWindowModality(Qt::NonModal);
    m_toldBox->setAttribute(Qt::WA_DeleteOnClose);
    // Made before any window is active, it has no parent; still, the run ends with the main
    // window, not with the notice.
    m_toldBox->setAttribute(Qt::WA_QuitOnClose, false);
    m_toldBox->show();
}

void Application::showErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, m_title, text, QMessageBox::Ok, activeWindow());
    box.exec();
}
