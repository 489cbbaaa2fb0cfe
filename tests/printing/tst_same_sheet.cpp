// The same files through the batch run and through the window give the same sheet: one
// gathering routine serves both, so their rules cannot drift apart.

#include "AudioFixtures.h"
#include "ErrorReports.h"
#include "PdfOutput.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "app/CommandLine.h"
#include "cover/CoverFile.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Writes a set of cue sheets, audio files, a text list and a saved cover, then turns chosen mixes
// of them into a PDF twice: by starting the program with --pdf, and by opening the paths in this
// process and saving from the window. Both PDFs are rendered to an image and to text and compared.
// Each data row also gives the expected track lines and lengths, so two routes that agree on a
// wrong sheet still fail. The input files are made once and shared by the rows.
QByteArray cueSheet(const char *performer, const char *title, const QStringList &tracks)
{
    // The texts go in unescaped, so none may hold a double quote.
    QByteArray sheet = QByteArray("PERFORMER \"") + performer + "\"\nTITLE \"" + title +
                       "\"\nFILE \"disc.wav\" WAVE\n";
    // Track i starts at minute 3 * i, so two tracks get 00:00:00 and 03:00:00. The arg calls are
    // chained, so a title holding a marker such as %1 would be filled in by the next call.
    for (int i = 0; i < tracks.size(); ++i)
        sheet += QStringLiteral("  TRACK %1 AUDIO\n    TITLE \"%2\"\n    INDEX 01 %3:00:00\n")
                     .arg(i + 1, 2, 10, QChar('0'))
                     .arg(tracks[i])
                     .arg(i * 3, 2, 10, QChar('0'))
                     .toUtf8();
    return sheet;
}

// The page rendered at a size that shows every line, and its text.
struct Sheet
{
    // Null when the PDF could not be rendered.
    QImage page;
    QString text;
};

Sheet sheetOf(const QString &pdf)
{
    QTemporaryDir dir;
    QProcess p;
    // With -singlefile only the first page is rendered and no page number is added to the name,
    // which is why page.png can be read back below.
    p.start("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", pdf, dir.filePath("page")});
    p.waitForFinished(60000);
    // The image is loaded into memory here, before dir goes and takes the file with it.
    return {QImage(dir.filePath("page.png")), pdf::text(pdf)};
}

} // namespace

class TestSameSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must come before the copies below, which take their audio from the files made here.
        QVERIFY2(m_audio.make(), qPrintable(m_audio.error()));
        const QString d = m_dir.path();
        writeFile(d + "/a.cue", cueSheet("First Band", "First Album", {"Alpha", "Beta"}));
        writeFile(d + "/b.cue", cueSheet("Second Band", "Second Album", {"Gamma"}));
        writeFile(d + "/list.txt", "1. Listed one\n2. Listed two\n");
        // The sheets' audio file: the last track of each runs to its end.
        QVERIFY2(m_audio.makeLasting("wav", 400.4, d + "/disc.wav"), qPrintable(m_audio.error()));
        // Two folders, each a disc; tagged with an artist, as the window's stand-in texts for a
        // missing one are no part of a batch run's sheet.
        for (const QString name : {"cd1/One", "cd1/Two", "cd2/Three"}) {
            // QFile::copy makes no folders, so cd1 and cd2 must exist first.
            QDir(d).mkpath(QFileInfo(d + '/' + name).path());
            QVERIFY(m_audio.copy("flac", d + '/' + name + ".flac",
                                 {{"TITLE", QFileInfo(name).fileName()},
                                  {"ARTIST", "Set Band"},
                                  {"ALBUM", "Set Album"}}));
        }
        // Given in the order a file manager may hand them over: track 2 first.
        QVERIFY(m_audio.copy("flac", d + "/second.flac",
                             {{"TITLE", "Second"},
                              {"TRACKNUMBER", "2"},
                              {"ARTIST", "Tag Band"},
                              {"ALBUM", "Tag Album"}}));
        QVERIFY(m_audio.copy("flac", d + "/first.flac",
                             {{"TITLE", "First"},
                              {"TRACKNUMBER", "1"},
                              {"ARTIST", "Tag Band"},
                              {"ALBUM", "Tag Album"}}));
        Cover saved;
        // Two lines, the second without a number: tracks added after this cover are expected to
        // start at 3.
        saved.lines = QStringList{"1. Saved", "  kept as typed"};
        saved.artist = "Saved Artist";
        saved.title = "Saved Title";
        saved.fontName = "DejaVu Serif";
        saved.centered = true;
        saved.swapSpines = true;
        writeCoverFile(d + "/saved.quirewell", saved);
    }

    void batchAndWindowGiveTheSameSheet_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("lengths"); // on the sheet, in any order
        // The audio lasts 400.4 seconds and Beta starts at 180, leaving 220.4: 3:40 for Beta and
        // 6:40 in total.
        QTest::newRow("one cue sheet") << QStringList{"a.cue"} << QStringList{"1. Alpha", "2. Beta"}
                                       << QStringList{"3:00", "3:40", "Total", "6:40"};
        // The total is rounded once, from the exact lengths: 2 * 400.4 is 800.8 seconds, so 13:21,
        // though the two discs show 6:40 each. Track numbers start again at 1 on each disc.
        QTest::newRow("two cue sheets, each a disc: the first names the artist")
            << QStringList{"a.cue", "b.cue"}
            << QStringList{"Disc 1", "1. Alpha", "2. Beta", "Disc 2", "1. Gamma"}
            << QStringList{"3:00", "3:40", "6:40", "Total", "13:21"};
        // The files last 0.02 seconds, hence 0:00.
        QTest::newRow("two folders, each a disc")
            << QStringList{"cd1", "cd2"}
            << QStringList{"Disc 1", "1. One", "2. Two", "Disc 2", "1. Three"}
            << QStringList{"0:00", "Total"};
        QTest::newRow("audio files out of order")
            << QStringList{"second.flac", "first.flac"} << QStringList{"1. First", "2. Second"}
            << QStringList{"0:00", "Total"};
        // The cover's lines come first although it is given second, and the list's own numbers 1
        // and 2 give way to 3 and 4.
        QTest::newRow("a text list and a cover")
            << QStringList{"list.txt", "saved.quirewell"}
            << QStringList{"1. Saved", "  kept as typed", "3. Listed one", "4. Listed two"}
            << QStringList{};
        // Saved lines have no lengths, and no total is expected beside Gamma's 6:40.
        QTest::newRow("a cover and a cue sheet: the cover's artist and title stay")
            << QStringList{"saved.quirewell", "b.cue"}
            << QStringList{"1. Saved", "  kept as typed", "3. Gamma"} << QStringList{"6:40"};
        // The two audio files end up together and in track order, though given first and last.
        QTest::newRow("a cue sheet, audio files and a text list")
            << QStringList{"first.flac", "a.cue", "list.txt", "second.flac"}
            << QStringList{"1. First", "2. Second",     "3. Alpha",
                           "4. Beta",  "5. Listed one", "6. Listed two"}
            << QStringList{"0:00", "3:00", "3:40"};
    }
    void batchAndWindowGiveTheSameSheet()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, lengths);
        QStringList paths;
        for (const QString &file : files)
            paths << m_dir.filePath(file);

        const QString batchPdf = m_dir.filePath("batch.pdf");
        QProcess batch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        batch.setProcessEnvironment(env);
        batch.start(QStringLiteral(QUIREWELL_BINARY), QStringList{"--pdf", batchPdf} + paths);
        QVERIFY(batch.waitForFinished(60000));
        // Checked ahead of the exit code, so that a failing run shows its message; a mere warning
        // fails the row too.
        QCOMPARE(batch.readAllStandardError(), QByteArray());
        QCOMPARE(batch.exitCode(), 0);

        const QString windowPdf = m_dir.filePath("window.pdf");
        {
            ProgramRun run;
            QStringList reports;
            catchErrorReports(reports);
            openCommandLinePaths(paths);
            // Released before the comparisons: a failed QCOMPARE returns from the function at once
            // and would skip it.
            releaseErrorReports();
            QCOMPARE(reports, QStringList());
            QCOMPARE(Form2->trackLines(), lines);
            Form1->savePdf(windowPdf);
        }

        const Sheet fromBatch = sheetOf(batchPdf);
        const Sheet fromWindow = sheetOf(windowPdf);
        QVERIFY(!fromBatch.page.isNull());
        // Text goes before pixels because its failure shows what differs. Once the texts are
        // equal, checking the batch one against the expected lines and lengths covers both.
        QCOMPARE(fromBatch.text, fromWindow.text);
        QVERIFY(pdf::inOrder(fromBatch.text, lines));
        for (const QString &length : lengths)
            QVERIFY2(fromBatch.text.contains(length), qPrintable(length));
        // Holds both ways: a total that the row does not list is a failure as well.
        QCOMPARE(fromBatch.text.contains("Total"), lengths.contains("Total"));
        // Catches what equal text can hide, such as another font or position. A window page that
        // failed to render is caught here too, as the batch page is known not to be null.
        QVERIFY2(fromBatch.page == fromWindow.page, "the pages differ in their pixels");
    }

private:
    QTemporaryDir m_dir;
    AudioFixtures m_audio;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestSameSheet)
#include "tst_same_sheet.moc"
