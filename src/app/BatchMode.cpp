#include "app/BatchMode.h"

#include "canvas/PdfPrinter.h"
#include "canvas/Picture.h"
#include "cover/CoverTexts.h"
#include "cover/Gathering.h"
#include "layout/CoverSheet.h"
#include "printer/SystemPrinter.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

namespace Option {
const QString Artist = QStringLiteral("artist");
const QString Title = QStringLiteral("title");
const QString Centered = QStringLiteral("centered");
const QString Font = QStringLiteral("font");
const QString SwapSpines = QStringLiteral("swap-spines");
const QString Pdf = QStringLiteral("pdf");
const QString Print = QStringLiteral("print");
const QString Picture = QStringLiteral("picture");
const QString NoPicture = QStringLiteral("no-picture");
} // namespace Option

constexpr int BatchFailed = 1;
constexpr int UsageError = 2;

void applyOptions(const QCommandLineParser &parser, Cover &sheet)
{
    if (parser.isSet(Option::Artist))
        sheet.artist = parser.value(Option::Artist);
    if (parser.isSet(Option::Title))
        sheet.title = parser.value(Option::Title);
    if (parser.isSet(Option::Font))
        sheet.fontName = parser.value(Option::Font);
    sheet.centered = sheet.centered || parser.isSet(Option::Centered);
    sheet.swapSpines = sheet.swapSpines || parser.isSet(Option::SwapSpines);
    if (parser.isSet(Option::Picture))
        sheet.picture = Picture::readFile(parser.value(Option::Picture));
    if (parser.isSet(Option::NoPicture))
        sheet.picture.reset();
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
        {Option::Picture,
         QStringLiteral("The front card's picture (JPEG or PNG), over what the files give."),
         QStringLiteral("FILE")},
        {Option::NoPicture,
         QStringLiteral("No picture on the front card, whatever the files give: the artist "
                        "and title instead.")},
    });
}

bool isBatchRun(const QCommandLineParser &parser)
{
    return parser.isSet(Option::Pdf) || parser.isSet(Option::Print);
}

int runBatch(const QCommandLineParser &parser, const QStringList &paths)
{
    if (parser.isSet(Option::Picture) && parser.isSet(Option::NoPicture)) {
        std::fprintf(stderr, "quirewell: --picture and --no-picture cannot be used together\n");
        return UsageError;
    }
    try {
        Cover sheet = gatherCover(paths);
        applyOptions(parser, sheet);
        if (parser.isSet(Option::Pdf)) {
            const auto pdf =
                makePdfPrinter(parser.value(Option::Pdf), spineText(sheet.artist, sheet.title));
            printCoverSheet(*pdf, sheet);
        }
        if (parser.isSet(Option::Print))
            printCoverSheet(*makeSystemPrinter(), sheet);
        return 0;
    } catch (const Error &error) {
        std::fprintf(stderr, "quirewell: %s\n", qUtf8Printable(error.message()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quirewell: %s\n", error.what());
    }
    return BatchFailed;
}
