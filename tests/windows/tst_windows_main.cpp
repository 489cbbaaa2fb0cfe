// Start-up and the main window: its layout, toolbar, previews and actions.

#include "EditorSteps.h"
#include "ErrorReports.h"
#include "ProgramRun.h"

#include "RecordingCanvas.h"
#include "base/Errors.h"
#include "canvas/Faces.h"
#include "canvas/Image.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A printer that is always busy.
class BusyPrinter : public Printer
{
public:
    // Refuses each document by throwing before any page is drawn, so a print through this printer
    // can only end in the error path.
    void beginDoc() override
    {
        // Counted before the throw, so that refused attempts show in the total; after the throw
        // the line would never run.
        ++begun;
        // Worded without a full stop. The report that printErrorIsReported() expects is the same
        // text with one added.
        throw PrinterError(QStringLiteral("Printing in progress"));
    }
    void endDoc() override {}
    void abortDoc() override {}
    // False even though beginDoc() refuses, so the refusal reaches the program only as the
    // exception, not through this query.
    bool printing() const override { return false; }
    Canvas &canvas() override { return m_page; }
    void setPageUnits(const Canvas::Box &) override {}
    QPageLayout paper() const override { return {}; }
    PrinterAdjustment adjustment() const override { return {}; }

    // Public so that the test can read it through the raw pointer it keeps once the window owns
    // the printer.
    int begun = 0;

private:
    // A member, because canvas() hands out a reference that must outlive the call.
    RecordingCanvas m_page{2100, 2970};
};

// Where the track lines start on the back card, in its pixels.
int trackInkLeft()
{
    // The left edge of the box around the card's ink. redrawActions() takes less than 30 for
    // left-aligned lines and more than 60 for centred ones, a gap wide enough to ignore small
    // differences between faces.
    return inkInside(bitmapOf(Form1->Image1)).left();
}

} // namespace

// Each test drives the program through its global forms and then reads widgets, preview bitmaps
// and globals such as TrackCount, Centered, FontName and Artist. Slots ending in _data supply the
// rows for the slot of the same name, and init() and cleanup() surround every row, so a row can't
// rely on what an earlier one did.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Built before anything touches Form1, which the next line already uses. The wait matters
        // because later steps click on the window and grab its pixels.
        m_run = std::make_unique<ProgramRun>();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    // Ends the run here rather than in the next init(): assigning a new run there would construct
    // it while the old one was still alive.
    void cleanup() { m_run.reset(); }

    void startUpState()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Quirewell v1.0"));
        // The menu bar adds its height above the rest.
        QCOMPARE(Form1->size(), QSize(602, 508 + Form1->MenuBar1->height()));
        QVERIFY(Form1->isVisible());
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Quirewell v1.0 - Edit Tracks"));
        QCOMPARE(Form2->size(), QSize(527, 426));
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Quirewell v1.0 - About"));
        QCOMPARE(Form3->size(), QSize(388, 212));
        QVERIFY(!Form3->isVisible());

        QCOMPARE(Form1->TabbedNotebook1->tabText(0), QStringLiteral("Back"));
        QCOMPARE(Form1->TabbedNotebook1->tabText(1), QStringLiteral("Front"));
        QCOMPARE(Form1->TabbedNotebook1->currentIndex(), 0);
        for (PreviewImage *preview : {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4})
            QVERIFY2(isBlankCard(bitmapOf(preview)), qPrintable(preview->objectName()));
        // The window shows what the bitmaps hold.
        QCOMPARE(Form1->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 bitmapOf(Form1->Image1).convertToFormat(QImage::Format_RGB32));

        // Before the editor has been used only Edit Tracks and the last two toolbar buttons
        // respond. Font, Left, Center and Print wait for the editor to return, as
        // editorReturnEnablesToolbar() shows.
        const QList<QPair<QWidget *, bool>> enabled = {
            {Form1->button3, true},  {Form1->Button1, false}, {Form1->BitBtn2, false},
            {Form1->BitBtn1, false}, {Form1->button4, false}, {Form1->BitBtn3, true},
            {Form1->BitBtn4, true}};
        for (const auto &[button, on] : enabled)
            QVERIFY2(button->isEnabled() == on, qPrintable(button->objectName()));
        QVERIFY(!Form1->CheckBox1->isChecked());

        QCOMPARE(TrackCount, 0);
        QVERIFY(Form2->trackLines().isEmpty());
        QVERIFY(!Centered);
        // Empty until a font is confirmed; redrawActions() relies on this for its rows without a
        // confirmed font.
        QVERIFY(FontName.isEmpty());
    }

    // Where each control sits in the window's client area below the menu bar.
    void layout_data()
    {
        // The name is the control's object name, used to find it, and the page is the notebook tab
        // to show first. Controls outside the notebook use page 0, where either page would do.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("toolbar") << "Panel1" << 0 << QRect(0, 0, 602, 57);
        QTest::newRow("Edit Tracks") << "button3" << 0 << QRect(0, 0, 81, 57);
        QTest::newRow("Font") << "Button1" << 0 << QRect(88, 0, 81, 57);
        QTest::newRow("Print") << "button4" << 0 << QRect(352, 0, 81, 57);
        // Its right edge is at 528 + 75 = 603, one pixel past the 602 of the toolbar, so the
        // expected rectangle is not clipped to its parent.
        QTest::newRow("About, narrower") << "BitBtn4" << 0 << QRect(528, 0, 75, 57);
        QTest::newRow("notebook") << "TabbedNotebook1" << 0 << QRect(0, 56, 602, 452);
        // Pages start 4 pixels in from the notebook's left and 25 down from its top; the
        // spines share their inner column with the back card.
        QTest::newRow("left spine") << "Image2" << 0 << QRect(83, 99, 22, 353);
        // The left spine covers columns 83 to 104 and this card 104 to 503, so columns 104 and 503
        // are each shared with a spine. Moving one of the three means moving its neighbours.
        QTest::newRow("back card") << "Image1" << 0 << QRect(104, 99, 400, 353);
        QTest::newRow("right spine") << "Image3" << 0 << QRect(503, 99, 22, 353);
        QTest::newRow("front card") << "Image4" << 1 << QRect(116, 99, 361, 353);
        QTest::newRow("check box") << "CheckBox1" << 1 << QRect(146, 480, 310, 17);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QRect, rect);
        // Must come before the visibility check, since a widget on a notebook page that isn't
        // current counts as hidden.
        Form1->TabbedNotebook1->setCurrentIndex(page);
        auto *control = Form1->findChild<QWidget *>(name);
        QVERIFY(control);
        QVERIFY(control->isVisible());
        const QPoint belowMenuBar(0, Form1->MenuBar1->height());
        // mapTo() measures from the window's top, menu bar included. Taking the bar's height off
        // keeps the expected rectangles independent of the style and font that decide that height.
        QCOMPARE(QRect(control->mapTo(Form1, QPoint(0, 0)) - belowMenuBar, control->size()), rect);
    }

    // Walks Qt's focus chain, which is a ring: starting at the window and following it leads back
    // to the window, and that ends the loop.
    void tabOrder()
    {
        QStringList order;
        QWidget *widget = Form1;
        while ((widget = widget->nextInFocusChain()) != Form1) {
            if (widget->focusPolicy() & Qt::TabFocus && !widget->objectName().isEmpty())
                order << widget->objectName();
        }
        // Not the order on screen: Edit Tracks stands leftmost but comes fifth, and Center comes
        // before Left.
        const QStringList expected = {"Button1", "BitBtn1", "BitBtn2", "button4",
                                      "button3", "BitBtn3", "BitBtn4", "CheckBox1"};
        // Other named widgets that take Tab are dropped, so adding one elsewhere in the chain
        // doesn't fail the test; only the relative order of these eight counts.
        order.removeIf([&](const QString &name) { return !expected.contains(name); });
        QCOMPARE(order, expected);
        // The notebook comes between the toolbar and the check box.
        QWidget *afterAbout = Form1->BitBtn4->nextInFocusChain();
        // Passes over widgets in the chain that Tab doesn't stop at, to reach the next real stop
        // after About. That stop may be any descendant of the notebook, such as its tab bar.
        while (!(afterAbout->focusPolicy() & Qt::TabFocus))
            afterAbout = afterAbout->nextInFocusChain();
        QVERIFY(Form1->TabbedNotebook1->isAncestorOf(afterAbout));
    }

    // The caption with its picture centred 4 pixels below it, and the disabled picture while
    // disabled.
    void toolbarPictures_data()
    {
        QTest::addColumn<QString>("name");
        // Whether the editor is opened and closed first, which is what turns Left from its
        // disabled picture to its normal one.
        QTest::addColumn<bool>("afterEditor");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Edit Tracks") << "button3" << false << ":/edit.xpm";
        QTest::newRow("Font disabled") << "Button1" << false << ":/font_disabled.xpm";
        QTest::newRow("Left disabled: a disc") << "BitBtn2" << false << ":/left_disabled.xpm";
        QTest::newRow("Center disabled: a disc") << "BitBtn1" << false << ":/center_disabled.xpm";
        QTest::newRow("Left enabled") << "BitBtn2" << true << ":/left.xpm";
        QTest::newRow("About, narrower") << "BitBtn4" << false << ":/about.xpm";
    }
    void toolbarPictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, afterEditor);
        QFETCH(QString, picture);
        if (afterEditor)
            QVERIFY(whileModal([] { Form1->Button3Click(); }));

        auto *button = Form1->findChild<PictureButton *>(name);
        QVERIFY(button);
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = QImage(picture).convertToFormat(QImage::Format_ARGB32);
        // Checked first because the loops below read exactly 16 by 16 pixels.
        QCOMPARE(expected.size(), QSize(16, 16));

        const int captionHeight = button->fontMetrics().height();
        // Caption, gap and picture are centred as one block. With a button 57 high and a caption
        // of 13, the block is 33, starts at (57 - 33) / 2 = 12, and the picture starts at 12 + 13
        // + 4 = 29.
        const int top = (button->height() - (captionHeight + 4 + 16)) / 2 + captionHeight + 4;
        const QPoint origin((button->width() - 16) / 2, top);
        int opaque = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Where the picture is transparent the button's own face shows through, so there
                // is no picture colour to compare.
                if (qAlpha(expected.pixel(x, y)) == 0)
                    continue;
                ++opaque;
                QCOMPARE(QColor(shown.pixel(origin + QPoint(x, y))), QColor(expected.pixel(x, y)));
            }
        }
        // Shows that the loop compared a real picture; one that was nearly all transparent would
        // otherwise pass unnoticed.
        QVERIFY(opaque > 20);
        // The caption sits above the picture.
        QVERIFY(!inkInside(shown, QRect(0, top - 4 - captionHeight, button->width(), captionHeight))
                     .isNull());
    }

    // However the editor is closed, the four buttons come on and stay on.
    void editorReturnEnablesToolbar()
    {
        QVERIFY(whileModal([] { QTest::mouseClick(Form1->button3, Qt::LeftButton); },
                           [](QWidget *modal) { QCOMPARE(modal, Form2); }));
        QVERIFY(!Form2->isVisible());
        for (QWidget *button : {Form1->Button1, Form1->BitBtn2, Form1->BitBtn1, Form1->button4})
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        // Nothing was entered, so the buttons come on because the editor returned and not because
        // there are tracks.
        QVERIFY(Form2->trackLines().isEmpty());
    }

    // The chooser takes the place of the font dialog: it records the font it is offered and
    // answers with a bold italic one of 12 points, so two clicks show both what is kept and what
    // is offered next.
    void fontDialogStoresOnlyTheFace()
    {
        // Font starts disabled, and click() on a disabled button does nothing, so the editor has
        // to be used first.
        enterTracks({"A", "Bee"});
        QList<QFont> offered;
        Form1->FontDialog1.setChooser([&](const QFont &current, QWidget *) {
            offered << current;
            QFont chosen(QStringLiteral("DejaVu Serif"), 12);
            chosen.setBold(true);
            chosen.setItalic(true);
            return std::optional<QFont>(chosen);
        });
        Form1->Button1->click();
        // Only the family name goes to FontName. Size and style stay with the dialog, which offers
        // them again on the next click.
        QCOMPARE(FontName, QStringLiteral("DejaVu Serif"));
        Form1->Button1->click();

        // Checked before the list is indexed, as a missing entry would stop the program instead of
        // failing the test.
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered[0].family(), QStringLiteral("Arial"));
        QCOMPARE(offered[0].pointSize(), 8);
        QVERIFY(!offered[0].bold());
        // Opens with the font last confirmed, whole.
        QCOMPARE(offered[1].family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(offered[1].pointSize(), 12);
        QVERIFY(offered[1].bold());
    }

    // Left, Center and Font, in turn after a first "Continue": what the back card shows, what
    // Centered holds, and whether the artist was taken from the editor again (only the
    // left-aligned redraw takes it).
    void redrawActions_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("fontCancelled");
        QTest::addColumn<bool>("centered");
        QTest::newRow("Left") << QStringList{"Left"} << false << false;
        QTest::newRow("Center") << QStringList{"Center"} << false << true;
        QTest::newRow("Font while left-aligned") << QStringList{"Font"} << false << false;
        QTest::newRow("Font while centred") << QStringList{"Center", "Font"} << false << true;
        QTest::newRow("Font cancelled while centred")
            << QStringList{"Center", "Font"} << true << true;
        // A cancelled dialog still redraws: the test expects the new artist here, and while
        // left-aligned only a redraw fetches it.
        QTest::newRow("Font cancelled") << QStringList{"Font"} << true << false;
        QTest::newRow("Center then Left") << QStringList{"Center", "Left"} << false << false;
        QTest::newRow("Left then Font after Center")
            << QStringList{"Center", "Left", "Font"} << false << false;
    }
    void redrawActions()
    {
        QFETCH(QStringList, actions);
        QFETCH(bool, fontCancelled);
        QFETCH(bool, centered);

        enterTracks({"A", "Bee", "Sea"}, QStringLiteral("First"));
        QCOMPARE(Artist, QStringLiteral("First"));
        QVERIFY(trackInkLeft() < 30);
        // Changed in the editor's field without opening the editor, so Artist keeps "First" until
        // a left-aligned redraw reads the field.
        Form2->Edit3->setText(QStringLiteral("Second"));
        Form1->FontDialog1.setChooser([&](const QFont &, QWidget *) {
            return fontCancelled ? std::nullopt
                                 : std::optional<QFont>(QFont(QStringLiteral("DejaVu Sans")));
        });

        const QMap<QString, QPushButton *> buttons = {
            {"Left", Form1->BitBtn2}, {"Center", Form1->BitBtn1}, {"Font", Form1->Button1}};
        for (const QString &action : actions)
            QTest::mouseClick(buttons[action], Qt::LeftButton);

        QCOMPARE(Centered, centered);
        // The final alignment is enough to tell. Center then Left ends with "Second", because Left
        // redraws left-aligned; Center then Font ends with "First", because the font's redraw
        // stays centred.
        QCOMPARE(Artist, centered ? QStringLiteral("First") : QStringLiteral("Second"));
        const bool fontConfirmed = actions.contains(QStringLiteral("Font")) && !fontCancelled;
        QCOMPARE(FontName, fontConfirmed ? QStringLiteral("DejaVu Sans") : QString());
        if (centered)
            QVERIFY2(trackInkLeft() > 60, qPrintable(QString::number(trackInkLeft())));
        else
            QVERIFY2(trackInkLeft() < 30, qPrintable(QString::number(trackInkLeft())));
        // The front card must still have ink in rows 135 to 174, whichever actions ran on the back
        // card.
        QVERIFY(!inkInside(bitmapOf(Form1->Image4), QRect(0, 135, 361, 40)).isNull());
        QVERIFY(!Form2->isVisible());
    }

    // An editor closed with nothing in it: the redraws run without an error report.
    void emptyListRedraws_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Left") << "BitBtn2";
        QTest::newRow("Center") << "BitBtn1";
        QTest::newRow("Font") << "Button1";
    }
    void emptyListRedraws()
    {
        QFETCH(QString, action);
        QStringList reports;
        catchErrorReports(reports);
        // Cancels at once, so the Font row needs no real dialog and tests only the redraw that
        // follows.
        Form1->FontDialog1.setChooser([](const QFont &, QWidget *) { return std::nullopt; });
        // Enables the three buttons while leaving the list empty; a click on a disabled button
        // would test nothing.
        QVERIFY(whileModal([] { Form1->Button3Click(); }));

        QTest::mouseClick(Form1->findChild<QPushButton *>(action), Qt::LeftButton);
        releaseErrorReports();
        QCOMPARE(reports, QStringList());
        QVERIFY(inkInside(bitmapOf(Form1->Image1)).isNull());
        QVERIFY(Form1->isVisible());
    }

    // A failed print is reported; the window, its buttons and the previews stay as they were,
    // and the next Print goes to the same printer.
    void printErrorIsReported()
    {
        enterTracks({"A"});
        const QImage before = bitmapOf(Form1->Image1);
        QStringList reports;
        catchErrorReports(reports);
        auto printer = std::make_unique<BusyPrinter>();
        // setPrinter() takes ownership, so this pointer is good only while Form1 keeps the
        // printer. It is how the count is read afterwards.
        BusyPrinter *busy = printer.get();
        Form1->setPrinter(std::move(printer));

        QTest::mouseClick(Form1->button4, Qt::LeftButton);
        // Pressed again to show that the first failure neither disabled Print nor replaced the
        // printer: the same object must count two attempts.
        QTest::mouseClick(Form1->button4, Qt::LeftButton);
        // Done before the checks, because a failing one returns from the test at once and the list
        // of reports is local to it.
        releaseErrorReports();

        QCOMPARE(reports, (QStringList{"Printing in progress.", "Printing in progress."}));
        QCOMPARE(busy->begun, 2);
        QVERIFY(Form1->isVisible());
        for (QWidget *button : Form1->Panel1->findChildren<PictureButton *>())
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QCOMPARE(bitmapOf(Form1->Image1), before);
    }

    // The windows and the cards show the same installed face for each face the layout names:
    // a text is as wide in a window as on a card drawn at the same height.
    void windowFontsAreTheCardsFaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // empty: the window's own font
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("points");
        QTest::newRow("main window") << "Form1"
                                     << ""
                                     << "Arial" << 8;
        QTest::newRow("notebook tabs") << "Form1"
                                       << "TabbedNotebook1"
                                       << "MS Sans Serif" << 8;
        QTest::newRow("editor") << "Form2"
                                << ""
                                << "MS Sans Serif" << 8;
        QTest::newRow("editor labels") << "Form2"
                                       << "Label4"
                                       << "MS Sans Serif" << 12;
        QTest::newRow("about box") << "Form3"
                                   << ""
                                   << "MS Sans Serif" << 8;
        QTest::newRow("about box name") << "Form3"
                                        << "Label1"
                                        << "Arial" << 14;
    }
    void windowFontsAreTheCardsFaces()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, face);
        QFETCH(int, points);
        const QMap<QString, QWidget *> windows = {
            {"Form1", Form1}, {"Form2", Form2}, {"Form3", Form3}};
        QWidget *shown = windows[window];
        if (!control.isEmpty())
            shown = shown->findChild<QWidget *>(control);
        QVERIFY(shown);
        // QFontInfo gives the family really in use, where the widget's font would only repeat the
        // name that was asked for. The faces named in the rows needn't be installed themselves.
        QCOMPARE(QFontInfo(shown->font()).family(), installedFace(face));

        Image card(400, 100);
        card.font().setName(face);
        card.font().setSize(points);
        // pixelSize() is -1 for a font set in points, so this also requires the windows to set
        // their fonts in pixels.
        QCOMPARE(card.font().height(), shown->font().pixelSize());
        const QString text = QStringLiteral("Tracks on the CD: Quirewell");
        // Equal heights alone could hide a different face; the advance of a whole text depends on
        // the glyphs too.
        QCOMPARE(card.textWidth(text), QFontMetrics(shown->font()).horizontalAdvance(text));
    }

    // The click is made inside runUntilEnd(), which must see the run end with 0; closing only the
    // window without ending the run would not do.
    void closeEndsTheRun()
    {
        QCOMPARE(runUntilEnd([] { Form1->BitBtn3->click(); }), 0);
        QVERIFY(!Form1->isVisible());
    }

private:
    std::unique_ptr<ProgramRun> m_run;
};

// The .moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file,
// where no header carries its generated code.
QUIREWELL_WINDOWS_TEST_MAIN(TestMainWindow)
#include "tst_windows_main.moc"
