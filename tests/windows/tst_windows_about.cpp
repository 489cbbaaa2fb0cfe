// The about box: the address label, the program-wide pointer and Close.

#include "ProgramRun.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

// Tests the about box, Form3, inside a program run that Qt Test has init() start afresh before
// each test function and each data row. An opener set on the box collects the requested addresses
// in m_opened, so clicks can be counted afterwards. labels() and pointer() show the box directly,
// while addressClicks() reaches it through the main window and works in it while it is modal.
class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_run = std::make_unique<ProgramRun>();
        Form3->setUrlOpener([this](const QUrl &url) { m_opened << url; });
    }
    void cleanup()
    {
        // The run goes first: the opener writes to m_opened, so an address that arrived while the
        // program shuts down is cleared as well.
        m_run.reset();
        m_opened.clear();
    }

    void labels()
    {
        const int middle = Form3->width() / 2;
        for (QLabel *label : Form3->findChildren<QLabel *>()) {
            // One pixel of slack is for integer halves: in a box 300 wide the middle is 150, yet a
            // label 100 wide at x = 100 spans 100 to 199 and its centre comes out as 149.
            QVERIFY2(qAbs(label->geometry().center().x() - middle) <= 1,
                     qPrintable(label->objectName()));
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
        }
        QCOMPARE(Form3->Label6->text(), QStringLiteral("www.example.org/quirewell"));
        QVERIFY(Form3->Label2->text().contains(QStringLiteral("the Quirewell developers")));
        QCOMPARE(Form3->Label3->text(), QStringLiteral("2026"));
        QVERIFY(Form3->Label4->text().contains(QStringLiteral("MIT")));

        // The address label paints a background of its own.
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        const QImage box = Form3->grab().toImage();
        const QRect address = Form3->Label6->geometry();
        // Compares the label's own corner with a point just outside it, up and to the left.
        QVERIFY(box.pixel(address.topLeft()) != box.pixel(address.topLeft() - QPoint(2, 2)));
        QCOMPARE(Form3->Label1->palette().color(QPalette::WindowText), QColor(0, 0x80, 0x80));
        QCOMPARE(Form3->Label6->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    // Moves of the pointer, through the window system: the hand over the address, the
    // default over the bare surface, and nothing else changes it.
    void pointer_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("hand");
        QTest::newRow("onto the address") << QStringList{"Label6"} << true;
        QTest::newRow("on to the surface") << QStringList{"Label6", "surface"} << false;
        // The hand outlasts the address: passing to another control keeps it, and the rows expect
        // it gone after the bare surface or a close.
        QTest::newRow("straight onto Close") << QStringList{"Label6", "Button1"} << true;
        QTest::newRow("onto another label") << QStringList{"Label6", "Label2"} << true;
        QTest::newRow("surface, then Close") << QStringList{"surface", "Button1"} << false;
        QTest::newRow("default once the box closes") << QStringList{"Label6", "close"} << false;
        QTest::newRow("back on the surface") << QStringList{"Label6", "Label2", "surface"} << false;
        // Qt keeps override cursors on a stack, so a hand pushed at each of three moves would
        // leave two behind after a single restore.
        QTest::newRow("over and over")
            << QStringList{"Label6", "Label6", "Label6", "surface"} << false;
    }
    void pointer()
    {
        QFETCH(QStringList, moves);
        QFETCH(bool, hand);
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));

        for (const QString &target : moves) {
            if (target == u"close") {
                Form3->close();
                continue;
            }
            QPoint at(5, Form3->height() - 5); // the bare surface
            if (target != u"surface") {
                auto *control = Form3->findChild<QWidget *>(target);
                QVERIFY(control);
                // geometry() is relative to the parent, which matches the window's coordinates for
                // direct children of Form3.
                at = control->geometry().center();
            }
            QTest::mouseMove(Form3->windowHandle(), at);
        }
        if (hand) {
            // overrideCursor() is null when none is set, so it is checked before its shape is
            // read.
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        } else {
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    // From the main window: each click on the address asks once for the home page, and the
    // box stays open until Close.
    void addressClicks()
    {
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // The box holds up the click that opens it, so the checks run in the second function,
        // which ends by pressing Close.
        QVERIFY(whileModal([] { Form1->BitBtn4->click(); },
                           [&](QWidget *modal) {
                               QCOMPARE(modal, Form3);
                               for (int i = 0; i < 3; ++i)
                                   QTest::mouseClick(Form3->Label6, Qt::LeftButton);
                               QVERIFY(Form3->isVisible());
                               // Pressed on the address but let go elsewhere: no click.
                               QTest::mousePress(Form3->Label6, Qt::LeftButton);
                               QTest::mouseRelease(Form3->Label6, Qt::LeftButton, {},
                                                   QPoint(-5, -5));
                               QTest::mouseClick(Form3->Button1, Qt::LeftButton);
                               QVERIFY(!Form3->isVisible());
                           }));
        // Three full clicks give three entries, and the press released outside the label adds
        // none.
        QCOMPARE(m_opened.size(), 3);
        for (const QUrl &url : m_opened)
            QCOMPARE(url, QUrl(QStringLiteral("https://www.example.org/quirewell")));
    }

private:
    std::unique_ptr<ProgramRun> m_run;
    QList<QUrl> m_opened;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestAboutBox)
#include "tst_windows_about.moc"
