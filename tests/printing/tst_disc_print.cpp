// The disc's label through the batch run, measured from the PDF's pixels at 600 dpi: its
// circles, its centre on the paper, its picture's quarters and its lines; and the refusals.

#include "BatchRun.h"
#include "PdfOutput.h"
#include "PictureFixture.h"
#include "page/PaperRoom.h"
#include "printer/StoredAdjustment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

constexpr double Dpi = 600;
constexpr double MmPerInch = 25.4;
// Around the centre, in mm: the largest disc with room to spare.
constexpr double Reach = 65;

int px(double mm)
{
    return int(std::lround(mm * Dpi / MmPerInch));
}
double mm(double pixels)
{
    return pixels * MmPerInch / Dpi;
}

// The square of the page about (x, y) mm from the paper's top-left corner, in colour.
QImage renderAround(const QString &pdf, double x, double y)
{
    QTemporaryDir dir;
    QProcess p;
    p.start("pdftoppm",
            {"-r", QString::number(Dpi), "-singlefile", "-x", QString::number(px(x - Reach)), "-y",
             QString::number(px(y - Reach)), "-W", QString::number(px(2 * Reach)), "-H",
             QString::number(px(2 * Reach)), pdf, dir.filePath("disc")});
    p.waitForFinished(60000);
    return QImage(dir.filePath("disc.ppm")).convertToFormat(QImage::Format_RGB32);
}

// Anything printed: the lines, the texts and every colour of the picture.
bool ink(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return std::min({qRed(p), qGreen(p), qBlue(p)}) < 128;
}

struct Ring
{
    double outerAcross = 0, outerDown = 0, innerAcross = 0, innerDown = 0; // mm
    double centreX = 0, centreY = 0; // mm from the paper's top-left corner
};

// From the ink on the row and the column through the expected centre: the outer circle is
// the outermost ink, the hole the blank run about the centre.
Ring measure(const QImage &image, double x, double y)
{
    const int c = px(Reach);
    const auto outer = [&](bool across, int &first, int &last) {
        const int n = across ? image.width() : image.height();
        const auto at = [&](int i) { return across ? ink(image, i, c) : ink(image, c, i); };
        for (first = 0; first < n && !at(first); ++first) {
        }
        for (last = n - 1; last >= 0 && !at(last); --last) {
        }
    };
    const auto hole = [&](bool across, int middle) {
        const auto at = [&](int i) { return across ? ink(image, i, c) : ink(image, c, i); };
        int low = middle;
        int high = middle;
        while (low > 0 && !at(low))
            --low;
        while (high < (across ? image.width() : image.height()) - 1 && !at(high))
            ++high;
        return high - low - 1;
    };
    Ring r;
    int left = 0, right = 0, top = 0, bottom = 0;
    outer(true, left, right);
    outer(false, top, bottom);
    r.outerAcross = mm(right - left + 1);
    r.outerDown = mm(bottom - top + 1);
    r.centreX = x - Reach + mm((left + right + 1) / 2.0);
    r.centreY = y - Reach + mm((top + bottom + 1) / 2.0);
    r.innerAcross = mm(hole(true, (left + right) / 2));
    r.innerDown = mm(hole(false, (top + bottom) / 2));
    return r;
}

QString describe(const Ring &r)
{
    return QString("outer %1 x %2 mm, hole %3 x %4 mm, centre %5, %6 mm")
        .arg(r.outerAcross, 0, 'f', 3)
        .arg(r.outerDown, 0, 'f', 3)
        .arg(r.innerAcross, 0, 'f', 3)
        .arg(r.innerDown, 0, 'f', 3)
        .arg(r.centreX, 0, 'f', 3)
        .arg(r.centreY, 0, 'f', 3);
}

// What is off by more than 0.1 mm.
QStringList ringFaults(const Ring &r, double outer, double inner, double x, double y)
{
    QStringList faults;
    const auto check = [&](const char *what, double measured, double expected) {
        if (std::abs(measured - expected) > 0.1)
            faults << QString("%1 %2 mm, not %3").arg(what).arg(measured, 0, 'f', 3).arg(expected);
    };
    check("outer across", r.outerAcross, outer);
    check("outer down", r.outerDown, outer);
    check("hole across", r.innerAcross, inner);
    check("hole down", r.innerDown, inner);
    check("centre x", r.centreX, x);
    check("centre y", r.centreY, y);
    return faults;
}

} // namespace

class DiscPrintTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    batch::Result run(const QStringList &args)
    {
        return batch::run(args, batch::environment({}, m_config.path()));
    }
    QString tracks(int count)
    {
        const QString list = path(QString("tracks-%1.txt").arg(count));
        QFile file(list);
        if (file.open(QIODevice::WriteOnly))
            for (int i = 1; i <= count; ++i)
                file.write(QString("%1. A track whose title runs on a while\n").arg(i).toUtf8());
        return list;
    }

private slots:
    // Both presets and a pair of the user's own, each at a centre of its own and with more
    // tracks: the circles and the centre within 0.1 mm, every word inside the ring and off
    // the hole.
    void ringAndLinesLandWhereSet_data()
    {
        QTest::addColumn<double>("outer");
        QTest::addColumn<double>("inner");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("told"); // on stderr
        QTest::newRow("label sheet, 3 tracks") << 117.0 << 41.0 << 105.0 << 80.0 << 3 << QString();
        QTest::newRow("printable disc, 20 tracks")
            << 118.0 << 22.0 << 100.0 << 150.0 << 20 << QString();
        QTest::newRow("100.5 / 46, 60 tracks")
            << 100.5 << 46.0 << 110.5 << 200.0 << 60
            << QString("quirewell: Disc label track lines at 1.7 pt on paper, under the 6 pt that "
                       "reads with ease.\n");
    }
    void ringAndLinesLandWhereSet()
    {
        QFETCH(double, outer);
        QFETCH(double, inner);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, count);
        QFETCH(QString, told);
        const QString pdf = path(QString("disc-%1.pdf").arg(count));
        const batch::Result r = run({"--pdf", pdf, "--disc-label", "--disc-tracks", "--disc-size",
                                     QString("%1,%2").arg(outer).arg(inner), "--disc-centre",
                                     QString("%1,%2").arg(x).arg(y), "--artist", "The Artist",
                                     "--title", "A Title Long Enough to Step Down", tracks(count)});
        QCOMPARE(r.err, told);
        QCOMPARE(r.exitCode, 0);

        const QImage page = renderAround(pdf, x, y);
        const Ring ring = measure(page, x, y);
        qInfo("%s", qPrintable(describe(ring)));
        QCOMPARE(ringFaults(ring, outer, inner, x, y), QStringList());
        // No ink off the disc or in its hole: the circles' lines lie inside the ring.
        const QPointF middle(px(Reach), px(Reach));
        for (int py = 0; py < page.height(); ++py)
            for (int pxl = 0; pxl < page.width(); ++pxl)
                if (ink(page, pxl, py)) {
                    const double r = mm(std::hypot(pxl + 0.5 - middle.x(), py + 0.5 - middle.y()));
                    QVERIFY2(r <= outer / 2 + 0.1 && r >= inner / 2 - 0.1,
                             qPrintable(QString("ink %1 mm from the centre").arg(r)));
                }

        // Each word's box, from the paper's corner in 0.1 mm.
        const QList<printed::Word> words = printed::words(pdf, QPoint());
        // Two words of the artist, seven of the title, nine of each track.
        QCOMPARE(words.size(), 2 + 7 + count * 9);
        const QPointF centre(x * 10, y * 10);
        for (const printed::Word &word : words) {
            const QRectF &b = word.box;
            for (const QPointF &corner :
                 {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
                QVERIFY2(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()) < outer * 5,
                         qPrintable(word.text + " off the ring"));
            const QPointF nearest(std::clamp(centre.x(), b.left(), b.right()),
                                  std::clamp(centre.y(), b.top(), b.bottom()));
            QVERIFY2(std::hypot(nearest.x() - centre.x(), nearest.y() - centre.y()) > inner * 5,
                     qPrintable(word.text + " over the hole"));
        }
    }

    // A picture of four colours fills the ring: each quarter its colour, white outside the
    // ring and in the hole, and the circles where they are without one.
    // PNG pixels and a JPEG put in whole take different ways into the PDF.
    void pictureFillsTheRing_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << "png";
        QTest::newRow("jpeg") << "jpeg";
    }
    void pictureFillsTheRing()
    {
        QFETCH(QString, format);
        const QString picture = path("quadrants." + format);
        QVERIFY(pictures::quadrants({400, 300}).save(picture, qPrintable(format), 95));
        const QString pdf = path("picture-" + format + ".pdf");
        const batch::Result r = run({"--pdf", pdf, "--disc-label", "--picture", picture});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);

        const QImage image = renderAround(pdf, 105, 80);
        const Ring ring = measure(image, 105, 80);
        qInfo("%s", qPrintable(describe(ring)));
        QCOMPARE(ringFaults(ring, 117, 41, 105, 80), QStringList());

        const int c = px(Reach);
        const auto at = [&](double dx, double dy) { return image.pixel(c + px(dx), c + px(dy)); };
        // Halfway across the ring on each diagonal, and near its edges.
        const struct
        {
            int sx, sy;
            QColor colour;
        } quarters[] = {{-1, -1, pictures::Red},
                        {1, -1, pictures::Green},
                        {-1, 1, pictures::Blue},
                        {1, 1, pictures::Yellow}};
        for (const auto &q : quarters) {
            for (const double radius : {22.0, 40.0, 56.0}) {
                const double d = radius / std::sqrt(2.0);
                QVERIFY2(pictures::near(at(q.sx * d, q.sy * d), q.colour),
                         qPrintable(QString("%1 at %2 mm").arg(q.colour.name()).arg(radius)));
            }
            for (const double radius : {0.0, 19.5, 59.5, 64.0}) {
                const double d = radius / std::sqrt(2.0);
                QVERIFY2(pictures::near(at(q.sx * d, q.sy * d), Qt::white),
                         qPrintable(QString("not white at %1 mm").arg(radius)));
            }
        }
    }

    // Bad values: one message each, and no PDF.
    void badValuesAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("hole larger")
            << QStringList{"--disc-label", "--disc-size", "40,50"} << 2
            << "--disc-size 40,50: The hole (50.0 mm) must be smaller than the disc (40.0 mm).";
        QTest::newRow("off step") << QStringList{"--disc-label", "--disc-size", "117.2,41"} << 2
                                  << "--disc-size 117.2,41: The disc's diameter must be 100.0 to "
                                     "120.0 mm in steps of 0.5 mm, not 117.2 mm.";
        QTest::newRow("not a pair") << QStringList{"--disc-label", "--disc-centre", "105"} << 2
                                    << "--disc-centre takes X,Y in millimetres, not \"105\"";
        QTest::newRow("no label") << QStringList{"--disc-size", "118,22"} << 2
                                  << "--disc-size shapes --disc-label, which is missing";
        QTest::newRow("with the test page")
            << QStringList{"--disc-label", "--test-page"} << 2
            << "--test-page and --disc-label cannot be used together";
        QTest::newRow("off the paper")
            << QStringList{"--disc-label", "--disc-centre", "105,40"} << 1
            << QString("A disc 117.0 mm across centred 105.0 mm from the left edge and 40.0 mm "
                       "from the top edge reaches off what %1 paper leaves for printing");
    }
    void badValuesAreRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString pdf = path("refused.pdf");
        const batch::Result r = run(QStringList{"--pdf", pdf} + args);
        QCOMPARE(r.exitCode, status);
        QCOMPARE(r.err.count('\n'), 1);
        if (message.contains("%1"))
            QVERIFY2(r.err.startsWith("quirewell: " +
                                      message.arg(paperName(pdfPageLayout().pageSize()))),
                     qPrintable(r.err));
        else
            QCOMPARE(r.err, "quirewell: " + message + "\n");
        QVERIFY(!QFile::exists(pdf));
    }

    // The centre the printer keeps, moved by its offset; --disc-centre wins over it.
    void printGoesToThePrintersCentre_data()
    {
        QTest::addColumn<PrinterAdjustment>("kept");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QPointF>("centre"); // mm from the paper's corner

        QTest::newRow("kept centre") << PrinterAdjustment{0, 0, 100, 100, 100.0, 150.0}
                                     << QStringList{} << QPointF(100, 150);
        QTest::newRow("kept centre and offset")
            << PrinterAdjustment{1.0, -2.0, 100, 100, 100.0, 150.0} << QStringList{}
            << QPointF(101, 148);
        QTest::newRow("--disc-centre wins")
            << PrinterAdjustment{0, 0, 100, 100, 100.0, 150.0}
            << QStringList{"--disc-centre", "110,90"} << QPointF(110, 90);
    }
    void printGoesToThePrintersCentre()
    {
        QFETCH(PrinterAdjustment, kept);
        QFETCH(QStringList, args);
        QFETCH(QPointF, centre);
        QString queue;
        QUIREWELL_REQUIRE_TEST_PRINTER(queue);
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        storeAdjustment(queue, kept);
        const QStringList before = printed::pdfs();
        const batch::Result r =
            run(QStringList{"--print", "--disc-label", "--disc-size", "118,22", "--title", "Tray"} +
                args);
        storeAdjustment(queue, {});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        const QStringList found = printed::newPdfs(before, queue);
        QCOMPARE(found.size(), 1);
        const Ring ring =
            measure(renderAround(found[0], centre.x(), centre.y()), centre.x(), centre.y());
        qInfo("%s", qPrintable(describe(ring)));
        QCOMPARE(ringFaults(ring, 118, 22, centre.x(), centre.y()), QStringList());
    }

    // Through the CUPS test printer with an offset for the run: the centre moves by exactly
    // the offset, the circles keep their sizes.
    void printMovesByTheOffset()
    {
        QString queue;
        QUIREWELL_REQUIRE_TEST_PRINTER(queue);
        const QStringList before = printed::pdfs();
        const batch::Result r = run({"--print", "--disc-label", "--offset", "2,-3", "--disc-size",
                                     "118,22", "--title", "Offset"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        const QStringList found = printed::newPdfs(before, queue);
        QCOMPARE(found.size(), 1);
        const Ring ring = measure(renderAround(found[0], 107, 77), 107, 77);
        qInfo("%s", qPrintable(describe(ring)));
        QCOMPARE(ringFaults(ring, 118, 22, 107, 77), QStringList());
    }
};

QTEST_MAIN(DiscPrintTest)
#include "tst_disc_print.moc"
