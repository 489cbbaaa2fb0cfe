// The editor and the about box as windows: where they show, what ends them, their border.

#include "ProgramRun.h"

#include <QScreen>
#include <QWindow>

namespace {

// Opens the dialog the way the main window does.
void open(const QString &dialog)
{
    if (dialog == u"editor")
        Form1->button3->click();
    else
        Form1->BitBtn4->click();
}

QWidget *dialogNamed(const QString &dialog)
{
    return dialog == u"editor" ? static_cast<QWidget *>(Form2) : Form3;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_run = std::make_unique<ProgramRun>();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanup() { m_run.reset(); }

    void eachDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("editor") << "editor";
        QTest::newRow("about box") << "about";
    }

    // Centred on the screen the first time; then where it was hidden, also when the window
    // system moved it rather than the program.
    void place_data() { eachDialog_data(); }
    void place()
    {
        QFETCH(QString, dialog);
        QWidget *window = dialogNamed(dialog);
        QPoint moved;
        QVERIFY(whileModal(
            [&] { open(dialog); },
            [&](QWidget *modal) {
                QCOMPARE(modal, window);
                const QRect screen = window->screen()->availableGeometry();
                QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
                QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
                moved = window->windowHandle()->position() + QPoint(70, -40);
                window->windowHandle()->setPosition(moved);
                QTRY_COMPARE(window->geometry().topLeft(), moved);
            }));
        QVERIFY(!window->isVisible());
        for (int showing = 0; showing < 2; ++showing) {
            QVERIFY(whileModal([&] { open(dialog); },
                               [&](QWidget *) { QCOMPARE(window->geometry().topLeft(), moved); }));
        }
    }

    // Only the dialogs' own ways end them: Escape does nothing, wherever the focus is.
    void escapeDoesNothing_data() { eachDialog_data(); }
    void escapeDoesNothing()
    {
        QFETCH(QString, dialog);
        QWidget *window = dialogNamed(dialog);
        QVERIFY(whileModal([&] { open(dialog); },
                           [&](QWidget *) {
                               for (QWidget *control : window->findChildren<QWidget *>()) {
                                   if (!(control->focusPolicy() & Qt::TabFocus) ||
                                       !control->isEnabled())
                                       continue;
                                   control->setFocus();
                                   QTest::keyClick(control, Qt::Key_Escape);
                                   QVERIFY2(window->isVisible(), qPrintable(control->objectName()));
                               }
                               QTest::keyClick(window, Qt::Key_Escape);
                               QVERIFY(window->isVisible());
                           }));
        QVERIFY(!window->isVisible());
    }

    // The platform's default border: a normal window, sizeable, with system menu, minimize,
    // maximize and close boxes.
    void border_data() { eachDialog_data(); }
    void border()
    {
        QFETCH(QString, dialog);
        QWidget *window = dialogNamed(dialog);
        const Qt::WindowFlags flags = window->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        for (Qt::WindowType hint :
             {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY2(flags.testFlag(hint), qPrintable(QString::number(hint, 16)));
        QVERIFY(window->minimumSize() != window->maximumSize());
    }

private:
    std::unique_ptr<ProgramRun> m_run;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestDialogs)
#include "tst_windows_dialogs.moc"
