#pragma once

// Finds the PDF that the CUPS test printer writes for a job and renders it so that one
// pixel is 0.1 mm.

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace printed {

inline QString pdfDir()
{
    const QString dir = qEnvironmentVariable("QUIREWELL_PDF_DIR");
    return dir.isEmpty() ? QStringLiteral("/var/spool/cups-pdf/quirewell") : dir;
}

inline bool inCi() { return !qEnvironmentVariableIsEmpty("CI"); }

inline QStringList pdfs()
{
    return QDir(pdfDir()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

inline bool queueEmpty(const QString &queue)
{
    QProcess lpstat;
    lpstat.start("lpstat", {"-o", queue});
    lpstat.waitForFinished(10000);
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

// Gray rendering at 254 dpi: one pixel is 0.1 mm.
inline QImage render(const QString &pdf)
{
    QTemporaryDir dir;
    QProcess p;
    p.start("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", pdf, dir.filePath("page")});
    p.waitForFinished(60000);
    return QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_Grayscale8);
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

struct Run
{
    int start, end;  // inclusive
};

// Runs of dark pixels along a row or a column.
inline QList<Run> runs(const QImage &image, int fixed, bool alongRow)
{
    QList<Run> out;
    const int n = alongRow ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const bool d = alongRow ? dark(image, i, fixed) : dark(image, fixed, i);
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

} // namespace printed
