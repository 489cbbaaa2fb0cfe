// The disc's label through the real windows: its page in the preview, its settings as one step
// of undo and as the user's last choice, its file keys, and printing it.

#include "EditorSteps.h"
#include "ErrorReports.h"
#include "PdfOutput.h"
#include "ProgramRun.h"
#include "cover/CoverFile.h"
#include "gui/DiscLabelDialog.h"
#include "gui/UserSettings.h"
#include "layout/DiscDrawing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cmath>

namespace {

const QRgb NotPrinted = qRgb(192, 192, 192);

// The Disc page's picture at the size drawn, whatever the screen's ratio.
QImage disc()
{
    return bitmapOf(Form1->Image5).scaled(Disc::PreviewSize);
}

// The preview's circles in its pixels: the centre, and the two radii.
struct ShownRing
{
    int c = 0, outer = 0, inner = 0;
};

ShownRing shownRing(const DiscLabel &label)
{
    const DiscPiece piece = Disc::previewPiece(label);
    const auto pixels = [](int units) {
        return int(std::lround(units * Disc::PreviewPixelsPerUnit));
    };
    return {pixels(piece.centreX), pixels(piece.outer) / 2, pixels(piece.inner) / 2};
}

// The square of a PDF page `side` pixels across about (x, y) mm from the paper's corner, at
// the preview's pixels a millimetre.
QImage renderAround(const QString &pdf, double x, double y, int side)
{
    const double perMm = Disc::PreviewPixelsPerUnit * 10;
    QTemporaryDir dir;
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(perMm * 25.4), "-singlefile", "-x",
                         QString::number(qRound(x * perMm) - side / 2), "-y",
                         QString::number(qRound(y * perMm) - side / 2), "-W", QString::number(side),
                         "-H", QString::number(side), pdf, dir.filePath("disc")});
    p.waitForFinished(60000);
    return QImage(dir.filePath("disc.ppm")).convertToFormat(QImage::Format_RGB32);
}

// The ink of the lines on a picture of the ring centred in it: above the hole, and below it
// left and right of the middle; away from the circles' lines. Any shade counts, as the two
// renderers shade a small text's edges alike only roughly.
QList<QRect> linesInk(const QImage &image, const ShownRing &ring)
{
    QList<QRect> boxes(3);
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (r < ring.inner + 3 || r > ring.outer - 3 || qGray(image.pixel(x, y)) >= 224)
                continue;
            boxes[y < centre.y() ? 0 : x < centre.x() ? 1 : 2] |= QRect(x, y, 1, 1);
        }
    return boxes;
}

QString describe(const QList<QRect> &boxes)
{
    QStringList parts;
    for (const QRect &b : boxes)
        parts << QString("%1,%2 %3x%4").arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
    return parts.join(" / ");
}

// The settings dialog, changed by `change` and closed with OK.
void setInDialog(const std::function<void(DiscLabelDialog *)> &change)
{
    QVERIFY(whileModal([] { Form1->DiscSettingsAction->trigger(); },
                       [&](QWidget *modal) {
                           auto *dialog = qobject_cast<DiscLabelDialog *>(modal);
                           QVERIFY(dialog);
                           change(dialog);
                           dialog->Buttons->button(QDialogButtonBox::Ok)->click();
                       }));
}

} // namespace

class TestDiscWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CaughtRun> m_run;
    QStringList m_reports;
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        LastDiscLabel::set(DiscLabel{});
        m_run = std::make_unique<CaughtRun>(m_reports);
        QVERIFY(m_run->shown());
    }
    void cleanup() { m_run.reset(); }

    // A page after the cards': the ring white, what is not printed grey, the artist and title
    // above the hole once typed; the cards stay as they were.
    void discPageShowsTheRing()
    {
        QCOMPARE(Form1->TabbedNotebook1->count(), 3);
        QCOMPARE(Form1->TabbedNotebook1->tabText(2), QStringLiteral("Disc"));
        Form1->DiscPageAction->trigger();
        QCOMPARE(Form1->TabbedNotebook1->currentIndex(), 2);
        Form1->TabbedNotebook1->setCurrentIndex(1);
        QVERIFY(Form1->FrontPageAction->isChecked());
        Form1->TabbedNotebook1->setCurrentIndex(2);
        QVERIFY(Form1->DiscPageAction->isChecked());

        const ShownRing ring = shownRing(DiscLabel{});
        const int c = ring.c;
        QCOMPARE(c, Disc::PreviewSize.width() / 2);
        QImage shown = disc();
        QCOMPARE(shown.pixel(2, 2), NotPrinted);
        QCOMPARE(shown.pixel(c, c), NotPrinted); // the hole
        QCOMPARE(shown.pixel(c, c - ring.outer + 6), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(c - ring.outer - 3, c), NotPrinted);

        enterTracks({"One", "Two"}, "The Artist");
        shown = disc();
        const QRect above(c - 60, c - ring.outer + 10, 120, ring.outer - ring.inner - 20);
        QVERIFY(!inkInside(shown, above).isNull());
        // No tracks on the disc unless asked for.
        QVERIFY(inkInside(shown, QRect(c - 60, c + ring.inner + 4, 120, 40)).isNull());
        QCOMPARE(m_reports, QStringList());
    }

    // OK in the dialog is one named step of undo, kept as the user's last choice: undone, the
    // cover has no label of its own and shows that last choice.
    void settingsAreOneStepAndTheLastChoice()
    {
        enterTracks({"One", "Two", "Three"});
        Form1->DiscPageAction->trigger();
        const QImage before = disc();
        const int steps = Form1->model().undoStack()->count();
        setInDialog([](DiscLabelDialog *dialog) {
            QCOMPARE(dialog->Preset->currentText(), "Label sheet (117 / 41 mm)");
            dialog->Preset->setCurrentIndex(1);
            emit dialog->Preset->activated(1);
            QCOMPARE(dialog->Outer->value(), 118.0);
            QCOMPARE(dialog->Inner->value(), 22.0);
            dialog->CentreY->setValue(150.5);
            dialog->Tracks->setChecked(true);
        });
        const DiscLabel chosen{1180, 220, 1050, 1505, true};
        QCOMPARE(Form1->cover().disc, std::optional<DiscLabel>(chosen));
        QCOMPARE(Form1->model().undoStack()->count(), steps + 1);
        QCOMPARE(Form1->UndoAction->text(), QStringLiteral("&Undo Disc Label Settings"));
        QCOMPARE(LastDiscLabel::get(), chosen);
        QVERIFY(disc() != before);
        // The tracks below the hole.
        const ShownRing ring = shownRing(chosen);
        const int c = ring.c;
        QVERIFY(!inkInside(disc(), QRect(c - 60, c + ring.inner + 4, 120, 40)).isNull());

        // A custom pair shows as Custom.
        setInDialog([](DiscLabelDialog *dialog) {
            QCOMPARE(dialog->Preset->currentText(), "Printable disc (118 / 22 mm)");
            dialog->Outer->setValue(110.5);
            QCOMPARE(dialog->Preset->currentText(), "Custom");
        });
        QCOMPARE(Form1->cover().disc->outer, 1105);

        Form1->UndoAction->trigger();
        Form1->UndoAction->trigger();
        QVERIFY(!Form1->cover().disc);
        QCOMPARE(Form1->discLabel(), (DiscLabel{1105, 220, 1050, 1505, true}));
        Form1->RedoAction->trigger();
        QCOMPARE(Form1->cover().disc, std::optional<DiscLabel>(chosen));
        QCOMPARE(m_reports, QStringList());
    }

    // Saved with the cover and opened again; a cover without one saves none.
    void coverFileKeepsTheLabel()
    {
        enterTracks({"One"});
        const QString plain = m_dir.filePath("plain.quirewell");
        Form1->saveCover(plain);
        QVERIFY(!readCoverFile(plain).disc);

        const DiscLabel label{1000, 460, 900, 700, false};
        Form1->setDiscLabel(label);
        const QString path = m_dir.filePath("disc.quirewell");
        Form1->saveCover(path);
        m_run->restart();
        QVERIFY(!Form1->cover().disc);
        Form1->openCover(path);
        QCOMPARE(Form1->cover().disc, std::optional<DiscLabel>(label));
    }

    // The page shows what paper gets, scaled: the artist and title, and the track lines in one
    // column or two, where the printed PDF has them at the preview's 3 pixels a millimetre,
    // within two pixels.
    void thePageIsThePaperScaled_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        const QString title = QStringLiteral("The Title");
        QTest::newRow("3 tracks") << 3 << title;
        QTest::newRow("12 tracks") << 12 << title;
        QTest::newRow("30 tracks") << 30 << title;
        QTest::newRow("long title, 12 tracks")
            << 12 << QStringLiteral("A Title Long Enough to Step Down Twice or More Than That");
    }
    void thePageIsThePaperScaled()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        QStringList tracks;
        for (int i = 1; i <= count; ++i)
            tracks << QString("Track %1 whose title runs on").arg(i);
        enterTracks(tracks, "The Artist", title);
        const DiscLabel label{1170, 410, 1050, 800, true};
        Form1->setDiscLabel(label);
        Form1->DiscPageAction->trigger();
        const QImage shown = disc();

        const QString pdf = m_dir.filePath(QString("scaled-%1.pdf").arg(count));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            Application::instance()->runHandler([&] { Form1->printDiscLabelOn(printer); });
        }
        QCOMPARE(m_reports, QStringList());
        const QImage paper = renderAround(pdf, label.centreX / 10.0, label.centreY / 10.0,
                                          Disc::PreviewSize.width());
        QCOMPARE(paper.size(), shown.size());

        const ShownRing ring = shownRing(label);
        const QList<QRect> onScreen = linesInk(shown, ring), onPaper = linesInk(paper, ring);
        const QString figures = "preview " + describe(onScreen) + ", paper " + describe(onPaper);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(!onScreen[0].isNull() && !onScreen[1].isNull(), qPrintable(figures));
        for (int i = 0; i < 3; ++i) {
            const QRect &a = onScreen[i], &b = onPaper[i];
            QVERIFY2(a.isNull() == b.isNull() && qAbs(a.left() - b.left()) <= 2 &&
                         qAbs(a.right() - b.right()) <= 2 && qAbs(a.top() - b.top()) <= 2 &&
                         qAbs(a.bottom() - b.bottom()) <= 2,
                     qPrintable(figures));
        }
    }

    // Printed as the settings place it; a centre that puts the ring off the paper is one
    // message, and nothing is made.
    void printsTheLabelOrRefuses()
    {
        enterTracks({"One", "Two"}, "The Artist");
        Form1->setDiscLabel(DiscLabel{1180, 220, 1050, 800, true});
        const QString pdf = m_dir.filePath("disc.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            Application::instance()->runHandler([&] { Form1->printDiscLabelOn(printer); });
        }
        QCOMPARE(m_reports, QStringList());
        QVERIFY(pdf::inOrder(pdf::text(pdf), {"The Artist", "One", "Two"}));

        Form1->setDiscLabel(DiscLabel{1180, 220, 1050, 30, true});
        const QString refused = m_dir.filePath("refused.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(refused);
            Application::instance()->runHandler([&] { Form1->printDiscLabelOn(printer); });
        }
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains("reaches off what"), qPrintable(m_reports[0]));
        QVERIFY(!QFile::exists(refused));
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(TestDiscWindows)
#include "tst_windows_disc.moc"
