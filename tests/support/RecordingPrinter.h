#pragma once

#include "RecordingCanvas.h"
#include "canvas/DeviceMapping.h"
#include "page/Printer.h"

#include <QStringList>
#include <functional>
#include <vector>

// A printer for tests: the page is a recording canvas at a chosen resolution, and the
// document calls are logged; a document's pages follow one another on that canvas. failOn names a
// call ("beginDoc", "setPageUnits", "endDoc") that throws the given error instead. Its paper (A4
// with 10 pt margins unless set) is checked as a real printer's is, and its page units map to dots
// with its adjustment.
class RecordingPrinter : public Printer
{
public:
    explicit RecordingPrinter(int dotsPerInch = 600)
        : m_page(0, 0, dotsPerInch), m_dotsPerInch(dotsPerInch)
    {
    }

    void beginDoc() override;
    void endDoc() override;
    void newPage() override;
    void abortDoc() override;
    bool printing() const override { return m_printing; }
    Canvas &canvas() override { return m_page; }
    void setPageUnits(const Canvas::Box &used) override;
    QPageLayout paper() const override { return m_paper; }
    PrinterAdjustment adjustment() const override { return m_adjustment; }

    void setPaper(const QPageLayout &paper) { m_paper = paper; }
    void setAdjustment(const PrinterAdjustment &adjustment) { m_adjustment = adjustment; }
    // Page units to printer dots, as the last document mapped them.
    const DeviceMapping &mapping() const { return m_mapping; }

    RecordingCanvas &page() { return m_page; }
    // Of the last document: where each page's calls start on the canvas, and each page's paper.
    const std::vector<std::size_t> &pageStarts() const { return m_pageStarts; }
    const std::vector<QPageLayout> &pagePapers() const { return m_pagePapers; }
    const QStringList &log() const { return m_log; }
    void failOn(const QString &call, const QString &message)
    {
        m_failCall = call;
        m_failMessage = message;
    }

private:
    void enter(const QString &call);

    RecordingCanvas m_page;
    int m_dotsPerInch;
    QPageLayout m_paper{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                        QPageLayout::Point};
    PrinterAdjustment m_adjustment;
    DeviceMapping m_mapping;
    QPageLayout m_docPaper;
    std::vector<std::size_t> m_pageStarts;
    std::vector<QPageLayout> m_pagePapers;
    QStringList m_log;
    bool m_printing = false;
    QString m_failCall;
    QString m_failMessage;
};
