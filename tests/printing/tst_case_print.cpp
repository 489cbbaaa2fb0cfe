// The slim and DVD cases and the jewel case's booklet written by the batch run, as a PDF and
// through the CUPS test printer, measured from their pixels at 600 dpi and read back with
// pdftotext.

#include "BatchRun.h"
#include "PdfOutput.h"
#include "PictureFixture.h"
#include "PrintedSheet.h"
#include "canvas/Image.h"
#include "layout/CasePreview.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Dpi = 600;
constexpr double MmPerInch = 25.4;
// Sizes and places agree within this, in millimetres.
constexpr double Tolerance = 0.1;

double toMm(double pixels)
{
    return pixels * MmPerInch / Dpi;
}
int toPixels(double mm)
{
    return qRound(mm * Dpi / MmPerInch);
}

struct CaseSizes
{
    double width, height;
    QList<double> folds;
    QList<double> panels; // the panels' left edges, the trim's right edge last
};

CaseSizes sizesOf(const QString &kind)
{
    if (kind == "dvd")
        return {273.0, 183.0, {129.5, 143.5}, {0, 129.5, 143.5, 273.0}};
    return {241.0, 119.5, {120.5}, {0, 120.5, 241.0}};
}

// The page at 600 dpi, laid across as the sheet was drawn: a print service hands a page laid
// across to the printer turned upright.
QImage renderAcross(const QString &pdf, bool colour, int pageNumber = 1)
{
    QTemporaryDir dir;
    // As PPM or PGM: compressing and reading back a PNG of the whole page took most of the time.
    const QString page = QString::number(pageNumber);
    QStringList args{"-r", QString::number(Dpi), "-f", page, "-l", page, "-singlefile"};
    if (!colour)
        args << "-gray";
    args << pdf << dir.filePath("page");
    QProcess p;
    p.start("pdftoppm", args);
    p.waitForFinished(120000);
    QImage image(dir.filePath(colour ? "page.ppm" : "page.pgm"));
    image = image.convertToFormat(colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    if (image.height() > image.width())
        image = image.transformed(QTransform().rotate(90));
    return image;
}

bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The first dark pixel from `from` towards `to` along a row (or a column); -1 for none.
int firstDark(const QImage &image, int fixed, int from, int to, bool alongRow)
{
    const int step = to >= from ? 1 : -1;
    for (int i = from; i != to; i += step)
        if (alongRow ? dark(image, i, fixed) : dark(image, fixed, i))
            return i;
    return -1;
}

struct Measured
{
    QStringList faults;
    QStringList figures;
    void check(const QString &what, double measured, double expected)
    {
        figures << QString("%1 %2 mm").arg(what).arg(measured, 0, 'f', 2);
        if (qAbs(measured - expected) > Tolerance)
            faults << QString("%1: %2 mm instead of %3").arg(what).arg(measured).arg(expected);
    }
};

// The trim's frame and the folds, measured from a page with frames: `corner` is where the trim's
// top-left corner should be, in pixels.
Measured measureFrames(const QImage &page, QPoint corner, const CaseSizes &sizes)
{
    Measured m;
    const int search = toPixels(2);
    const int midY = corner.y() + toPixels(sizes.height * 0.3);
    const int left = firstDark(page, midY, corner.x() - search, corner.x() + search, true);
    const int rightGuess = corner.x() + toPixels(sizes.width);
    const int right = firstDark(page, midY, rightGuess + search, rightGuess - search, true);
    // Down the front panel, clear of its lines.
    const int column = corner.x() + toPixels(sizes.panels[sizes.panels.size() - 2] + 3);
    const int top = firstDark(page, column, corner.y() - search, corner.y() + search, false);
    const int bottomGuess = corner.y() + toPixels(sizes.height);
    const int bottom = firstDark(page, column, bottomGuess + search, bottomGuess - search, false);
    if (left < 0 || right < 0 || top < 0 || bottom < 0) {
        m.faults << QString("no frame near the corner %1,%2").arg(corner.x()).arg(corner.y());
        return m;
    }
    m.check("trim width", toMm(right + 1 - left), sizes.width);
    m.check("trim height", toMm(bottom + 1 - top), sizes.height);
    for (const double fold : sizes.folds) {
        const int guess = left + toPixels(fold);
        // Across the first dash, which starts on the top edge.
        const int y = top + toPixels(1.5);
        const int at = firstDark(page, y, guess - search, guess + search, true);
        if (at < 0) {
            m.faults << QString("no fold near %1 mm").arg(fold);
            continue;
        }
        m.check(QString("fold at %1").arg(fold), toMm(at - left), fold);
        // Dashed: many runs down the fold's column, with gaps between.
        const QList<printed::Run> dashes = printed::runs(page, at + 1, false);
        int inside = 0;
        for (const printed::Run &run : dashes)
            inside += run.start >= top && run.end <= bottom;
        if (inside < 10)
            m.faults << QString("the fold at %1 mm has %2 dashes").arg(fold).arg(inside);
    }
    return m;
}

// A crop-marked page: no frame line anywhere along the trim's edges, and the ticks where they
// belong, 5 mm long and 2 mm outside.
Measured measureCropMarks(const QImage &page, QPoint corner, const CaseSizes &sizes)
{
    Measured m;
    const int left = corner.x();
    const int top = corner.y();
    const int right = left + toPixels(sizes.width) - 1;
    const int bottom = top + toPixels(sizes.height) - 1;
    // The row or column of the edge's line near where it should be: the one with two ticks.
    const auto ticks = [&](int guess, bool alongRow, const char *what) {
        const int low = alongRow ? left : top;
        const int high = alongRow ? right : bottom;
        QList<printed::Run> outside;
        bool lineOnEdge = false;
        for (int fixed = guess - 6; fixed <= guess + 6 && outside.size() != 2; ++fixed) {
            outside.clear();
            for (const printed::Run &run : printed::runs(page, fixed, alongRow)) {
                if (run.end < low - 2 || run.start > high + 2)
                    outside << run;
                else if (run.start >= low + toPixels(0.5) && run.end <= high - toPixels(0.5))
                    lineOnEdge = true;
            }
        }
        if (lineOnEdge)
            m.faults << QString("a line on the trim's %1 edge").arg(what);
        if (outside.size() != 2) {
            m.faults << QString("%1 ticks by the %2 edge").arg(outside.size()).arg(what);
            return;
        }
        m.check(QString("%1 tick gap before").arg(what), toMm(low - outside[0].end - 1), 2.0);
        m.check(QString("%1 tick length before").arg(what),
                toMm(outside[0].end + 1 - outside[0].start), 5.0);
        m.check(QString("%1 tick gap after").arg(what), toMm(outside[1].start - high - 1), 2.0);
        m.check(QString("%1 tick length after").arg(what),
                toMm(outside[1].end + 1 - outside[1].start), 5.0);
    };
    const int line = toPixels(0.05); // into the one unit wide line
    ticks(top + line, true, "top");
    ticks(bottom - line, true, "bottom");
    ticks(left + line, false, "left");
    ticks(right - line, false, "right");
    for (const double fold : sizes.folds)
        ticks(left + toPixels(fold) + line, false, "fold");
    return m;
}

struct TextLine
{
    QRectF mm; // from the trim's top-left corner
    QString text;
};

// Every line of text as pdftotext places it, in millimetres from `corner` (points on the page);
// of one page only where given.
QList<TextLine> textLines(const QString &pdf, QPointF cornerMm, int pageNumber = 0)
{
    QStringList args{"-bbox-layout", pdf, "-"};
    if (pageNumber > 0)
        args = QStringList{"-f", QString::number(pageNumber), "-l", QString::number(pageNumber)} +
               args;
    const QString html = pdf::run("pdftotext", args);
    static const QRegularExpression lineTag(
        R"re(<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</line>)re",
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordTag(R"re(<word[^>]*>([^<]*)</word>)re");
    constexpr double MmPerPoint = MmPerInch / 72;
    QList<TextLine> lines;
    for (auto it = lineTag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        QStringList words;
        for (auto w = wordTag.globalMatch(match.captured(5)); w.hasNext();)
            words << w.next().captured(1);
        const QPointF a(match.captured(1).toDouble() * MmPerPoint - cornerMm.x(),
                        match.captured(2).toDouble() * MmPerPoint - cornerMm.y());
        const QPointF b(match.captured(3).toDouble() * MmPerPoint - cornerMm.x(),
                        match.captured(4).toDouble() * MmPerPoint - cornerMm.y());
        lines << TextLine{QRectF(a, b), words.join(' ')};
    }
    return lines;
}

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString("%1. Track number %1 of the disc").arg(i);
    return lines;
}

} // namespace

class CasePrintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString tracksFile(int count)
    {
        const QString path = m_dir.filePath(QString("tracks-%1.txt").arg(count));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(numbered(count).join('\n').toUtf8());
        return path;
    }

    // The PDF of a batch run: written by --pdf, or printed through the test printer.
    QString sheet(const QStringList &options, bool throughCups)
    {
        static int made = 0;
        if (!throughCups) {
            const QString out = m_dir.filePath(QString("sheet-%1.pdf").arg(++made));
            const batch::Result r = batch::run(options + QStringList{"--pdf", out});
            if (r.exitCode != 0)
                qWarning("%s", qPrintable(r.err));
            return r.exitCode == 0 ? out : QString();
        }
        const QStringList before = printed::pdfs();
        const batch::Result r = batch::run(options + QStringList{"--print"});
        if (r.exitCode != 0) {
            qWarning("%s", qPrintable(r.err));
            return {};
        }
        const QStringList found = printed::pdfsOnceFlushed(before, m_queue);
        if (found.size() != 1)
            return {};
        const QString kept = m_dir.filePath(QString("printed-%1.pdf").arg(++made));
        QFile::copy(found[0], kept);
        QFile::remove(found[0]);
        return kept;
    }

    QString m_queue;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A page at 600 dpi is larger than Qt reads by default.
        QImageReader::setAllocationLimit(1024);
        m_queue = printed::testPrinterQueue();
    }

    void framesFoldsAndTextsWhereTheCaseHasThem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<bool>("cropMarks");
        QTest::addColumn<bool>("throughCups");
        for (const char *kind : {"slim", "dvd"})
            for (const int tracks : {3, 41, 99})
                for (const bool marks : {false, true})
                    QTest::addRow("%s %d tracks%s pdf", kind, tracks, marks ? " crop marks" : "")
                        << QString(kind) << tracks << marks << false;
        for (const char *kind : {"slim", "dvd"})
            for (const bool marks : {false, true})
                QTest::addRow("%s%s cups", kind, marks ? " crop marks" : "")
                    << QString(kind) << 41 << marks << true;
    }

    void framesFoldsAndTextsWhereTheCaseHasThem()
    {
        QFETCH(QString, kind);
        QFETCH(int, tracks);
        QFETCH(bool, cropMarks);
        QFETCH(bool, throughCups);
        if (throughCups)
            QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QStringList options{"--case",  kind,        "--artist",        "The Artist",
                            "--title", "The Title", tracksFile(tracks)};
        if (cropMarks)
            options << "--crop-marks";
        const QString pdf = sheet(options, throughCups);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(printed::pageCount(pdf), 1);

        const CaseSizes sizes = sizesOf(kind);
        const QImage page = renderAcross(pdf, false);
        QVERIFY(!page.isNull());
        QVERIFY2(page.width() > page.height(), "the page is not laid across");
        // In the middle of the paper, crop marks or not.
        const QPointF cornerMm((toMm(page.width()) - sizes.width) / 2,
                               (toMm(page.height()) - sizes.height) / 2);
        const QPoint corner(toPixels(cornerMm.x()), toPixels(cornerMm.y()));
        const Measured m =
            cropMarks ? measureCropMarks(page, corner, sizes) : measureFrames(page, corner, sizes);
        qInfo("%s", qPrintable(m.figures.join(", ")));
        QVERIFY2(m.faults.isEmpty(), qPrintable(m.faults.join("; ")));

        if (throughCups)
            return;
        // Each line inside one panel, none across a fold; every track there.
        QStringList faults;
        int trackLines = 0;
        for (const TextLine &line : textLines(pdf, cornerMm)) {
            bool inAPanel = false;
            for (int i = 0; i + 1 < sizes.panels.size(); ++i)
                inAPanel = inAPanel || (line.mm.left() >= sizes.panels[i] - Tolerance &&
                                        line.mm.right() <= sizes.panels[i + 1] + Tolerance);
            if (!inAPanel || line.mm.top() < -Tolerance ||
                line.mm.bottom() > sizes.height + Tolerance)
                faults << QString("\"%1\" at %2,%3 to %4,%5 mm")
                              .arg(line.text)
                              .arg(line.mm.left())
                              .arg(line.mm.top())
                              .arg(line.mm.right())
                              .arg(line.mm.bottom());
            trackLines += int(line.text.count("Track number"));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QCOMPARE(trackLines, tracks);
    }

    // The DVD spine's text stands in the middle between its folds as the eye sees it: its ink
    // as far from one fold as from the other, measured from the pixels at 600 dpi.
    void theDvdSpineTextIsCentredBetweenItsFolds_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("throughCups");
        for (const bool cups : {false, true}) {
            QTest::addRow("capitals and lower case%s", cups ? " cups" : "") << "The Artist"
                                                                            << "The Title" << cups;
            QTest::addRow("descenders%s", cups ? " cups" : "")
                << "Gypsy Jazz Quartet"
                << "Quietly, by Popular Demand" << cups;
        }
    }

    void theDvdSpineTextIsCentredBetweenItsFolds()
    {
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(bool, throughCups);
        if (throughCups)
            QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        const QString pdf = sheet(
            {"--case", "dvd", "--artist", artist, "--title", title, tracksFile(3)}, throughCups);
        QVERIFY(!pdf.isEmpty());
        const QImage page = renderAcross(pdf, false);
        QVERIFY(!page.isNull());
        const CaseSizes sizes = sizesOf("dvd");
        const QPoint corner =
            QPoint(page.width() - toPixels(sizes.width), page.height() - toPixels(sizes.height)) /
            2;
        // Each fold's line, found along a row through its first dash.
        const int search = toPixels(2);
        const int dashRow = corner.y() + toPixels(1.5);
        QList<int> folds;
        for (const double fold : sizes.folds) {
            const int guess = corner.x() + toPixels(fold);
            const int at = firstDark(page, dashRow, guess - search, guess + search, true);
            QVERIFY2(at >= 0, qPrintable(QString("no fold near %1 mm").arg(fold)));
            int end = at;
            while (dark(page, end + 1, dashRow))
                ++end;
            folds << (folds.isEmpty() ? end + 1 : at);
        }
        // The ink between the folds' lines, over the spine's height less its ends.
        int left = folds[1], right = folds[0] - 1;
        for (int y = corner.y() + toPixels(3); y < corner.y() + toPixels(sizes.height - 3); ++y)
            for (int x = folds[0] + 1; x < folds[1] - 1; ++x)
                if (dark(page, x, y)) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY2(right >= left, "no text on the spine");
        const double before = toMm(left - folds[0]);
        const double after = toMm(folds[1] - right - 1);
        qInfo("ink %.2f mm from the first fold, %.2f mm from the second", before, after);
        QVERIFY2(qAbs(before - after) / 2 <= 0.2,
                 qPrintable(QString("off the middle by %1 mm").arg((before - after) / 2)));
    }

    // The picture covers the front panel up to its frame and the fold, and nothing else.
    void aPictureFillsTheFrontPanel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("slim") << "slim";
        QTest::newRow("dvd") << "dvd";
        QTest::newRow("booklet") << "booklet";
    }

    void aPictureFillsTheFrontPanel()
    {
        QFETCH(QString, kind);
        const QString picture = m_dir.filePath("quadrants.png");
        QVERIFY(pictures::quadrants({400, 300}).save(picture));
        const QString pdf = sheet({"--case", kind, "--picture", picture, tracksFile(3)}, false);
        QVERIFY(!pdf.isEmpty());
        const CaseSizes sizes = sizesOf(kind);
        const QImage page = renderAcross(pdf, true);
        // The card, or the booklet's outside with page 1 right of the fold, lies in the middle
        // of its paper.
        const QPoint corner =
            QPoint(page.width() - toPixels(sizes.width), page.height() - toPixels(sizes.height)) /
            2;
        const double frontLeft = sizes.panels[sizes.panels.size() - 2];
        const auto coloured = [&](int x, int y) {
            const QRgb p = page.pixel(x, y);
            return qMax(qRed(p), qMax(qGreen(p), qBlue(p))) -
                       qMin(qRed(p), qMin(qGreen(p), qBlue(p))) >
                   100;
        };
        // Across the panel's upper quarter and down its left quarter.
        const int row = corner.y() + toPixels(sizes.height / 4);
        const int column = corner.x() + toPixels(frontLeft + (sizes.width - frontLeft) / 4);
        int first = -1, last = -1, firstY = -1, lastY = -1;
        for (int x = corner.x(); x < corner.x() + toPixels(sizes.width + 1); ++x)
            if (coloured(x, row)) {
                first = first < 0 ? x : first;
                last = x;
            }
        for (int y = corner.y() - toPixels(1); y < corner.y() + toPixels(sizes.height + 1); ++y)
            if (coloured(column, y)) {
                firstY = firstY < 0 ? y : firstY;
                lastY = y;
            }
        QVERIFY(first >= 0 && firstY >= 0);
        // Inside the frame line and past the fold's column: 0.1 mm in on every side.
        Measured m;
        m.check("picture left", toMm(first - corner.x()), frontLeft + 0.1);
        m.check("picture right", toMm(last + 1 - corner.x()), sizes.width - 0.1);
        m.check("picture top", toMm(firstY - corner.y()), 0.1);
        m.check("picture bottom", toMm(lastY + 1 - corner.y()), sizes.height - 0.1);
        qInfo("%s", qPrintable(m.figures.join(", ")));
        QVERIFY2(m.faults.isEmpty(), qPrintable(m.faults.join("; ")));
        // Red over green over... as the picture's quarters lie.
        const QRgb topLeft = page.pixel(corner.x() + toPixels(frontLeft + 10), row);
        QVERIFY(qRed(topLeft) > 200 && qGreen(topLeft) < 80);
    }

    // The booklet's outside, its inside and the tray card, in that order: the booklet's sheets
    // laid across, each centred on its paper so the two sides of one sheet lie over each other,
    // measured at 600 dpi; every line inside its page, the list going on to page 3 when long.
    void theBookletsPagesInOrder_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<bool>("cropMarks");
        QTest::addColumn<bool>("throughCups");
        for (const int tracks : {3, 41, 99})
            for (const bool marks : {false, true})
                QTest::addRow("%d tracks%s pdf", tracks, marks ? " crop marks" : "")
                    << tracks << marks << false;
        for (const bool marks : {false, true})
            QTest::addRow("99 tracks%s cups", marks ? " crop marks" : "") << 99 << marks << true;
    }

    void theBookletsPagesInOrder()
    {
        QFETCH(int, tracks);
        QFETCH(bool, cropMarks);
        QFETCH(bool, throughCups);
        if (throughCups)
            QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QStringList options{"--case",  "booklet",   "--artist",        "The Artist",
                            "--title", "The Title", tracksFile(tracks)};
        if (cropMarks)
            options << "--crop-marks";
        const QString pdf = sheet(options, throughCups);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(printed::pageCount(pdf), 3);

        const CaseSizes sizes{241.0, 119.5, {120.5}, {0, 120.5, 241.0}};
        QStringList figures;
        QStringList faults;
        for (const int number : {1, 2}) {
            const QImage page = renderAcross(pdf, false, number);
            QVERIFY(!page.isNull());
            // In the middle of the paper, laid across.
            const QPointF cornerMm((toMm(page.width()) - sizes.width) / 2,
                                   (toMm(page.height()) - sizes.height) / 2);
            const QPoint corner(toPixels(cornerMm.x()), toPixels(cornerMm.y()));
            const Measured m = cropMarks ? measureCropMarks(page, corner, sizes)
                                         : measureFrames(page, corner, sizes);
            figures << QString("page %1: %2").arg(number).arg(m.figures.join(", "));
            faults << m.faults;
            // The print service turns pages its own way: their words are read from the PDF.
            if (throughCups)
                continue;

            int trackLines = 0, onPage3 = 0;
            for (const TextLine &line : textLines(pdf, cornerMm, number)) {
                const bool left = line.mm.left() >= -Tolerance && line.mm.right() <= 120.5;
                const bool right = line.mm.left() >= 120.5 && line.mm.right() <= 241 + Tolerance;
                // The outside has words on page 1 alone; the inside on pages 2 and 3.
                if ((number == 1 ? !right : !(left || right)) || line.mm.top() < -Tolerance ||
                    line.mm.bottom() > sizes.height + Tolerance)
                    faults << QString("page %1: \"%2\" at %3,%4 to %5,%6 mm")
                                  .arg(number)
                                  .arg(line.text)
                                  .arg(line.mm.left())
                                  .arg(line.mm.top())
                                  .arg(line.mm.right())
                                  .arg(line.mm.bottom());
                const int count = int(line.text.count("Track number"));
                trackLines += count;
                onPage3 += right ? count : 0;
            }
            if (number == 1) {
                QCOMPARE(trackLines, 0);
            } else {
                QCOMPARE(trackLines, tracks);
                if (tracks == 3)
                    QCOMPARE(onPage3, 0);
                if (tracks == 99)
                    QVERIFY(onPage3 > 0);
            }
        }
        qInfo("%s", qPrintable(figures.join("; ")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        if (throughCups)
            return;
        QVERIFY(pdf::text(pdf).contains("The Artist"));

        // The tray card last, upright as the jewel case's sheet, with every track.
        const QImage tray = renderAcross(pdf, false, 3);
        QVERIFY(!tray.isNull());
        int trayTracks = 0;
        for (const TextLine &line : textLines(pdf, {}, 3))
            trayTracks += int(line.text.count("Track number"));
        QCOMPARE(trayTracks, tracks);
        QCOMPARE(pdf::orientations(pdf, 1, 3), (QStringList{"across", "across", "upright"}));
    }

    // A list long enough to go on to page 3 takes both pages' height at the largest size that
    // fits, not what the printer's coarse point steps left of it.
    void aListOverBothPagesFillsTheirHeight_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::newRow("150 tracks") << 150;
        QTest::newRow("200 tracks") << 200;
    }

    void aListOverBothPagesFillsTheirHeight()
    {
        QFETCH(int, tracks);
        const QString pdf = sheet({"--case", "booklet", tracksFile(tracks)}, false);
        QVERIFY(!pdf.isEmpty());
        const double height = 119.5;
        double top = height, bottom = 0;
        int onPage3 = 0;
        for (const TextLine &line : textLines(pdf, {}, 2)) {
            if (!line.text.contains("Track number"))
                continue;
            top = qMin(top, line.mm.top());
            bottom = qMax(bottom, line.mm.bottom());
            onPage3 += line.mm.left() > 297.0 / 2;
        }
        QVERIFY(onPage3 > 0);
        const double share = (bottom - top) / height;
        qInfo("the list takes %.3f of the pages' height", share);
        QVERIFY2(share >= 0.95, qPrintable(QString("only %1 of the height").arg(share)));
    }

    // The case's page in the window is the paper scaled: the front panel's and the spine's ink
    // where the PDF has it, rendered at the preview's 2 pixels a millimetre, within two pixels.
    // The track list's lines, a pixel or two high, are measured by the screen's hinted fonts
    // and so may end a step apart from paper's.
    void thePreviewIsThePaperScaled_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tracks");
        QTest::newRow("dvd 3 tracks") << "dvd" << 3;
        QTest::newRow("dvd 41 tracks") << "dvd" << 41;
        QTest::newRow("slim 12 tracks") << "slim" << 12;
    }

    void thePreviewIsThePaperScaled()
    {
        QFETCH(QString, kind);
        QFETCH(int, tracks);
        const QString pdf = sheet(
            {"--case", kind, "--artist", "The Artist", "--title", "The Title", tracksFile(tracks)},
            false);
        QVERIFY(!pdf.isEmpty());
        const CaseKind caseKind = kind == "dvd" ? CaseKind::Dvd : CaseKind::Slim;
        Cover cover;
        cover.lines = numbered(tracks);
        cover.artist = "The Artist";
        cover.title = "The Title";
        cover.caseKind = caseKind;
        const QSize size = casePreviewSize(caseKind);
        Image preview(size.width(), size.height());
        usePreviewUnits(preview, caseKind);
        drawCasePreview(preview, cover);
        const QImage shown = preview.bitmap().convertToFormat(QImage::Format_Grayscale8);

        // The page at 2 pixels a millimetre, the trim in its middle.
        QTemporaryDir dir;
        QProcess p;
        p.start("pdftoppm", {"-r", "50.8", "-gray", "-singlefile", pdf, dir.filePath("page")});
        p.waitForFinished(120000);
        QImage page(dir.filePath("page.pgm"));
        QVERIFY(!page.isNull());
        if (page.height() > page.width())
            page = page.transformed(QTransform().rotate(90));
        const QPoint corner((page.width() - size.width()) / 2, (page.height() - size.height()) / 2);
        const QImage paper = page.copy(QRect(corner, size));

        // Each panel's ink, 3 pixels in from its frame and folds.
        const CaseSizes sizes = sizesOf(kind);
        const auto inkIn = [](const QImage &image, int left, int right) {
            QRect box;
            for (int y = 3; y < image.height() - 3; ++y)
                for (int x = left + 3; x < right - 3; ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        QStringList faults, figures;
        for (int i = 1; i + 1 < sizes.panels.size(); ++i) {
            const int left = qRound(sizes.panels[i] * 2), right = qRound(sizes.panels[i + 1] * 2);
            const QRect a = inkIn(shown, left, right), b = inkIn(paper, left, right);
            figures << QString("panel %1: preview %2,%3 %4x%5, paper %6,%7 %8x%9")
                           .arg(i)
                           .arg(a.x())
                           .arg(a.y())
                           .arg(a.width())
                           .arg(a.height())
                           .arg(b.x())
                           .arg(b.y())
                           .arg(b.width())
                           .arg(b.height());
            if (a.isNull() || b.isNull() || qAbs(a.left() - b.left()) > 2 ||
                qAbs(a.right() - b.right()) > 2 || qAbs(a.top() - b.top()) > 2 ||
                qAbs(a.bottom() - b.bottom()) > 2)
                faults << figures.last();
        }
        qInfo("%s", qPrintable(figures.join("; ")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void anUnknownCaseIsACommandLineError()
    {
        const batch::Result r =
            batch::run({"--case", "sleeve", "--pdf", m_dir.filePath("no.pdf"), tracksFile(3)});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err.trimmed(),
                 QString("quirewell: --case takes jewel, booklet, slim or dvd, not \"sleeve\""));
        QVERIFY(!QFile::exists(m_dir.filePath("no.pdf")));
    }

    // A DVD wrap on Letter paper: the one line says it does not fit and what would hold it, and
    // nothing is printed.
    void aDvdWrapOnLetterIsRefused()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QUIREWELL_REQUIRE_QUEUE(printed::LetterQueue);
        printed::DefaultPrinter letter(printed::LetterQueue);
        QVERIFY(letter.taken());
        const QStringList before = printed::pdfs();
        const batch::Result r = batch::run({"--case", "dvd", "--print", tracksFile(3)});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.trimmed(),
                 QString("quirewell: The cover needs 273 × 183 mm; Letter paper laid across "
                         "leaves 272 × 208 mm. Print it on A4 paper, or with a borderless "
                         "setting."));
        QCOMPARE(printed::pdfsOnceFlushed(before, printed::LetterQueue), QStringList());
    }
};

QTEST_MAIN(CasePrintTest)
#include "tst_case_print.moc"
