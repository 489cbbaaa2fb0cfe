/*
 * Builds one sheet from the input files and the command line and hands it to a PDF printer, the
 * system printer or both. gather() folds the inputs into a SavedCover, applyOptions() lays the
 * options over it, and runBatch() copies the face, the alignment and the line count into the
 * globals FontName, Centered and TrackCount, for which printCoverSheet() has no arguments.
 * Failures end as one line on stderr and a non-zero status.
 */
#include "BatchMode.h"

#include "CoverFile.h"
#include "CoverSheet.h"
#include "CoverState.h"
#include "canvas/PdfPrinter.h"
#include "canvas/SystemPrinter.h"
#include "import/Importer.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

namespace Option {
// These names both declare the options and look them up; QCommandLineParser reports a name it was
// never given as not set.
const QString Artist = QStringLiteral("artist");
const QString Title = QStringLiteral("title");
const QString Centered = QStringLiteral("centered");
const QString Font = QStringLiteral("font");
const QString SwapSpines = QStringLiteral("swap-spines");
const QString Pdf = QStringLiteral("pdf");
const QString Print = QStringLiteral("print");
} // namespace Option

// Kept apart from the 2 that main() returns for a command line it cannot parse.
constexpr int BatchFailed = 1;

// What the inputs give, in order: a cover's lines verbatim and its settings, an imported
// source's tracks as numbered appends after the lines before them.
SavedCover gather(const QStringList &paths)
{
    SavedCover sheet;
    for (const QString &path : paths) {
        if (isCoverFile(path)) {
            const SavedCover cover = readCoverFile(path);
            // Lines add up over several covers, while the settings below are replaced, so the last
            // cover's win even where they are empty.
            sheet.lines << cover.lines;
            sheet.artist = cover.artist;
            sheet.title = cover.title;
            sheet.fontName = cover.fontName;
            sheet.centered = cover.centered;
            sheet.swapSpines = cover.swapSpines;
            continue;
        }
        const CoverDraft draft = importPaths({path});
        // Numbers count every line so far: after a cover of 3 lines the first track starts with
        // "4. ".
        for (const QString &track : draft.tracks)
            sheet.lines << QString::number(sheet.lines.size() + 1) + QStringLiteral(". ") + track;
        // A draft with no artist or title of its own keeps what earlier inputs gave.
        sheet.artist = draft.artist.value_or(sheet.artist);
        sheet.title = draft.title.value_or(sheet.title);
    }
    return sheet;
}

void applyOptions(const QCommandLineParser &parser, SavedCover &sheet)
{
    // Being set decides, not the value, so an empty --artist clears the artist.
    if (parser.isSet(Option::Artist))
        sheet.artist = parser.value(Option::Artist);
    if (parser.isSet(Option::Title))
        sheet.title = parser.value(Option::Title);
    if (parser.isSet(Option::Font))
        sheet.fontName = parser.value(Option::Font);
    // The two flags can only switch on; a cover saved as centred stays centred without --centered.
    sheet.centered = sheet.centered || parser.isSet(Option::Centered);
    sheet.swapSpines = sheet.swapSpines || parser.isSet(Option::SwapSpines);
}

void printSheet(Printer &printer, const SavedCover &sheet)
{
    printCoverSheet(printer, sheet.lines, sheet.artist, sheet.title, sheet.swapSpines);
}

} // namespace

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
    });
}

bool isBatchRun(const QCommandLineParser &parser)
{
    return parser.isSet(Option::Pdf) || parser.isSet(Option::Print);
}

int runBatch(const QCommandLineParser &parser, const QStringList &paths)
{
    try {
        SavedCover sheet = gather(paths);
        applyOptions(parser, sheet);
        FontName = sheet.fontName;
        Centered = sheet.centered;
        TrackCount = int(sheet.lines.size());
        // Both outputs may be asked for in one run; an exception from the PDF skips the print.
        if (parser.isSet(Option::Pdf)) {
            const auto pdf =
                makePdfPrinter(parser.value(Option::Pdf), coverDocName(sheet.artist, sheet.title));
            printSheet(*pdf, sheet);
        }
        if (parser.isSet(Option::Print))
            printSheet(*makeSystemPrinter(), sheet);
        return 0;
    } catch (const Error &error) {
        std::fprintf(stderr, "quirewell: %s\n", qUtf8Printable(error.message()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quirewell: %s\n", error.what());
    }
    return BatchFailed;
}
