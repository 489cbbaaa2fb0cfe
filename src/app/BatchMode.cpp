/*
 * Runs the program from the command line without a window: it declares the options, judges them,
 * builds a cover from the given files and sends it to a PDF, to the system printer or to both. The
 * options have to be added before the parser parses, since everything else here asks the parser
 * for them. A batch run then has two stages: the command line is judged as a whole before any
 * source file is read, and only then are the files gathered, the options laid over them and the
 * sheet printed. A fault in the first stage ends with the usage status, one in the second with the
 * failed status. The cover options depend on nothing but the parser, a picture and a cover, so
 * they can be applied outside a batch run too.
 */
#include "app/BatchMode.h"

#include "app/ExitStatus.h"
#include "app/StockListing.h"

#include "canvas/Picture.h"
#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "cover/Gathering.h"
#include "import/ImportNotice.h"
#include "import/TextDecoding.h"
#include "layout/CoverSheet.h"
#include "layout/DiscSheet.h"
#include "layout/SmallTexts.h"
#include "layout/TestPage.h"
#include "layout/Undrawable.h"
#include "page/PdfPrinter.h"
#include "printer/SystemPrinter.h"

#include <QCommandLineParser>
#include <cstdio>
#include <optional>

namespace {

namespace Option {
// These names carry no leading dashes, as QCommandLineParser wants them. The same constants
// declare the options, query them and fill the error messages, which put the "--" in front
// themselves.
const QString Artist = QStringLiteral("artist");
const QString Title = QStringLiteral("title");
const QString Centered = QStringLiteral("centered");
const QString Font = QStringLiteral("font");
const QString SwapSpines = QStringLiteral("swap-spines");
const QString Pdf = QStringLiteral("pdf");
const QString Print = QStringLiteral("print");
const QString Picture = QStringLiteral("picture");
const QString NoPicture = QStringLiteral("no-picture");
const QString Offset = QStringLiteral("offset");
const QString Scale = QStringLiteral("scale");
const QString TestPage = QStringLiteral("test-page");
const QString Encoding = QStringLiteral("encoding");
const QString NoLengths = QStringLiteral("no-lengths");
const QString DiscLabel = QStringLiteral("disc-label");
const QString DiscSize = QStringLiteral("disc-size");
const QString DiscCentre = QStringLiteral("disc-centre");
const QString DiscTracks = QStringLiteral("disc-tracks");
const QString Case = QStringLiteral("case");
const QString CropMarks = QStringLiteral("crop-marks");
const QString ListStock = QStringLiteral("list-stock");
} // namespace Option

// A command line that cannot be run as it stands.
class UsageError : public Error
{
public:
    using Error::Error;
};

// --offset and --scale, which replace the printer's kept adjustment for this run: each two
// numbers, put on their steps, in their range.
std::optional<PrinterAdjustment> givenAdjustment(const QCommandLineParser &parser)
{
    // Nothing is returned when neither option is given, which is different from an adjustment of
    // zero offset: it leaves the choice to the printer's side.
    const bool offset = parser.isSet(Option::Offset);
    const bool scale = parser.isSet(Option::Scale);
    if (!offset && !scale)
        return std::nullopt;
    // An adjustment alone is refused even beside --pdf, because only the system printer is handed
    // one.
    if (!parser.isSet(Option::Print))
        throw UsageError(QStringLiteral("--offset and --scale adjust --print, which is missing"));

    // If just one of the two options is given, the other pair stays at the defaults of
    // PrinterAdjustment.
    PrinterAdjustment adjustment;
    // Handles either option by way of member pointers. For --offset 1.5,-2 the first number goes
    // through onOffsetStep into offsetX and the second into offsetY; --scale does the same with
    // its own step function and fields.
    const auto take = [&](const QString &option, const QString &form, double (*onStep)(double),
                          double PrinterAdjustment::*x, double PrinterAdjustment::*y) {
        const QString value = parser.value(option);
        const std::optional<std::pair<double, double>> pair = parseNumberPair(value);
        if (!pair)
            throw UsageError(QStringLiteral("--%1 takes %2, not \"%3\"").arg(option, form, value));
        adjustment.*x = onStep(pair->first);
        adjustment.*y = onStep(pair->second);
        // The check comes after both fields are set, so it judges the stepped values rather than
        // the typed ones, and it sees the adjustment as a whole.
        QString fault = adjustmentFault(adjustment);
        if (!fault.isEmpty()) {
            // The fault follows a colon in the message, so its first letter is made small. The
            // emptiness test above is what makes index 0 valid.
            fault[0] = fault[0].toLower();
            throw UsageError(QStringLiteral("--%1 %2: %3").arg(option, value, fault));
        }
    };
    if (offset)
        take(Option::Offset, QStringLiteral("DX,DY in millimetres"), onOffsetStep,
             &PrinterAdjustment::offsetX, &PrinterAdjustment::offsetY);
    // Runs after the offset, so when both options are wrong the offset is the one reported.
    if (scale)
        take(Option::Scale, QStringLiteral("SX,SY in percent"), onScaleStep,
             &PrinterAdjustment::scaleX, &PrinterAdjustment::scaleY);
    return adjustment;
}

// --disc-size, --disc-centre and --disc-tracks over the label the cover has, for --disc-label.
std::optional<DiscLabel> givenDiscLabel(const QCommandLineParser &parser, const Cover &cover)
{
    // The order matters only for the message: the first of these found without --disc-label is the
    // one named.
    const QStringList shaping{Option::DiscSize, Option::DiscCentre, Option::DiscTracks};
    if (!parser.isSet(Option::DiscLabel)) {
        for (const QString &option : shaping)
            if (parser.isSet(option))
                throw UsageError(
                    QStringLiteral("--%1 shapes --disc-label, which is missing").arg(option));
        return std::nullopt;
    }
    // Starting from the cover's own label means that a value not given on the command line keeps
    // what the cover has.
    DiscLabel label = discLabelOf(cover);
    const auto pair = [&](const QString &option, const QString &form) {
        const QString value = parser.value(option);
        const std::optional<std::pair<int, int>> pair = parseDiscPair(value);
        if (!pair)
            throw UsageError(QStringLiteral("--%1 takes %2, not \"%3\"").arg(option, form, value));
        return *pair;
    };
    if (parser.isSet(Option::DiscSize)) {
        // Both diameters are set before the check, because the fault is judged on the two
        // together.
        std::tie(label.outer, label.inner) =
            pair(Option::DiscSize, QStringLiteral("OUTER,INNER in millimetres"));
        if (const std::optional<QString> fault = discSizeFault(label.outer, label.inner))
            throw UsageError(
                QStringLiteral("--disc-size %1: %2").arg(parser.value(Option::DiscSize), *fault));
    }
    if (parser.isSet(Option::DiscCentre)) {
        std::tie(label.centreX, label.centreY) =
            pair(Option::DiscCentre, QStringLiteral("X,Y in millimetres"));
        // The paper's size is not known here, so only the left and top edges can be tested.
        if (label.centreX < 0 || label.centreY < 0)
            throw UsageError(QStringLiteral("--disc-centre %1: the centre lies off the paper")
                                 .arg(parser.value(Option::DiscCentre)));
    }
    // The option can switch the track list on but not off: without it, the cover's own setting
    // stands.
    label.tracks = label.tracks || parser.isSet(Option::DiscTracks);
    return label;
}

// Besides its direct calls, this is handed to the PDF printer as its way to report.
void tell(const QString &message)
{
    std::fprintf(stderr, "quirewell: %s\n", qUtf8Printable(message));
}

} // namespace

// Returns the first fault found, or nothing when the options can be applied. It should come before
// applyCoverOptions, which does not report a bad case name or a clash of picture options itself.
std::optional<QString> coverOptionsFault(const QCommandLineParser &parser)
{
    if (parser.isSet(Option::Picture) && parser.isSet(Option::NoPicture))
        return QStringLiteral("--picture and --no-picture cannot be used together");
    if (parser.isSet(Option::Case) && !caseKind(parser.value(Option::Case)))
        return QStringLiteral("--case takes jewel, booklet, slim or dvd, not \"%1\"")
            .arg(parser.value(Option::Case));
    return encodingFault(parser);
}

// The picture file is read here and not in applyCoverOptions, which takes the result. An empty
// result means that the option was not given, and leaves the cover's picture alone.
std::optional<CoverPicture> givenPicture(const QCommandLineParser &parser)
{
    if (!parser.isSet(Option::Picture))
        return std::nullopt;
    return Picture::readFile(parser.value(Option::Picture));
}

// Lays the options over a cover already filled from files, so what is given on the command line
// wins. An option that is absent changes nothing.
void applyCoverOptions(const QCommandLineParser &parser, const std::optional<CoverPicture> &picture,
                       Cover &cover)
{
    // The question is whether the option was given, not whether it has text: --artist "" clears an
    // artist that the files gave.
    if (parser.isSet(Option::Artist))
        cover.artist = parser.value(Option::Artist);
    if (parser.isSet(Option::Title))
        cover.title = parser.value(Option::Title);
    if (parser.isSet(Option::Font))
        cover.fontName = parser.value(Option::Font);
    // Switches only add to what the cover has; there is no way here to turn centring off.
    cover.centered = cover.centered || parser.isSet(Option::Centered);
    cover.swapSpines = cover.swapSpines || parser.isSet(Option::SwapSpines);
    if (picture)
        cover.picture = picture;
    // Comes after the picture is set, so that no picture wins if a caller lets both options
    // through.
    if (parser.isSet(Option::NoPicture))
        cover.picture.reset();
    if (parser.isSet(Option::NoLengths))
        cover.showLengths = false;
    // An unknown name keeps the cover's case instead of failing, since coverOptionsFault is where
    // it gets refused.
    if (parser.isSet(Option::Case))
        cover.caseKind = caseKind(parser.value(Option::Case)).value_or(cover.caseKind);
    cover.cropMarks = cover.cropMarks || parser.isSet(Option::CropMarks);
}

// Empty when the option is absent, and runBatch passes that on to the gathering as it is.
QByteArray givenEncoding(const QCommandLineParser &parser)
{
    return parser.value(Option::Encoding).toLatin1();
}

// Whether the option was given is asked first, so that the empty name of an absent option is not
// reported as an unknown encoding.
std::optional<QString> encodingFault(const QCommandLineParser &parser)
{
    if (!parser.isSet(Option::Encoding) || isKnownEncoding(givenEncoding(parser)))
        return std::nullopt;
    return QStringLiteral("--encoding: no text encoding is called \"%1\"")
        .arg(parser.value(Option::Encoding));
}

// Call this before parsing. Entries with a third string take a value and that string names it in
// the help; the others are plain switches. An option constant without an entry here would be
// unknown to the parser.
void addBatchOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {Option::Artist, QStringLiteral("The artist, over what the files give."),
         QStringLiteral("TEXT")},
        {Option::Title, QStringLiteral("The title, over what the files give."),
         QStringLiteral("TEXT")},
        {Option::Centered, QStringLiteral("Centre the track lines.")},
        {Option::Font, QStringLiteral("The face of the track lines and the front card."),
         QStringLiteral("FACE")},
        {Option::SwapSpines,
         QStringLiteral("Turn the spine text the other way, for printers that get it wrong.")},
        {Option::Pdf, QStringLiteral("Write the sheet to OUT.pdf and exit, with no window."),
         QStringLiteral("OUT.pdf")},
        {Option::Print,
         QStringLiteral("Print the sheet on the default printer and exit, with no window.")},
        {Option::Picture,
         QStringLiteral("The front card's picture (JPEG or PNG), over what the files give."),
         QStringLiteral("FILE")},
        {Option::NoPicture,
         QStringLiteral("No picture on the front card, whatever the files give: the artist "
                        "and title instead.")},
        {Option::NoLengths,
         QStringLiteral("No track lengths and no Total line on the back card, whatever the "
                        "files give.")},
        {Option::Case,
         QStringLiteral("The case the cover is for: jewel (the back card between its spines and "
                        "the front card), booklet (the jewel case's tray card and a booklet of "
                        "four pages: three pages to print, the booklet's inside on the back of "
                        "its outside, two-sided flipping on the short edge), slim (one card "
                        "folded, track list behind) or dvd (one wrap: back, spine and front)."),
         QStringLiteral("CASE")},
        {Option::CropMarks,
         QStringLiteral("Crop marks outside the corners and folds instead of frame lines.")},
        {Option::Offset,
         QStringLiteral("For this --print run, move the page DX mm right and DY mm down (-10.0 to "
                        "10.0, in steps of 0.1) instead of the printer's kept adjustment."),
         QStringLiteral("DX,DY")},
        {Option::Scale,
         QStringLiteral("For this --print run, scale the page to SX % across and SY % down (95.00 "
                        "to 105.00, in steps of 0.05) instead of the printer's kept adjustment."),
         QStringLiteral("SX,SY")},
        {Option::Encoding,
         QStringLiteral("Read text lists and cue sheets in this encoding (GBK, Big5, Shift_JIS, "
                        "windows-1251, KOI8-R, ...) instead of the one they seem to be in."),
         QStringLiteral("NAME")},
        {Option::DiscLabel,
         QStringLiteral("With --pdf or --print, the label for the disc itself instead of the "
                        "case's inlays: the front picture over the ring, else the artist and "
                        "title above the hole.")},
        {Option::DiscSize,
         QStringLiteral("The disc label's outer and inner diameter: 100.0 to 120.0 and 15.0 to "
                        "46.0 mm, in steps of 0.5 (117,41 for label sheets, 118,22 for "
                        "printable discs)."),
         QStringLiteral("OUTER,INNER")},
        {Option::DiscCentre,
         QStringLiteral("Where the disc label's centre lies, in mm from the paper's left and "
                        "top edges (105,80: the top label of an A4 sheet of two)."),
         QStringLiteral("X,Y")},
        {Option::DiscTracks, QStringLiteral("The track list on the disc label, below the hole.")},
        {Option::TestPage,
         QStringLiteral("Print, instead of a cover, a page to measure the printer by: two lines "
                        "of exactly 100 mm and where the cover's corner should land.")},
        {Option::ListStock,
         QStringLiteral("List the label stock on offer and exit, one line each: its name, the "
                        "paper, what it holds and their sizes, and the description, split by "
                        "tabs. Each template that cannot be used is named on standard error.")},
    });
}

// One of these options is enough, even one that cannot stand alone: --disc-size 117,41 by itself
// counts as a batch run, and runBatch then refuses it for want of --pdf or --print. Options such
// as --artist, --case or --encoding do not make a batch run.
bool isBatchRun(const QCommandLineParser &parser)
{
    // The printer's options make no sense for the window: a batch run refuses them there.
    for (const QString &option : {Option::Pdf, Option::Print, Option::Offset, Option::Scale,
                                  Option::TestPage, Option::DiscLabel, Option::DiscSize,
                                  Option::DiscCentre, Option::DiscTracks, Option::ListStock})
        if (parser.isSet(option))
            return true;
    return false;
}

// Returns the exit status for the process. Errors of the program's own and standard exceptions
// raised while the sheet is made are turned into a line on standard error and the failed status.
int runBatch(const QCommandLineParser &parser, const QStringList &paths)
{
    // Handled first, because the checks below would refuse a run that has neither --pdf nor
    // --print.
    if (parser.isSet(Option::ListStock)) {
        if (!paths.isEmpty() || parser.isSet(Option::Pdf) || parser.isSet(Option::Print)) {
            tell(QStringLiteral("--list-stock makes no sheet: give it without files, --pdf or "
                                "--print"));
            return ExitStatus::Usage;
        }
        return listStock();
    }
    // Declared outside the block because it is checked in this stage and used in the next.
    std::optional<PrinterAdjustment> adjustment;
    try {
        if (!parser.isSet(Option::Pdf) && !parser.isSet(Option::Print))
            throw UsageError(QStringLiteral("nothing to do: give --pdf or --print"));
        adjustment = givenAdjustment(parser);
        if (parser.isSet(Option::TestPage) && !paths.isEmpty())
            throw UsageError(QStringLiteral("--test-page takes no files"));
        if (parser.isSet(Option::TestPage) && parser.isSet(Option::DiscLabel))
            throw UsageError(
                QStringLiteral("--test-page and --disc-label cannot be used together"));
        // Called only for its checks, so the label is dropped. An empty cover will do, since the
        // checks look at nothing but the values on the command line.
        givenDiscLabel(parser, Cover{});
        if (const std::optional<QString> fault = coverOptionsFault(parser))
            throw UsageError(*fault);
    } catch (const UsageError &error) {
        tell(error.message());
        return ExitStatus::Usage;
    }

    try {
        if (parser.isSet(Option::TestPage)) {
            const QString name = QStringLiteral("Printer test page");
            // The two outputs do not exclude each other: with both options the page is written to
            // the file first and then printed.
            if (parser.isSet(Option::Pdf))
                printTestPage(*makePdfPrinter(parser.value(Option::Pdf), name, tell));
            if (parser.isSet(Option::Print))
                printTestPage(*makeSystemPrinter({}, adjustment, name));
            return ExitStatus::Success;
        }
        // The print service answers while the files are read and the texts measured.
        const AskedPaper paper =
            parser.isSet(Option::Pdf) ? askDefaultPrinterPaper() : AskedPaper();
        // Every file that can be read counts; each of the others is one line.
        const Gathered gathered = gatherSources(paths, givenEncoding(parser), Unreadable::PassOver);
        for (const QString &message : gathered.unreadable)
            tell(message);
        // Without any files the run goes on, and the sheet is made from the options alone. It
        // fails only when files were given and none could be read, and by then each has had its
        // line.
        if (!paths.isEmpty() && !gathered.anyRead())
            return ExitStatus::Failed;
        // Filled by gatheredCover, so the notice has to be put together after that call.
        QString pictureLeftOut;
        Cover sheet = gatheredCover(gathered, &pictureLeftOut);
        if (const QString notice = leftOutNotice(gathered.draft, pictureLeftOut); !notice.isEmpty())
            tell(notice);
        // The options go on before the notices below, so that those judge the texts and the face
        // that will really be printed.
        applyCoverOptions(parser, givenPicture(parser), sheet);
        // The sheet is made all the same; the user learns where it shows boxes.
        for (const QString &notice : undrawableNotices(sheet))
            tell(notice);
        // Asked again, now over the real cover, whose label supplies what the options leave open.
        // The option checks already passed above and give the same answer here.
        const std::optional<DiscLabel> disc = givenDiscLabel(parser, sheet);
        // Lives outside the lambda so that the second output knows what was told for the first.
        QStringList toldSmall;
        // Shared by both outputs. The small text notices are taken from the printer's canvas, so
        // they have to follow the printing.
        const auto print = [&](Printer &printer) {
            // A centre given here wins over the one the printer keeps.
            if (disc)
                printDiscLabel(printer, sheet, *disc,
                               parser.isSet(Option::DiscCentre) ? DiscCentreFrom::Label
                                                                : DiscCentreFrom::Printer);
            else
                printCoverSheet(printer, sheet);
            // The page is made all the same; the user learns where it is hard to read, once
            // where the file and the printer agree.
            for (const QString &notice : smallTextNotices(printer.canvas()))
                if (!toldSmall.contains(notice)) {
                    toldSmall << notice;
                    tell(notice);
                }
        };
        // The PDF's title and the print job's name, by which the queue tells it from others.
        const QString name = spineText(sheet.artist, sheet.title);
        if (parser.isSet(Option::Pdf)) {
            measureSheetAhead(sheet);
            print(*makePdfPrinter(parser.value(Option::Pdf), name, tell, paper));
        }
        // Comes after the PDF, so an error while writing the file means that nothing is sent to
        // the printer.
        if (parser.isSet(Option::Print))
            print(*makeSystemPrinter({}, adjustment, name));
        return ExitStatus::Success;
    } catch (const Error &error) {
        tell(error.message());
    } catch (const std::exception &error) {
        // Catches what is not the program's own error, such as a failed allocation; its text is
        // plain characters, so it is printed without going through tell.
        std::fprintf(stderr, "quirewell: %s\n", error.what());
    }
    // Reached only from the two handlers above, as the block itself returns on each way through.
    return ExitStatus::Failed;
}
