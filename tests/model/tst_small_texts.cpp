// Texts that come out too small to read: each part of a printed page named with its size on
// paper, taken from the fonts its texts were drawn in, and nothing for a cover that reads well.

#include "RecordingPrinter.h"
#include "layout/CoverSheet.h"
#include "layout/DiscSheet.h"
#include "layout/SmallTexts.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordingCanvas::Kind;

// At the resolution of a PDF the program writes.
constexpr int Dpi = 1200;

const QString Long = QString("Long title words ").repeated(18).left(300);

QStringList tracks(int count, const QString &first = {})
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString("%1. %2").arg(i).arg(i == 1 && !first.isEmpty() ? first : "A song");
    return lines;
}

// The size in the notice's words, from the em height `text` was drawn in.
QString drawnSize(RecordingPrinter &printer, const QString &text)
{
    for (const RecordingCanvas::Call &call : printer.page().calls(Kind::TextOut))
        if (call.text == text)
            return QString::number(std::floor(pointsOnPaper(call.font.height) * 10) / 10, 'f', 1);
    return "not drawn";
}

QString notice(const QString &part, const QString &size)
{
    return part + " at " + size + " pt on paper, under the 6 pt that reads with ease.";
}

// Each case's parts by their names, each where its own text is too long; the size named is the
// size its text was drawn at.
TEST(SmallTexts, namesEachPartDrawnTooSmall)
{
    const struct
    {
        const char *name;
        CaseKind kind;
        QStringList lines;
        QString artist;
        // The parts told, each with the text whose size it names.
        QList<std::pair<QString, QString>> told;
    } cases[] = {
        {"fifteen tracks", CaseKind::Jewel, tracks(15), "The Artist", {}},
        {"a 300-character title",
         CaseKind::Jewel,
         tracks(15, Long),
         "The Artist",
         {{"Back card track lines", "1. " + Long}}},
        {"a 300-character artist",
         CaseKind::Jewel,
         tracks(3),
         Long,
         {{"Front card artist and title", Long + ": "}, {"Spine texts", Long + ": Album"}}},
        {"slim", CaseKind::Slim, tracks(15, Long), "A", {{"Back panel track lines", "1. " + Long}}},
        {"DVD",
         CaseKind::Dvd,
         tracks(3),
         Long,
         {{"Front panel artist and title", Long + ": "}, {"Spine text", Long + ": Album"}}},
        {"booklet and its tray card",
         CaseKind::Booklet,
         tracks(15, Long),
         "A",
         {{"Booklet track lines", "1. " + Long}, {"Back card track lines", "1. " + Long}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter printer(Dpi);
        printer.setPaper(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, {}));
        printCoverSheet(
            printer, {.lines = c.lines, .artist = c.artist, .title = "Album", .caseKind = c.kind});
        QStringList expected;
        for (const auto &[part, text] : c.told)
            expected << notice(part, drawnSize(printer, text));
        EXPECT_EQ(smallTextNotices(printer.canvas()), expected);
    }
}

// What a document drew is told of it alone: the printer kept for the next Print forgets it.
TEST(SmallTexts, aDocumentIsToldOfItsOwnTexts)
{
    RecordingPrinter printer(Dpi);
    printCoverSheet(printer, {.lines = tracks(15, Long), .artist = "A", .title = "T"});
    EXPECT_EQ(smallTextNotices(printer.canvas()).size(), 1);
    printCoverSheet(printer, {.lines = tracks(15), .artist = "A", .title = "T"});
    EXPECT_EQ(smallTextNotices(printer.canvas()), QStringList());
}

// 6 pt is 21.17 units of 0.1 mm: 21 is under it, and is not shown as 6.0.
TEST(SmallTexts, sixPointsOnPaper)
{
    RecordingCanvas page(0, 0, Dpi);
    for (const auto &[height, told] :
         {std::pair{21, QStringList{notice("Part", "5.9")}}, std::pair{22, QStringList()},
          std::pair{7, QStringList{notice("Part", "1.9")}}}) {
        page.font().setHeight(height);
        page.noteSet("part");
        EXPECT_EQ(smallTextNotices(page), told) << height;
    }
    // The preview's pieces have no name, and are never told as paper.
    page.forgetSetParts();
    page.noteSet({});
    EXPECT_TRUE(page.setParts().isEmpty());
}

} // namespace
