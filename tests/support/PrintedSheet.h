#pragma once

// Finds the PDF that the CUPS test printer writes for a job and renders it so that one
// pixel is 0.1 mm.

#include "PictureFixture.h"
#include "printer/SystemPrinter.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace printed {

inline QString pdfDir()
{
    const QString dir = qEnvironmentVariable("QUIREWELL_PDF_DIR");
    return dir.isEmpty() ? QStringLiteral("/var/spool/cups-pdf/quirewell") : dir;
}

inline bool inCi()
{
    return !qEnvironmentVariableIsEmpty("CI");
}

// The CUPS test printer's queue when it is the default printer, else an empty name.
inline QString testPrinterQueue()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || !info.printerName().contains("quirewell"))
        return {};
    return info.printerName();
}

// The test printer's queue into `queue`; without it the caller skips, or under CI fails,
// since there a missing printer is a broken set-up.
#define QUIREWELL_REQUIRE_TEST_PRINTER(queue)                                                      \
    do {                                                                                           \
        queue = printed::testPrinterQueue();                                                       \
        if (queue.isEmpty()) {                                                                     \
            if (printed::inCi())                                                                   \
                QFAIL("the CUPS test printer is not the default printer");                         \
            QSKIP("no CUPS test printer; run scripts/start-test-printer");                         \
        }                                                                                          \
    } while (false)

// The other cups-pdf queues of scripts/start-test-printer, by the paper they default to.
inline const QString LetterQueue = QStringLiteral("quirewell-letter");
inline const QString A5Queue = QStringLiteral("quirewell-a5");

#define QUIREWELL_REQUIRE_QUEUE(queue)                                                             \
    do {                                                                                           \
        if (QPrinterInfo::printerInfo(queue).isNull()) {                                           \
            if (printed::inCi())                                                                   \
                QFAIL(qPrintable(QString("no CUPS queue %1").arg(queue)));                         \
            QSKIP("no such CUPS queue; run scripts/start-test-printer");                           \
        }                                                                                          \
    } while (false)

// The queue's default paper as CUPS lists it: the starred PageSize of its PPD.
inline QPageSize ppdDefaultPaper(const QString &queue)
{
    QProcess p;
    p.start("lpoptions", {"-p", queue, "-l"});
    p.waitForFinished(10000);
    QString key;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("PageSize/"))
            for (const QByteArray &choice : line.split(' '))
                if (choice.startsWith('*'))
                    key = QString::fromLatin1(choice.mid(1));
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (QPageSize(QPageSize::PageSizeId(id)).key() == key)
            return QPageSize(QPageSize::PageSizeId(id));
    return {};
}

inline bool runs(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Makes another queue the system's default printer for a while; the one before comes back
// when it goes, whatever the test did.
class DefaultPrinter
{
public:
    explicit DefaultPrinter(const QString &queue)
        : m_before(QPrinterInfo::defaultPrinterName()),
          m_taken(runs("lpadmin", {"-d", queue}) && QPrinterInfo::defaultPrinterName() == queue)
    {
    }
    ~DefaultPrinter()
    {
        if (!m_before.isEmpty())
            runs("lpadmin", {"-d", m_before});
    }
    DefaultPrinter(const DefaultPrinter &) = delete;
    DefaultPrinter &operator=(const DefaultPrinter &) = delete;
    bool taken() const { return m_taken; }

private:
    QString m_before;
    bool m_taken;
};

inline QStringList pdfs()
{
    return QDir(pdfDir()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

// Whether the queue holds no jobs. When lpstat cannot tell (no server, no such queue) the
// answer is no, so that a check of an empty queue fails rather than passes unasked.
inline bool queueEmpty(const QString &queue,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess lpstat;
    lpstat.setProcessEnvironment(env);
    lpstat.start("lpstat", {"-o", queue});
    if (!lpstat.waitForFinished(10000) || lpstat.exitStatus() != QProcess::NormalExit ||
        lpstat.exitCode() != 0) {
        qWarning("lpstat cannot tell what queue %s holds: %s", qPrintable(queue),
                 lpstat.readAllStandardError().constData());
        return false;
    }
    return lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// The PDFs that appeared since `before`, once the queue has finished with them.
inline QStringList newPdfs(const QStringList &before, const QString &queue, int timeoutMs = 30000)
{
    QStringList found;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        found.clear();
        for (const QString &name : pdfs())
            if (!before.contains(name))
                found << QDir(pdfDir()).filePath(name);
        if (!found.isEmpty() && queueEmpty(queue))
            return found;
        QTest::qWait(200);
    }
    return found;
}

// The PDFs the queue wrote since `before` for every job sent to it so far: a job of the test's
// own is sent after them and waited for, since a queue finishes its jobs in turn, so nothing sent
// earlier can still come. That job's PDF is left out and removed; when it never comes, the
// answer names that, so the check fails. The real print service is asked, whatever CUPS_SERVER
// the test runs with.
inline QStringList pdfsOnceFlushed(const QStringList &before, const QString &queue,
                                   int timeoutMs = 30000)
{
    static int sent = 0;
    const QString title =
        QStringLiteral("quirewell-flush-%1-%2").arg(QCoreApplication::applicationPid()).arg(++sent);
    QTemporaryDir dir;
    const QString text = dir.filePath("flush.txt");
    QFile file(text);
    if (!file.open(QIODevice::WriteOnly) || file.write("flush\n") != 6)
        return {"cannot write " + text};
    file.close();
    QProcess lp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("CUPS_SERVER");
    lp.setProcessEnvironment(env);
    lp.start("lp", {"-d", queue, "-t", title, text});
    if (!lp.waitForFinished(10000) || lp.exitCode() != 0)
        return {"lp cannot send to " + queue + ": " +
                QString::fromLocal8Bit(lp.readAllStandardError())};

    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QStringList all = pdfs();
        const auto flushed = std::find_if(
            all.begin(), all.end(), [&](const QString &name) { return name.contains(title); });
        if (flushed != all.end()) {
            QStringList found;
            for (const QString &name : all)
                if (!before.contains(name) && name != *flushed)
                    found << QDir(pdfDir()).filePath(name);
            QFile::remove(QDir(pdfDir()).filePath(*flushed));
            // cups-pdf writes the file before the job ends; the queue is only done once it does.
            while (!queueEmpty(queue, env)) {
                if (deadline.hasExpired())
                    return {"the job sent after the others never left " + queue};
                QTest::qWait(100);
            }
            return found;
        }
        QTest::qWait(100);
    }
    return {"the job sent after the others never came out of " + queue};
}

// Gray rendering at 254 dpi: one pixel is 0.1 mm. In colour where pictures are looked at.
inline QImage render(const QString &pdf, bool colour = false)
{
    QTemporaryDir dir;
    QProcess p;
    // As PPM or PGM, which are written and read far faster than a PNG of the whole page.
    QStringList args{"-r", "254", "-singlefile", pdf, dir.filePath("page")};
    if (!colour)
        args.prepend("-gray");
    p.start("pdftoppm", args);
    p.waitForFinished(60000);
    const QImage page(dir.filePath(colour ? "page.ppm" : "page.pgm"));
    return page.convertToFormat(colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
}

// The first page's size in points, as pdfinfo gives it.
inline QSizeF pageSize(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(10000);
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Page size:")) {
            const QList<QByteArray> words = line.mid(10).simplified().split(' ');
            if (words.size() >= 3)
                return QSizeF(words[0].toDouble(), words[2].toDouble());
        }
    return {};
}

inline int pageCount(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(10000);
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Black, as the frame lines are, unlike any colour of a picture.
inline bool black(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

using PixelTest = bool (*)(const QImage &, int, int);

struct Run
{
    int start, end; // inclusive
};

// Runs of dark pixels along a row or a column.
inline QList<Run> runs(const QImage &image, int fixed, bool alongRow, PixelTest ink = dark)
{
    QList<Run> out;
    const int n = alongRow ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const bool d = alongRow ? ink(image, i, fixed) : ink(image, fixed, i);
        if (!d)
            continue;
        if (!out.isEmpty() && out.last().end == i - 1)
            out.last().end = i;
        else
            out.append({i, i});
    }
    return out;
}

inline int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += dark(image, x, y);
    return count;
}

// The printable area's top-left corner on the queue's own default paper, in 0.1 mm.
inline QPoint origin(const QString &queue)
{
    QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    useDefaultPaper(printer);
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    return QPoint(qRound(m.left() * 10), qRound(m.top() * 10));
}

struct FrameMeasure
{
    const char *what;
    int measured, expected; // 0.1 mm
};

// The frames' sizes and places on a cover sheet rendered at 0.1 mm a pixel, from lines that
// cross frame edges and no text: a row just inside the top edge, a row just inside the front
// card, a column by the back card's right edge and one by the front card's right edge. An
// empty list and a fault when the edges are not where a sheet has them. Over a picture, the
// lines are told by being black in a colour rendering.
inline QList<FrameMeasure> frameMeasures(const QImage &page, QPoint o, QString *fault,
                                         PixelTest line = dark)
{
    const QList<Run> across = runs(page, o.y() + 102, true, line);
    const QList<Run> front = runs(page, o.y() + 1283, true, line);
    const QList<Run> back = runs(page, o.x() + 1575, false, line);
    const QList<Run> down = runs(page, o.x() + 1336, false, line);
    if (across.size() != 4 || front.size() != 2 || back.size() != 2 || down.size() != 3) {
        *fault = QString("frame edges crossed: %1 %2 %3 %4 instead of 4 2 2 3")
                     .arg(across.size())
                     .arg(front.size())
                     .arg(back.size())
                     .arg(down.size());
        return {};
    }
    return {
        {"strip left edge", across[0].start - o.x(), 136},
        {"left spine width", across[1].start - across[0].start + 1, 64},
        {"back card width", across[2].start - across[1].end + 1, 1382},
        {"right spine width", across[3].end - across[2].end + 1, 64},
        {"back card top edge", back[0].start - o.y(), 100},
        {"back card height", back[1].end - back[0].start + 1, 1180},
        {"front card height", down[2].end - down[1].end + 1, 1195},
        {"front card left edge", front[0].start - o.x(), 136},
        {"front card width", front[1].end - front[0].start + 1, 1205},
    };
}

// Each frame measure off by more than `tolerance`, in 0.1 mm.
inline QStringList frameFaults(const QList<FrameMeasure> &measures, int tolerance)
{
    QStringList faults;
    for (const FrameMeasure &m : measures)
        if (qAbs(m.measured - m.expected) > tolerance)
            faults << QString("%1: %2 instead of %3").arg(m.what).arg(m.measured).arg(m.expected);
    return faults;
}

// What is wrong with a printed cover sheet, rendered at 0.1 mm a pixel: the frames'
// sizes and places within `tolerance` (0.1 mm), and ink inside each of the four pieces.
inline QStringList sheetFaults(const QImage &page, QPoint o, int tolerance = 2)
{
    QString fault;
    const QList<FrameMeasure> measures = frameMeasures(page, o, &fault);
    if (measures.isEmpty())
        return {fault};
    QStringList faults = frameFaults(measures, tolerance);

    struct Piece
    {
        const char *name;
        int x1, y1, x2, y2, minInk;
    };
    for (const Piece &p : {Piece{"back card", 200, 100, 1582, 1280, 2000},
                           Piece{"left spine", 136, 100, 200, 1280, 500},
                           Piece{"right spine", 1582, 100, 1646, 1280, 500},
                           Piece{"front card", 136, 1280, 1341, 2475, 1000}}) {
        const QRect inside(QPoint(o.x() + p.x1 + 4, o.y() + p.y1 + 4),
                           QPoint(o.x() + p.x2 - 4, o.y() + p.y2 - 4));
        if (darkPixels(page, inside) < p.minInk)
            faults << QString("too little ink on the %1").arg(p.name);
    }
    return faults;
}

// What is wrong with a sheet whose front card shows the quadrant picture (PictureFixture.h),
// rendered in colour at 0.1 mm a pixel: each quarter of the card in its colour, and every
// frame line, black over the picture, within `tolerance` of its size and place.
inline QStringList pictureSheetFaults(const QImage &page, QPoint o, int tolerance = 1)
{
    QString fault;
    const QList<FrameMeasure> measures = frameMeasures(page, o, &fault, black);
    if (measures.isEmpty())
        return {fault};
    QStringList faults = frameFaults(measures, tolerance);
    const QRect card(QPoint(o.x() + 137, o.y() + 1281), QPoint(o.x() + 1340, o.y() + 2474));
    const QColor quarters[2][2] = {{pictures::Red, pictures::Green},
                                   {pictures::Blue, pictures::Yellow}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            int wrong = 0;
            // A grid over the quarter, clear of the middle lines and the frame.
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; ++j) {
                    const int x = card.left() + card.width() * (column * 50 + 4 + i * 6) / 100;
                    const int y = card.top() + card.height() * (row * 50 + 4 + j * 6) / 100;
                    wrong += !pictures::near(page.pixel(x, y), quarters[row][column]);
                }
            }
            if (wrong)
                faults << QString("%1 of 64 points of the quarter at %2, %3 not %4")
                              .arg(wrong)
                              .arg(column)
                              .arg(row)
                              .arg(quarters[row][column].name());
        }
    }
    return faults;
}

struct Word
{
    QString text;
    QRectF box; // 0.1 mm from the printable area's top-left corner, y downward
};

// The words of a one-page PDF with their boxes, as pdftotext reads them back.
inline QList<Word> words(const QString &pdf, QPoint origin)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    constexpr double TenthsOfMmPerPoint = 254.0 / 72.0;
    QList<Word> found;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        const auto at = [&](int i) { return m.captured(i).toDouble() * TenthsOfMmPerPoint; };
        found.append({m.captured(5), QRectF(QPointF(at(1), at(2)), QPointF(at(3), at(4)))
                                         .translated(-origin.x(), -origin.y())});
    }
    return found;
}

// What is wrong with the one sheet that the queue printed since `before`.
inline QStringList newSheetFaults(const QStringList &before, const QString &queue)
{
    const QStringList found = newPdfs(before, queue);
    if (found.size() != 1)
        return {QString("%1 new PDFs instead of 1").arg(found.size())};
    if (const int pages = pageCount(found[0]); pages != 1)
        return {QString("%1 pages instead of 1").arg(pages)};
    const QImage page = render(found[0]);
    if (page.isNull())
        return {"the PDF does not render"};
    return sheetFaults(page, origin(queue));
}

} // namespace printed
