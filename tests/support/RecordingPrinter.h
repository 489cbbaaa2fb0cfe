#pragma once

#include "RecordingCanvas.h"
#include "canvas/Printer.h"

#include <QStringList>
#include <functional>

// A printer for tests: the page is a recording canvas at a chosen resolution, and the
// document calls are logged. failOn names a call ("beginDoc", "setPageUnits", "endDoc")
// that throws the given error instead.
class RecordingPrinter : public Printer
{
public:
    explicit RecordingPrinter(int dotsPerInch = 600) : m_page(0, 0, dotsPerInch) {}

    void beginDoc() override;
    void endDoc() override;
    void abortDoc() override;
    bool printing() const override { return m_printing; }
    Canvas &canvas() override { return m_page; }
    void setPageUnits() override;

    RecordingCanvas &page() { return m_page; }
    const QStringList &log() const { return m_log; }
    void failOn(const QString &call, const QString &message)
    {
        m_failCall = call;
        m_failMessage = message;
    }

private:
    void enter(const QString &call);

    RecordingCanvas m_page;
    QStringList m_log;
    bool m_printing = false;
    QString m_failCall;
    QString m_failMessage;
};
