#pragma once

// Reads back a PDF the sheet wrote: its text, its title, its pages, and its frames measured
// from its pixels at 0.1 mm a pixel.

#include "PrintedSheet.h"
#include "page/PdfPrinter.h"

#include <QProcess>

namespace pdf {

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString text(const QString &path)
{
    return run("pdftotext", {"-enc", "UTF-8", path, "-"});
}

inline QString title(const QString &path)
{
    for (const QString &line : run("pdfinfo", {path}).split('\n'))
        if (line.startsWith("Title:"))
            return line.mid(6).trimmed();
    return {};
}

// Where the printable area starts on the paper, in 0.1 mm.
inline QPoint origin()
{
    const QMarginsF m = pdfPageLayout().margins(QPageLayout::Millimeter);
    return QPoint(qRound(m.left() * 10), qRound(m.top() * 10));
}

inline QList<printed::FrameMeasure> frames(const QString &path, QString *fault)
{
    const QImage page = printed::render(path);
    if (page.isNull()) {
        *fault = "the PDF does not render";
        return {};
    }
    return printed::frameMeasures(page, origin(), fault);
}

// Whether the lines occur in the text in this order, spaces around them aside.
inline bool inOrder(const QString &text, const QStringList &lines)
{
    qsizetype from = 0;
    for (const QString &untrimmed : lines) {
        const QString line = untrimmed.trimmed();
        from = text.indexOf(line, from);
        if (from < 0)
            return false;
        from += line.size();
    }
    return true;
}

// Each page from `first` to `last` as laid: "across" where it is wider than high, else
// "upright".
inline QStringList orientations(const QString &path, int first, int last)
{
    const QString info =
        run("pdfinfo", {"-f", QString::number(first), "-l", QString::number(last), path});
    QStringList laid;
    for (const QString &line : info.split('\n'))
        if (line.startsWith("Page") && line.contains("size:")) {
            const QStringList size = line.section(':', 1).simplified().split(' ');
            laid << (size.value(0).toDouble() > size.value(2).toDouble() ? "across" : "upright");
        }
    return laid;
}

} // namespace pdf
