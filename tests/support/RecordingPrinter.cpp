/*
 * Follows a print job without a device: the document calls are logged, and m_printing rejects a
 * beginDoc inside a document and a newPage or endDoc outside one.
 */
#include "RecordingPrinter.h"

#include "page/PageMapping.h"

#include "base/Errors.h"
#include "page/PaperRoom.h"

void RecordingPrinter::enter(const QString &call)
{
    // Logged before the check, so a call that is made to fail still shows in the log.
    m_log << call;
    if (call == m_failCall)
        throw PrinterError(m_failMessage);
}

void RecordingPrinter::beginDoc()
{
    enter(QStringLiteral("beginDoc"));
    if (m_printing)
        throw PrinterError(QStringLiteral("Printing in progress"));
    m_printing = true;
    m_docPaper = m_paper;
    // The canvas isn't cleared here, so the first page may start past zero.
    m_pageStarts = {m_page.calls().size()};
    m_pagePapers.clear();
}

void RecordingPrinter::newPage()
{
    enter(QStringLiteral("newPage"));
    if (!m_printing)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
    m_pagePapers.push_back(m_paper);
    // Paper chosen by setPageUnits lasts one page; the next starts from the document's.
    m_paper = m_docPaper;
    m_pageStarts.push_back(m_page.calls().size());
}

void RecordingPrinter::endDoc()
{
    enter(QStringLiteral("endDoc"));
    if (!m_printing)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
    m_printing = false;
    m_pagePapers.push_back(m_paper);
}

void RecordingPrinter::abortDoc()
{
    // Bypasses enter, so failOn can't make it throw.
    m_log << QStringLiteral("abortDoc");
    m_printing = false;
}

void RecordingPrinter::setPageUnits(const Canvas::Box &used)
{
    enter(QStringLiteral("setPageUnits"));
    m_paper = paperToHold(used, m_paper, m_adjustment);
    requireRoom(used, m_paper, m_adjustment);
    m_mapping = pageMapping(m_dotsPerInch, m_dotsPerInch, m_adjustment);
}
