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

} // namespace pdf
