#pragma once

#include "base/Errors.h"
#include "canvas/PainterCanvas.h"
#include "canvas/Picture.h"
#include "page/Printer.h"

#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The page of the open document on a paged device (a printer or a PDF writer). Drawing steps
// are kept until the document ends, so that a document dropped half-way sends nothing; text
// is measured with the device's own metrics all along.
class PageCanvas : public PainterCanvas
{
public:
    PageCanvas();

    // A preview shows the page scaled down on screen: its frames get a hairline.
    void open(QPagedPaintDevice *device, bool preview);
    // The next page of the same document, on the device's paper of the moment: the pictures
    // of the pages before stay listed.
    void turnPage();
    void setPageUnits(const PrinterAdjustment &adjustment);
    std::vector<std::function<void(QPainter &)>> close();

    // For an output that puts a picture's own JPEG in after Qt wrote the page: each such
    // picture is drawn as a stand-in of a size no other picture on the page has.
    struct SwappedJpeg
    {
        QSize standIn;
        Picture::Jpeg jpeg;
    };
    // Asked for each such picture: whether the output can swap it in.
    void setJpegSwap(std::function<bool()> possible) { m_jpegSwap = std::move(possible); }
    // The pictures of the last page, in the order drawn.
    const std::vector<SwappedJpeg> &swappedJpegs() const { return m_swapped; }
    // For an output that keeps pictures as they are: one drawn from its pixels goes in whole,
    // at its own pixels, cut by a clip, with no scaled or cut copy made of it. Where the
    // output can swap pictures in, Qt gets a stand-in for those pixels too, and the output
    // writes them itself.
    void setWholePictures(bool on) { m_wholePictures = on; }
    struct SwappedPixels
    {
        QSize standIn;
        QImage pixels;
    };
    const std::vector<SwappedPixels> &swappedPixels() const { return m_swappedPixels; }

protected:
    QPaintDevice *device() override;
    void paint(std::function<void(QPainter &)> step) override;
    void paintOver(std::function<void(QPainter &)> step) override;
    void prepare() override;
    Whole standIn(const Picture &picture) override;

private:
    QPagedPaintDevice *m_device = nullptr;
    bool m_open = false;
    std::function<bool()> m_jpegSwap;
    bool m_wholePictures = false;
    std::vector<SwappedJpeg> m_swapped;
    std::vector<SwappedPixels> m_swappedPixels;
    std::vector<std::function<void(QPainter &)>> m_steps;
    std::vector<std::function<void(QPainter &)>> m_over;
};

// Every target the sheet goes to through Qt's paged devices: the default printer, a printer
// or preview handed over by Qt's dialogs, a PDF file. They differ only in which device takes
// the document and in what a refusal means.
class PagedTarget : public Printer
{
public:
    void beginDoc() override;
    void endDoc() override;
    void newPage() override;
    void abortDoc() override;
    bool printing() const override { return m_printing; }
    Canvas &canvas() override { return m_page; }
    void setPageUnits(const Canvas::Box &used) override;
    QPageLayout paper() const override;
    // None unless the target says otherwise once bound.
    PrinterAdjustment adjustment() const override { return {}; }

protected:
    // The device the next document goes to, named; throws when there is none.
    virtual QPagedPaintDevice &bind() = 0;
    // Whether the bound device is a preview on screen, where nothing is sent: the page is shown
    // as it is, whatever the paper holds.
    virtual bool preview() const { return false; }
    // The error for a device that would not start painting.
    virtual PrinterError refused() const;
    // After the pages were handed over, `pages` of them: a chance to report what Qt does not.
    virtual void sent(int /*pages*/) {}
    // Before the page is checked against the paper: a chance to take other paper for a page
    // of this box (page units), through takePaper.
    virtual void choosePaper(const Canvas::Box & /*used*/) {}
    void takePaper(const QPageLayout &paper);
    PageCanvas &page() { return m_page; }

private:
    // A page ended, with the paper it was laid out on.
    struct DonePage
    {
        QPageLayout paper;
        std::vector<std::function<void(QPainter &)>> steps;
    };

    QPagedPaintDevice *m_device = nullptr;
    PageCanvas m_page;
    bool m_printing = false;
    QPageLayout m_docPaper; // what each page starts on
    std::vector<DonePage> m_done;
};
