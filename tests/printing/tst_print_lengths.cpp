// Track lengths and discs on paper, through the CUPS test printer and read back from the PDF it
// writes: the discs under their headings, each length right-aligned in its column, the Total
// line, and a long list in columns whose lines and lengths stay in their own column.

#include "AudioFixtures.h"
#include "BatchRun.h"
#include "ErrorReports.h"
#include "PrintedSheet.h"
#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "base/TrackTime.h"
#include "layout/Pieces.h"
#include "layout/TrackBlock.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// A line of print: its words left to right, with the box they take together.
struct PrintedLine
{
    QList<printed::Word> words;
    QString text() const
    {
        QStringList texts;
        for (const printed::Word &word : words)
            texts << word.text;
        return texts.join(u' ');
    }
    const printed::Word &last() const { return words.last(); }
};

// The back card's lines, top to bottom, then left to right where they stand in columns: the
// words on one baseline within one column form a line. `columnEdges` are the columns' left
// edges, in 0.1 mm from the printable area's corner.
QList<PrintedLine> backCardLines(const QList<printed::Word> &words,
                                 const QList<double> &columnEdges)
{
    const QRectF back(QPointF(JewelCase::BackCard.box.x1, -JewelCase::BackCard.box.y1),
                      QPointF(JewelCase::BackCard.box.x2, -JewelCase::BackCard.box.y2));
    const auto columnOf = [&](const printed::Word &word) {
        int column = 0;
        while (column + 1 < columnEdges.size() && word.box.left() >= columnEdges[column + 1] - 2)
            ++column;
        return column;
    };
    QList<printed::Word> inside;
    for (const printed::Word &word : words)
        if (back.contains(word.box.center()))
            inside << word;
    std::sort(inside.begin(), inside.end(), [&](const printed::Word &a, const printed::Word &b) {
        if (columnOf(a) != columnOf(b))
            return columnOf(a) < columnOf(b);
        if (std::abs(a.box.top() - b.box.top()) > 2)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    QList<PrintedLine> lines;
    for (const printed::Word &word : inside) {
        if (lines.isEmpty() || columnOf(lines.last().last()) != columnOf(word) ||
            std::abs(lines.last().last().box.top() - word.box.top()) > 2)
            lines.append(PrintedLine{});
        lines.last().words << word;
    }
    return lines;
}

bool isLength(const QString &text)
{
    return TrackTime::parse(text).has_value();
}

// How far apart the right edges of these lines' lengths lie, in 0.1 mm.
double lengthSpread(const QList<PrintedLine> &lines)
{
    double least = 1e9, most = -1e9;
    for (const PrintedLine &line : lines) {
        if (!isLength(line.last().text))
            continue;
        least = std::min(least, line.last().box.right());
        most = std::max(most, line.last().box.right());
    }
    return most - least;
}

// The one PDF the test printer wrote for the job just sent.
QString printedPdf(const QStringList &before, const QString &queue)
{
    const QStringList found = printed::newPdfs(before, queue);
    return found.size() == 1 ? found[0] : QString();
}

} // namespace

class TestPrintLengths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_audio.make(), qPrintable(m_audio.error())); }

    // Two discs of tagged FLAC files in one folder, through the window's Print: each disc ends
    // with its Subtotal line.
    void aTwoDiscFolderPrintsEachDiscWithItsLengthsAndTheTotal()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QTemporaryDir dir;
        const struct
        {
            const char *title;
            int disc, number;
            double seconds;
        } files[] = {
            {"Harbour", 1, 1, 123.2}, {"Lanterns", 1, 2, 250.3}, {"Salt", 1, 3, 59.1},
            {"Copper", 2, 1, 61.2},   {"Coda", 2, 2, 3725.2},
        };
        QVERIFY(QDir(dir.path()).mkpath("set"));
        for (const auto &f : files)
            QVERIFY2(m_audio.makeLasting("flac", f.seconds,
                                         dir.filePath(QStringLiteral("set/%1.flac").arg(f.title)),
                                         {{"TITLE", f.title},
                                          {"DISCNUMBER", QString::number(f.disc)},
                                          {"TRACKNUMBER", QString::number(f.number)},
                                          {"ALBUM", "Set"}}),
                     qPrintable(m_audio.error()));

        QString pdf;
        {
            ProgramRun run;
            QStringList reports;
            catchErrorReports(reports);
            const QStringList before = printed::pdfs();
            openCommandLinePaths({dir.filePath("set")});
            Form1->Button4Click();
            releaseErrorReports();
            QCOMPARE(reports, QStringList());
            pdf = printedPdf(before, m_queue);
        }
        QVERIFY(!pdf.isEmpty());

        const int left = JewelCase::BackCard.box.x1 + JewelCase::Sheet.back.inset;
        const QList<PrintedLine> lines =
            backCardLines(printed::words(pdf, printed::origin(m_queue)), {double(left)});
        QStringList texts;
        for (const PrintedLine &line : lines)
            texts << line.text();
        QCOMPARE(texts, (QStringList{"Disc 1", "1. Harbour 2:03", "2. Lanterns 4:10",
                                     "3. Salt 0:59", "Subtotal 7:13", "Disc 2", "1. Copper 1:01",
                                     "2. Coda 1:02:05", "Subtotal 1:03:06", "Total 1:10:19"}));
        QVERIFY2(lengthSpread(lines) <= 2, qPrintable(QString::number(lengthSpread(lines))));
        // The lengths stand at the card's right, as far in as the lines start at its left.
        const double right = JewelCase::BackCard.box.x2 - JewelCase::Sheet.back.inset;
        QVERIFY(std::abs(lines[1].last().box.right() - right) <= 2);
        for (const PrintedLine &line : lines)
            QVERIFY2(std::abs(line.words.first().box.left() - left) <= 2, qPrintable(line.text()));

        // The headings in bold, the tracks not.
        QProcess fonts;
        fonts.start("pdffonts", {pdf});
        fonts.waitForFinished(10000);
        const QString listed = QString::fromUtf8(fonts.readAllStandardOutput());
        QVERIFY2(listed.contains("Bold"), qPrintable(listed));
    }

    // 99 tracks with lengths, in columns: every line and its length inside its own column, the
    // lengths of each column right-aligned, no line over its length. Printed by the batch run.
    void aLongListInColumnsKeepsEveryLineAndLengthInItsColumn()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QTemporaryDir dir;
        QByteArray list;
        for (int i = 1; i <= 99; ++i)
            list +=
                QStringLiteral("%1. A fairly long title for song %1\t%2\n")
                    .arg(i)
                    .arg(i % 10 == 0 ? QStringLiteral("1:%1:07").arg(i / 2 % 60, 2, 10, QChar('0'))
                                     : QStringLiteral("%1:%2").arg(i % 9 + 1).arg(i % 60, 2, 10,
                                                                                  QChar('0')))
                    .toUtf8();
        QFile file(dir.filePath("list.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
        file.close();

        const QStringList before = printed::pdfs();
        const batch::Result result = batch::run({"--print", file.fileName()});
        // In three columns the lines stand under 6 pt, and the run says so.
        QCOMPARE(result.err, "quirewell: Back card track lines at 4.8 pt on paper, under the 6 pt "
                             "that reads with ease.\n");
        QCOMPARE(result.exitCode, 0);
        const QString pdf = printedPdf(before, m_queue);
        QVERIFY(!pdf.isEmpty());
        const QList<printed::Word> words = printed::words(pdf, printed::origin(m_queue));

        // The columns the lengths show: their right edges, each within 0.2 mm of its column's.
        const TrackListPiece &back = JewelCase::Sheet.back;
        for (const int count : {2, 3}) {
            const Columns columns =
                columnsOver(back.card.width() - 2 * back.inset, back.columnGap, count, 100);
            QList<double> edges;
            for (int c = 0; c < count; ++c)
                edges << back.card.box.x1 + back.inset + c * columns.pitch;
            const QList<PrintedLine> lines = backCardLines(words, edges);
            int lengths = 0;
            for (const PrintedLine &line : lines)
                lengths += isLength(line.last().text);
            if (lines.size() != 100 || lengths != 100)
                continue;

            QStringList faults;
            for (int c = 0; c < count; ++c) {
                QList<PrintedLine> column;
                for (const PrintedLine &line : lines)
                    if (line.words.first().box.left() >= edges[c] - 2 &&
                        (c + 1 == count || line.words.first().box.left() < edges[c + 1] - 2))
                        column << line;
                if (lengthSpread(column) > 2)
                    faults
                        << QString("column %1: lengths %2 apart").arg(c).arg(lengthSpread(column));
                for (const PrintedLine &line : column) {
                    const double end = line.words[line.words.size() - 2].box.right();
                    if (line.words.first().box.left() < edges[c] - 2 ||
                        line.last().box.right() > edges[c] + columns.width + 2 ||
                        end >= line.last().box.left())
                        faults << QString("column %1: %2").arg(c).arg(line.text());
                }
            }
            QCOMPARE(faults, QStringList());
            QCOMPARE(lines.last().words.first().text, QStringLiteral("Total"));
            return;
        }
        QFAIL("the list is not in 2 or 3 columns of 100 lines with lengths");
    }

private:
    QString m_queue;
    AudioFixtures m_audio;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestPrintLengths)
#include "tst_print_lengths.moc"
