/*
 * Holds a document back as lists of drawing steps and paints them only when it ends. PagedTarget
 * keeps the order: beginDoc binds a device and opens the page, setPageUnits settles paper and
 * scale, newPage stores the finished page with its layout, and endDoc replays them all with one
 * painter. PageCanvas gathers the steps of the current page. For an output that swaps pictures in
 * afterwards, it draws small grey images and lists the real ones.
 */
#include "page/PagedTarget.h"

#include "page/PageMapping.h"
#include "page/PaperRoom.h"

#include <QPagedPaintDevice>
#include <QPainter>

PageCanvas::PageCanvas() : PainterCanvas(0, 0, Font::ScreenPixelsPerInch) {}

void PageCanvas::open(QPagedPaintDevice *device, bool preview)
{
    m_device = device;
    m_swapped.clear();
    m_swappedPixels.clear();
    setHairlineFrames(preview);
    turnPage();
}

void PageCanvas::turnPage()
{
    m_steps.clear();
    m_over.clear();
    const QRect area = m_device->pageLayout().paintRectPixels(m_device->logicalDpiY());
    m_width = area.width();
    m_height = area.height();
    setMapping(1.0, 1.0, false);
    m_font.setPixelsPerInch(m_device->logicalDpiY());
    m_open = true;
}

void PageCanvas::setPageUnits(const PrinterAdjustment &adjustment)
{
    prepare();
    setMapping(pageMapping(m_device->logicalDpiX(), m_device->logicalDpiY(), adjustment));
}

std::vector<std::function<void(QPainter &)>> PageCanvas::close()
{
    m_open = false;
    // Steps painted over go last, so that they lie on top of whatever was drawn after them.
    for (auto &step : std::exchange(m_over, {}))
        m_steps.push_back(std::move(step));
    return std::exchange(m_steps, {});
}

QPaintDevice *PageCanvas::device()
{
    return m_device;
}

void PageCanvas::paint(std::function<void(QPainter &)> step)
{
    m_steps.push_back(std::move(step));
}

void PageCanvas::paintOver(std::function<void(QPainter &)> step)
{
    m_over.push_back(std::move(step));
}

void PageCanvas::prepare()
{
    if (!m_open)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
}

PainterCanvas::Whole PageCanvas::standIn(const Picture &picture)
{
    std::optional<Picture::Jpeg> jpeg = picture.jpegAsIs();
    // The output is asked last, only for a picture that would be swapped, and only where a
    // function was set: calling an empty one would throw.
    const bool swap = m_jpegSwap && (jpeg || m_wholePictures) && m_jpegSwap();
    if (!swap && !m_wholePictures)
        return {};
    if (!swap)
        return {picture.pixelsFor({}).image, QSizeF(picture.size()), {}};
    // A size of its own for each, by which the output finds it again.
    const QSize size(17 + int(m_swapped.size() + m_swappedPixels.size()), 11);
    QImage standIn(size, QImage::Format_RGB32);
    standIn.fill(Qt::gray);
    if (!jpeg) {
        m_swappedPixels.push_back({size, picture.pixelsFor({}).image});
        return {standIn, QSizeF(picture.size()), {}};
    }
    // Built before the JPEG is moved into the list, as it reads the JPEG's size and turn.
    Whole whole{standIn, QSizeF(jpeg->size), jpeg->upright};
    m_swapped.push_back({size, std::move(*jpeg)});
    return whole;
}

void PagedTarget::beginDoc()
{
    if (m_printing)
        throw PrinterError(QStringLiteral("Printing in progress"));
    m_device = &bind();
    m_docPaper = m_device->pageLayout();
    m_done.clear();
    m_page.open(m_device, preview());
    // Set last, so that a bind that throws leaves no document open.
    m_printing = true;
}

void PagedTarget::newPage()
{
    if (!m_printing)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
    // The layout is stored before the device goes back to the document's paper below.
    m_done.push_back({m_device->pageLayout(), m_page.close()});
    // A preview shows every page on one paper: the next page stays on the first one's.
    if (!preview())
        m_device->setPageLayout(m_docPaper);
    m_page.turnPage();
}

void PagedTarget::setPageUnits(const Canvas::Box &used)
{
    if (!m_printing)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
    // A card wider than tall goes across the paper, in a preview too.
    if (const QPageLayout paper = m_device->pageLayout();
        paperToHold(used, paper, adjustment()).orientation() != paper.orientation())
        takePaper(paperToHold(used, paper, adjustment()));
    if (!preview()) {
        choosePaper(used);
        requireRoom(used, m_device->pageLayout(), adjustment());
    }
    // Comes last, because taking other paper starts the page again and would lose the units.
    m_page.setPageUnits(adjustment());
}

void PagedTarget::takePaper(const QPageLayout &paper)
{
    // Nothing is drawn before the page units are set, so the page starts again on it.
    m_device->setPageLayout(paper);
    m_page.turnPage();
}

QPageLayout PagedTarget::paper() const
{
    return m_device ? m_device->pageLayout() : QPageLayout();
}

void PagedTarget::endDoc()
{
    if (!m_printing)
        throw PrinterError(QStringLiteral("Printer is not currently printing"));
    // Cleared first, so that a failure below leaves the target ready for another document.
    m_printing = false;
    std::vector<DonePage> pages = std::exchange(m_done, {});
    pages.push_back({m_device->pageLayout(), m_page.close()});
    // Each page on its own paper, set before the page starts.
    if (pages.size() > 1)
        m_device->setPageLayout(pages.front().paper);
    QPainter painter;
    if (!painter.begin(m_device))
        throw refused();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The painter starts the first page itself. For the others the layout is set before
        // newPage, as Qt applies it from the next page on.
        if (i > 0) {
            if (!preview())
                m_device->setPageLayout(pages[i].paper);
            m_device->newPage();
        }
        for (const auto &step : pages[i].steps)
            step(painter);
    }
    // Must come before sent: a PDF writer completes its output only when the painter ends, and
    // PdfPrinter reads it there.
    painter.end();
    sent(int(pages.size()));
}

void PagedTarget::abortDoc()
{
    m_printing = false;
    m_done.clear();
    m_page.close();
}

PrinterError PagedTarget::refused() const
{
    return PrinterError(QStringLiteral("Printer selected is not valid"));
}
