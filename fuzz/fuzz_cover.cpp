// Feeds arbitrary covers through both preview redraws and the printed sheet, on recording
// canvases and on real offscreen pictures. Nothing may crash, leak, hang or throw.
//
// An input is one byte of choices, then fields split on '\n': the artist, the title, the
// face when the choices ask for a typed one, and one track line per remaining field. Bytes
// are taken as UTF-8 whatever they are.
//   choices & 3: the face: 0 none chosen, 1 "arial", 2 one no system has, 3 the typed one
//   choices & 4: the sheet's spines turned the other way
//   choices & 8: a track line ending in a time, set off as a text list sets it off, has that
//                length
//   choices & 16: a track line beginning with '#' is a heading
//   choices & 32: the lengths are not shown
//   choices & 64: a second byte of choices follows, before the fields:
//     second & 3: the case: 0 jewel, 1 jewel with booklet, 2 slim, 3 DVD
//     second & 4: crop marks instead of frames
//     second & 8: the disc label drawn and printed too
//     second & 16: the disc label carries the tracks
//     second & 32: the disc label is a printable disc's (118 / 22 mm), not a sticker's

#include "PreviewImages.h"
#include "RecordingCanvas.h"
#include "RecordingPrinter.h"
#include "ResetCoverState.h"
#include "canvas/Image.h"
#include "canvas/PainterCanvas.h"
#include "cover/CoverState.h"
#include "cover/TrackLines.h"
#include "import/TextList.h"
#include "layout/CardSizes.h"
#include "layout/CasePreview.h"
#include "layout/CoverPreview.h"
#include "layout/CoverSheet.h"
#include "layout/DiscDrawing.h"
#include "layout/DiscSheet.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// More lines than this stay in the last one, separators and all: a few thousand tracks
// already cover every fit, and more would only make each run slower.
constexpr int MaxTracks = 5000;

struct FuzzInput
{
    QString artist;
    QString title;
    QString face;
    QStringList tracks;
    QList<LineInfo> lineInfo;
    bool swapTurns = false;
    bool showLengths = true;
    CaseKind caseKind = CaseKind::Jewel;
    bool cropMarks = false;
    std::optional<DiscLabel> disc; // none: no disc label
};

FuzzInput parse(const std::uint8_t *data, std::size_t size)
{
    FuzzInput cover;
    if (size == 0)
        return cover;
    const std::uint8_t choices = data[0];
    QByteArray rest =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if ((choices & 64) && !rest.isEmpty()) {
        const auto second = std::uint8_t(rest[0]);
        rest = rest.mid(1);
        constexpr CaseKind Kinds[] = {CaseKind::Jewel, CaseKind::Booklet, CaseKind::Slim,
                                      CaseKind::Dvd};
        cover.caseKind = Kinds[second & 3];
        cover.cropMarks = second & 4;
        if (second & 8) {
            DiscLabel disc;
            disc.tracks = second & 16;
            if (second & 32) {
                disc.outer = 1180;
                disc.inner = 220;
            }
            cover.disc = disc;
        }
    }
    const bool typedFace = (choices & 3) == 3;
    const int headFields = typedFace ? 3 : 2;

    QList<QByteArray> fields;
    qsizetype start = 0;
    while (start <= rest.size()) {
        qsizetype end = rest.indexOf('\n', start);
        if (end < 0 || fields.size() == headFields + MaxTracks - 1)
            end = rest.size();
        fields << rest.mid(start, end - start);
        start = end + 1;
    }

    const auto field = [&](int i) {
        return i < fields.size() ? QString::fromUtf8(fields[i]) : QString();
    };
    cover.artist = field(0);
    cover.title = field(1);
    switch (choices & 3) {
    case 0:
        break;
    case 1:
        cover.face = QStringLiteral("arial");
        break;
    case 2:
        cover.face = QStringLiteral("Quirewell No Such Face");
        break;
    case 3:
        cover.face = field(2);
        break;
    }
    Cover lines;
    for (qsizetype i = headFields; i < fields.size(); ++i) {
        const QString line = QString::fromUtf8(fields[i]);
        if ((choices & 16) && line.startsWith(u'#')) {
            insertHeading(lines, lines.lines.size(), line.mid(1));
        } else if (choices & 8) {
            const TitleAndLength split = splitLength(line);
            appendLine(lines, split.title, LineInfo{split.lengthMs, false});
        } else {
            appendLine(lines, line);
        }
    }
    cover.tracks = lines.lines;
    cover.lineInfo = lines.lineInfo;
    cover.swapTurns = choices & 4;
    cover.showLengths = !(choices & 32);
    return cover;
}

// The state as a run starts with, holding the input's tracks and face.
void startRun(const FuzzInput &cover)
{
    resetCoverState();
    FontName = cover.face;
    TrackCount = int(cover.tracks.size());
}

// A3 with the usual margins: every case laid across it holds its crop marks, and the disc fits.
QPageLayout fuzzPaper()
{
    return {QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
            QPageLayout::Millimeter};
}

// A page on a picture at screen resolution: the sheet fitted with real metrics and drawn
// in page units, with no print queue behind it.
class PicturePage : public PainterCanvas
{
public:
    static constexpr int Width = 794; // A4 at 96 dpi
    static constexpr int Height = 1123;

    PicturePage()
        : PainterCanvas(Width, Height, Font::ScreenPixelsPerInch),
          m_bitmap(Width, Height, QImage::Format_RGB32)
    {
        m_bitmap.setDotsPerMeterX(3780);
        m_bitmap.setDotsPerMeterY(3780);
        m_bitmap.fill(Qt::white);
    }
    ~PicturePage() override { finish(); }

    void setPageUnits() { setMapping(96 / 254.0, 96 / 254.0, true); }
    void finish()
    {
        if (m_painter.isActive())
            m_painter.end();
    }

protected:
    QPaintDevice *device() override { return &m_bitmap; }
    void paint(std::function<void(QPainter &)> step) override
    {
        if (!m_painter.isActive())
            m_painter.begin(&m_bitmap);
        step(m_painter);
    }

private:
    QImage m_bitmap;
    QPainter m_painter;
};

class PicturePrinter : public Printer
{
public:
    void beginDoc() override
    {
        if (m_printing)
            std::abort(); // the sheet left a document open
        m_printing = true;
    }
    void endDoc() override
    {
        m_printing = false;
        m_page.finish();
    }
    // The booklet's pages: each drawn over the last on the one picture.
    void newPage() override
    {
        if (!m_printing)
            std::abort();
    }
    void abortDoc() override { m_printing = false; }
    bool printing() const override { return m_printing; }
    Canvas &canvas() override { return m_page; }
    void setPageUnits(const Canvas::Box &) override { m_page.setPageUnits(); }
    QPageLayout paper() const override { return fuzzPaper(); }
    PrinterAdjustment adjustment() const override { return {}; }
    void forgetTexts() { m_page.forgetTexts(); }

private:
    PicturePage m_page;
    bool m_printing = false;
};

// As a user would: the left-aligned redraw, Print, the centred redraw, Print again. The
// canvases and the printer live on from one step to the next, as the window's do.
// The sheet as the Print action takes it, with the face and alignment of the moment.
Cover sheetOf(const FuzzInput &cover, bool centered)
{
    Cover sheet{cover.tracks, cover.artist, cover.title, FontName, centered, cover.swapTurns};
    sheet.lineInfo = cover.lineInfo;
    sheet.showLengths = cover.showLengths;
    sheet.caseKind = cover.caseKind;
    sheet.cropMarks = cover.cropMarks;
    sheet.disc = cover.disc;
    return sheet;
}

// The case's own page of the preview, and the Disc page with its label printed, where the input
// asks for them.
void drawAndPrintOthers(const Cover &sheet, Canvas *caseCard, Canvas &disc, Printer &printer)
{
    if (caseCard)
        drawCasePreview(*caseCard, sheet);
    if (!sheet.disc)
        return;
    const DiscLabel label = *sheet.disc;
    const DiscPiece piece = Disc::previewPiece(label);
    disc.font().setName(cardsFace(sheet.fontName));
    drawDiscLabel(disc, piece, sheet, fitDiscLabel(disc, piece, sheet, label.tracks));
    printDiscLabel(printer, sheet, label, DiscCentreFrom::Label);
}

void drawAndPrint(const FuzzInput &cover, const PreviewCards &cards, Canvas &back, Canvas &front,
                  Canvas *caseCard, Canvas &disc, Printer &printer)
{
    startRun(cover);
    const Cover left = sheetOf(cover, false);
    keepPreviewTexts(left.artist, left.title);
    keepPreviewMeasures(drawLeftAligned(cards, left));
    printCoverSheet(printer, left);
    Cover centred = sheetOf(cover, true);
    keepPreviewMeasures(drawCentered(back, front, centred));
    printCoverSheet(printer, centred);
    drawAndPrintOthers(centred, caseCard, disc, printer);
    if (printer.printing())
        std::abort();
}

// Qt's warnings about odd fonts would drown the fuzzer's own output.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The real pictures and page live for the whole run, as the window's do: making them anew
// for every input would spend most of the time faulting in fresh bitmaps. Every redraw and
// every sheet sets each font and pen it uses, so nothing of one input reaches the next.
struct RealCanvases : PreviewImages
{
    Image slim{casePreviewSize(CaseKind::Slim).width(), casePreviewSize(CaseKind::Slim).height()};
    Image dvd{casePreviewSize(CaseKind::Dvd).width(), casePreviewSize(CaseKind::Dvd).height()};
    Image booklet{casePreviewSize(CaseKind::Booklet).width(),
                  casePreviewSize(CaseKind::Booklet).height()};
    Image disc{Disc::PreviewSize.width(), Disc::PreviewSize.height()};
    PicturePrinter printer;

    Image *caseCard(CaseKind kind)
    {
        switch (kind) {
        case CaseKind::Slim:
            return &slim;
        case CaseKind::Dvd:
            return &dvd;
        case CaseKind::Booklet:
            return &booklet;
        case CaseKind::Jewel:
            break;
        }
        return nullptr;
    }
    std::array<Image *, 8> every()
    {
        return {&back, &leftSpine, &rightSpine, &front, &slim, &dvd, &booklet, &disc};
    }
};
RealCanvases *real = nullptr;

// A font back to the default face, measured once so the canvas's cached font follows.
void forgetFace(Canvas &canvas)
{
    canvas.font() = Font(canvas.font().pixelsPerInch());
    canvas.textHeight({});
}

// Drops what a run drew and kept: libFuzzer runs an input again, and then scans the whole heap
// for leaks, whenever a run ends holding more blocks than it began with. Kept texts, drawing
// steps, measures and a typed face held on to until the next run set that off for most inputs;
// each run starts by setting all of them anew.
void forgetRun(RealCanvases &r)
{
    resetCoverState();
    for (Image *image : r.every()) {
        image->fill(Qt::white);
        image->forgetTexts();
        forgetFace(*image);
        image->bitmap();
    }
    r.printer.forgetTexts();
    forgetFace(r.printer.canvas());
}

// A face of each kind in fonts.conf, which must all be there for the runs to reach them.
void checkFaces()
{
    const QStringList families = QFontDatabase::families();
    QStringList missing;
    for (const QString &face :
         {"Liberation Sans", "Noto Sans", "Noto Color Emoji", "Symbola", "Noto Sans Arabic",
          "Noto Sans Hebrew", "Noto Sans Devanagari", "Noto Sans Thai", "Noto Sans CJK JP"}) {
        if (!families.contains(face))
            missing << face;
    }
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "fuzz_cover: %s: no %s\n", QUIREWELL_FUZZ_FONTS,
                     qPrintable(missing.join(QStringLiteral(", "))));
        std::exit(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fuzzer's own faces, unless the run names a configuration (the system's, say).
    const bool ownFaces = qEnvironmentVariableIsEmpty("FONTCONFIG_FILE");
    if (ownFaces)
        qputenv("FONTCONFIG_FILE", QUIREWELL_FUZZ_FONTS);
    qInstallMessageHandler(quietHandler);
    // Never destroyed: the fuzzer leaves through exit(), after Qt's own statics may be gone.
    static int argc = 1;
    static char name[] = "fuzz_cover";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    if (ownFaces)
        checkFaces();
    real = new RealCanvases;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzInput cover = parse(data, size);
    {
        RecordingCanvas back(CardSize::Back.width(), CardSize::Back.height());
        RecordingCanvas left(CardSize::Spine.width(), CardSize::Spine.height());
        RecordingCanvas right(CardSize::Spine.width(), CardSize::Spine.height());
        RecordingCanvas front(CardSize::Front.width(), CardSize::Front.height());
        const QSize caseSize = casePreviewSize(cover.caseKind);
        RecordingCanvas caseCard(caseSize.width(), caseSize.height());
        RecordingCanvas disc(Disc::PreviewSize.width(), Disc::PreviewSize.height());
        RecordingPrinter printer;
        printer.setPaper(fuzzPaper());
        drawAndPrint(cover, {back, left, right, front}, back, front,
                     cover.caseKind == CaseKind::Jewel ? nullptr : &caseCard, disc, printer);
    }
    RealCanvases &r = *real;
    drawAndPrint(cover, r.cards(), r.back, r.front, r.caseCard(cover.caseKind), r.disc, r.printer);
    for (Image *image : r.every())
        image->bitmap();
    forgetRun(r);
    // Lets Qt's font cache drop engines on its timer, as it does in the program's event loop.
    QCoreApplication::processEvents();
    return 0;
}
