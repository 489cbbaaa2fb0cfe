#pragma once

#include "Errors.h"
#include "PainterCanvas.h"
#include "Printer.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

// The page of the open document on a QPrinter. Drawing steps are kept until the document
// ends, so that a document dropped half-way sends nothing; text is measured with the
// printer's own metrics all along.
class PrinterPage : public PainterCanvas
{
public:
    PrinterPage();

    void open(QPrinter *printer);
    void setPageUnits();
    std::vector<std::function<void(QPainter &)>> close();

protected:
    QPaintDevice *device() override;
    void paint(std::function<void(QPainter &)> step) override;
    void prepare() override;

private:
    QPrinter *m_printer = nullptr;
    bool m_open = false;
    std::vector<std::function<void(QPainter &)>> m_steps;
};

// Every target the sheet goes to through Qt's printing: the default printer, a printer or
// preview handed over by Qt's dialogs, a PDF file. They differ only in which QPrinter takes
// the document and in what a refusal means.
class QtPrinterTarget : public Printer
{
public:
    void beginDoc() override;
    void endDoc() override;
    void abortDoc() override;
    bool printing() const override { return m_printing; }
    Canvas &canvas() override { return m_page; }
    void setPageUnits() override { m_page.setPageUnits(); }

protected:
    // The QPrinter the next document goes to, named; throws when there is none.
    virtual QPrinter &bind() = 0;
    // The error for a QPrinter that would not start painting.
    virtual PrinterError refused() const;
    // After the page was handed over: a chance to report what Qt does not.
    virtual void sent() {}

private:
    QPrinter *m_printer = nullptr;
    PrinterPage m_page;
    bool m_printing = false;
};

// Draws on a QPrinter that Qt's print or preview dialog has set up, with its copies; the
// document takes the given name.
std::unique_ptr<Printer> makePrinterOn(QPrinter &printer, const QString &docName);
