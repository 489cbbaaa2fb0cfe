// The program run from the command line to make a sheet with no window.

#include "BatchRun.h"
#include "ByteNamedFiles.h"
#include "Locales.h"
#include "PdfOutput.h"
#include "PictureFixture.h"
#include "ScriptFixtures.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "cover/CoverFile.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using batch::finish;
using batch::Result;
using batch::run;
using batch::start;

} // namespace

class BatchTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_list;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        m_list = path("tracks.txt");
        writeFile(m_list, "Intro\nA longer song title\nOutro\n");
        writeFile(path("picture.jpg"), pictures::encoded(pictures::quadrants({300, 300}), "jpeg"));
        writeFile(path("picture.png"), pictures::encoded(pictures::quadrants({300, 300}), "png"));
        const QByteArray jpeg = pictures::encoded(pictures::bands({640, 480}), "jpeg");
        writeFile(path("damaged.jpg"), jpeg.left(jpeg.size() * 7 / 10));
        QByteArray fifteen;
        for (int i = 1; i <= 15; ++i)
            fifteen += QString("%1. A song of the usual length\n").arg(i).toUtf8();
        writeFile(path("fifteen.txt"), fifteen);
        writeFile(path("long.txt"), "1. " + QByteArray("Long title words ").repeated(18).left(300) +
                                        "\n" + fifteen.mid(fifteen.indexOf('\n') + 1));
    }

    // Dark pixels on the front card of a sheet written as a PDF: a picture fills it, the
    // artist and title leave it almost white.
    static int frontInk(const QString &pdf)
    {
        const QImage page = printed::render(pdf);
        const QPoint o = pdf::origin();
        return printed::darkPixels(
            page, QRect(QPoint(o.x() + 140, o.y() + 1284), QPoint(o.x() + 1336, o.y() + 2470)));
    }

    void exitStatusAndMessage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("cupsServer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // in the one line on stderr; empty: no line

        const QString out = path("out.pdf");
        QTest::newRow("success") << QStringList{"--pdf", out, "--artist", "A", m_list} << QString()
                                 << 0 << QString();
        // Qt takes these itself; they are no error of ours.
        QTest::newRow("Qt's own options")
            << QStringList{"-platform", "offscreen", "-reverse", "--pdf", out, m_list} << QString()
            << 0 << QString();
        QTest::newRow("missing input")
            << QStringList{"--pdf", out, path("none.txt")} << QString() << 1
            << QString("Cannot import \"%1\": No such file").arg(path("none.txt"));
        QTest::newRow("unwritable output")
            << QStringList{"--pdf", path("no folder/out.pdf"), m_list} << QString() << 1
            << QString("Cannot write \"%1\": No such file").arg(path("no folder/out.pdf"));
        QTest::newRow("bad option") << QStringList{"--pfd", out, m_list} << QString() << 2
                                    << QString("Unknown option 'pfd'");
        QTest::newRow("option without its value") << QStringList{m_list, "--pdf"} << QString() << 2
                                                  << QString("Missing value after '--pdf'");
        QTest::newRow("damaged picture")
            << QStringList{"--pdf", out, "--picture", path("damaged.jpg"), m_list} << QString() << 1
            << QString("Cannot use picture \"%1\": it is cut short").arg(path("damaged.jpg"));
        // The list can be read: the sheet is made from it, and the picture is named.
        QTest::newRow("damaged picture given as a file")
            << QStringList{"--pdf", out, m_list, path("damaged.jpg")} << QString() << 0
            << QString("Cannot use picture \"%1\"").arg(path("damaged.jpg"));
        QTest::newRow("a picture and none")
            << QStringList{"--pdf", out, "--no-picture", "--picture", path("picture.jpg"), m_list}
            << QString() << 2 << QString("cannot be used together");
        QTest::newRow("damaged cover")
            << QStringList{"--pdf", out, path("damaged.quirewell")} << QString() << 1
            << QString("Cannot open cover \"%1\": damaged").arg(path("damaged.quirewell"));
        // Without --pdf or --print the run wants a window, and there is nothing to show it on.
        QTest::newRow("window with no display")
            << QStringList{m_list} << QString() << 1 << QString("no display");
        // The printer's adjustment for one run: refused before anything is read or printed.
        QTest::newRow("offset out of range")
            << QStringList{"--print", "--offset", "12,0", m_list} << QString() << 2
            << QString("--offset 12,0: an offset must be from -10.0 to 10.0 mm.");
        QTest::newRow("scale out of range")
            << QStringList{"--print", "--scale", "101,94.9", m_list} << QString() << 2
            << QString("--scale 101,94.9: a scale must be from 95.00 to 105.00 %.");
        QTest::newRow("offset not a pair")
            << QStringList{"--print", "--offset", "2", m_list} << QString() << 2
            << QString("--offset takes DX,DY in millimetres, not \"2\"");
        QTest::newRow("adjustment without --print")
            << QStringList{"--pdf", out, "--scale", "101,99", m_list} << QString() << 2
            << QString("--offset and --scale adjust --print, which is missing");
        QTest::newRow("test page with files")
            << QStringList{"--print", "--test-page", m_list} << QString() << 2
            << QString("--test-page takes no files");
        QTest::newRow("test page with no output")
            << QStringList{"--test-page"} << QString() << 2
            << QString("nothing to do: give --pdf or --print");
        QTest::newRow("unknown encoding")
            << QStringList{"--pdf", out, "--encoding", "BOGUS", m_list} << QString() << 2
            << QString("--encoding: no text encoding is called \"BOGUS\"");
        // The sheet is made all the same.
        QTest::newRow("a character no face draws")
            << QStringList{"--pdf", out, "--title", "Album " + scripts::Undrawable, m_list}
            << QString() << 0
            << QString("The title \u201cAlbum %1\u201d holds \u201c%1\u201d (U+E000), which no "
                       "installed typeface can draw: it shows as an empty box.")
                   .arg(scripts::Undrawable);
        // Made all the same, and the lines too small to read named with their size on paper.
        QTest::newRow("a track line too long to read")
            << QStringList{"--pdf", out, "--artist", "A", "--title", "T", path("long.txt")}
            << QString() << 0
            << QString("Back card track lines at 2.2 pt on paper, under the 6 pt that reads with "
                       "ease.");
        QTest::newRow("fifteen tracks read well")
            << QStringList{"--pdf",   out,         "--artist",         "The Artist",
                           "--title", "The Title", path("fifteen.txt")}
            << QString() << 0 << QString();
        // No print service to reach: the system has no default printer.
        QTest::newRow("no printer for --print")
            << QStringList{"--print", m_list} << QString("/nonexistent/quirewell-cups.sock") << 1
            << QString("There is no default printer currently selected");
    }
    void exitStatusAndMessage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, cupsServer);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        writeFile(path("damaged.quirewell"), "{\"format\":\"quirewell-cover\",");

        QFile::remove(path("out.pdf"));
        const Result r = run(args, batch::environment(cupsServer));
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0 && args.contains("--pdf"))
            QCOMPARE(printed::pageCount(path("out.pdf")), 1);
        if (message.isEmpty()) {
            QCOMPARE(r.err, QString());
            return;
        }
        QVERIFY2(r.err.startsWith("quirewell: ") && r.err.endsWith('\n') && r.err.count('\n') == 1,
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // Every file that can be read counts; each of the others is one line, and the run fails
    // only where none could be read.
    void everyFileThatCanBeReadCounts_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("named"); // one line each, in this order
        QTest::addColumn<QStringList>("lines"); // on the sheet
        QTest::newRow("an empty folder and a saved cover")
            << QStringList{"empty", "album12.quirewell"} << 0 << QStringList{"empty"}
            << QStringList{"1. Saved line", "2. Another"};
        QTest::newRow("a missing list among two")
            << QStringList{"tracks.txt", "none.txt", "album12.quirewell"} << 0
            << QStringList{"none.txt"}
            << QStringList{"1. Saved line", "2. Another", "3. Intro", "4. A longer song title"};
        QTest::newRow("nothing that can be read")
            << QStringList{"empty", "none.txt"} << 1 << QStringList{"empty", "none.txt"}
            << QStringList{};
    }
    void everyFileThatCanBeReadCounts()
    {
        QFETCH(QStringList, given);
        QFETCH(int, exitCode);
        QFETCH(QStringList, named);
        QFETCH(QStringList, lines);
        QDir(m_dir.path()).mkpath("empty");
        writeCoverFile(path("album12.quirewell"),
                       {{"1. Saved line", "2. Another"}, "Saved", "Cover", "", false, false});
        const QString out = path("every.pdf");
        QFile::remove(out);
        QStringList args = {"--pdf", out};
        for (const QString &name : given)
            args << path(name);

        const Result r = run(args);
        QCOMPARE(r.exitCode, exitCode);
        const QStringList told = r.err.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(told.size(), named.size());
        for (int i = 0; i < named.size(); ++i)
            QVERIFY2(told[i].startsWith("quirewell: Cannot import \"" + path(named[i]) + '"'),
                     qPrintable(told[i]));
        QCOMPARE(QFile::exists(out), exitCode == 0);
        if (exitCode == 0)
            QVERIFY2(pdf::inOrder(pdf::text(out), lines), qPrintable(pdf::text(out)));
    }

    // Audio files that cannot be read are left out of the sheet and named on standard error,
    // the first five of them.
    void unreadableAudioFilesAreNamed()
    {
        QDir(m_dir.path()).mkpath("album");
        const QString first = path("album/01 - Song 1.flac");
        // As an encoder writes them, with room for tags that a cut file loses.
        for (const auto &[program, args] :
             {std::pair{"sox", QStringList{"-n", "-r", "8000", "-c", "1", path("a.wav"), "trim",
                                           "0", "0.02"}},
              std::pair{"flac", QStringList{"-s", "-f", "-o", first, path("a.wav")}}}) {
            QProcess encoder;
            encoder.start(program, args);
            QVERIFY2(encoder.waitForFinished() && encoder.exitCode() == 0, program);
        }
        for (const char *name : {"album/02 - Song 2.flac", "album/03 - Song 3.flac"})
            QVERIFY(QFile::copy(first, path(name)));
        QVERIFY(QFile::resize(path("album/02 - Song 2.flac"), 300));
        const QString out = path("album.pdf");

        const Result r = run({"--pdf", out, path("album")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, "quirewell: Imported 2 tracks; 1 file could not be read: \u201c02 - Song "
                        "2.flac\u201d.\n");
        const QString text = pdf::text(out);
        QVERIFY2(pdf::inOrder(text, {"1. 01 - Song 1", "2. 03 - Song 3"}), qPrintable(text));
        QVERIFY(!text.contains("Song 2"));
    }

    // Short sheets the guess reads wrong read right in the encoding named, and one text of
    // each line is told of a character no face draws.
    void encodingOption_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("line");
        QTest::newRow("GBK") << scripts::GbkSheet << "GBK"
                             << "1. " + scripts::GbkTitle;
        QTest::newRow("Big5") << scripts::Big5Sheet << "Big5"
                              << "1. " + scripts::Big5Title;
        QTest::newRow("Big5 in Windows' name") << scripts::Big5Sheet << "CP950"
                                               << "1. " + scripts::Big5Title;
    }
    void encodingOption()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, encoding);
        QFETCH(QString, line);
        writeFile(path("short.cue"), sheet);
        const QString out = path("encoded.pdf");
        const Result guessed = run({"--pdf", out, path("short.cue")});
        QCOMPARE(guessed.exitCode, 0);
        QVERIFY(!pdf::text(out).contains(line));
        const Result chosen = run({"--pdf", out, "--encoding", encoding, path("short.cue")});
        QCOMPARE(chosen.exitCode, 0);
        QCOMPARE(chosen.err, QString());
        // Qt's PDF writer names a glyph by the first character that has it: 里 comes back as
        // the radical ⾥, the same character by compatibility.
        const QString text = pdf::text(out).normalized(QString::NormalizationForm_KC);
        QVERIFY2(text.contains(line), qPrintable(text));
    }

    // The options go over what the files give; the lines are numbered appends.
    void optionsShapeTheSheet()
    {
        const QString cover = path("saved.quirewell");
        writeCoverFile(cover,
                       {{"1. Saved line", "2. Another"}, "Saved", "Cover", "", false, false});
        const QString out = path("shaped.pdf");
        const Result r = run({"--pdf", out, "--title", "Given Title", "--centered", "--swap-spines",
                              "--font", "DejaVu Serif", cover, m_list});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(pdf::title(out), QString("Saved: Given Title"));
        QVERIFY(pdf::inOrder(pdf::text(out), {"1. Saved line", "2. Another", "3. Intro",
                                              "4. A longer song title", "5. Outro"}));
        QCOMPARE(printed::pageCount(out), 1);
    }

    // --picture goes over the picture the files give, --no-picture takes any off, and a
    // picture among the files is one too.
    void pictureOptions()
    {
        const QString cover = path("with picture.quirewell");
        writeCoverFile(cover, {.lines = {"1. Saved"},
                               .artist = "Saved",
                               .picture = pictures::picture(pictures::bands({90, 30}))});
        struct Case
        {
            QStringList args;
            bool picture;
        };
        const QList<Case> cases = {
            {{m_list}, false},
            {{cover}, true},
            {{"--no-picture", cover}, false},
            {{"--picture", path("picture.jpg"), m_list}, true},
            {{path("picture.jpg"), m_list}, true},
        };
        for (const Case &c : cases) {
            const QString out = path("pictured.pdf");
            QFile::remove(out);
            const Result r = run(QStringList{"--pdf", out} + c.args);
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.err, QString());
            const int ink = frontInk(out);
            QVERIFY2(c.picture ? ink > 1000000 : ink < 100000,
                     qPrintable(c.args.join(' ') + ": " + QString::number(ink)));
        }
    }

    // A PDF that does not fit on the disk is one line and exit status 1, and the file that was
    // there stays as it was, with nothing left beside it; the room left takes part of the PDF.
    void aPdfThatCannotBeWrittenKeepsTheOldFile_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("text only") << QStringList{};
        QTest::newRow("a JPEG, put in as it is") << QStringList{"--picture", path("picture.jpg")};
        QTest::newRow("a PNG, put in from its pixels")
            << QStringList{"--picture", path("picture.png")};
        QTest::newRow("Japanese text, its fonts' maps corrected")
            << QStringList{"--title", QStringLiteral("青い鳥")};
        QTest::newRow("Japanese text and a JPEG")
            << QStringList{"--title", QStringLiteral("青い鳥"), "--picture", path("picture.jpg")};
    }
    void aPdfThatCannotBeWrittenKeepsTheOldFile()
    {
        QFETCH(QStringList, options);
        const QByteArray old = "%PDF-1.4 the sheet written before\n";
        const SmallDisk disk(4096, "sheet.pdf", old);
        QUIREWELL_REQUIRE_SMALL_DISK(disk);
        const QString out = disk.path("sheet.pdf");

        const Result r = run(QStringList{"--pdf", out} + options + QStringList{m_list});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err,
                 QString("quirewell: Cannot write \"%1\": No space left on device\n").arg(out));
        QFile kept(out);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QCOMPARE(disk.files(), (QStringList{"filler", "sheet.pdf"}));
    }

    // The fonts' maps are corrected in the reading of the PDF that puts the picture in: the
    // text reads back as typed (青, not the radical ⻘ Qt's map gives), beside the picture.
    void aPictureAndTheTextAsTypedGoTogether_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("encoding"); // as pdfimages names it
        QTest::newRow("a JPEG") << path("picture.jpg") << QString("jpeg");
        QTest::newRow("a PNG") << path("picture.png") << QString("image");
    }
    void aPictureAndTheTextAsTypedGoTogether()
    {
        QFETCH(QString, picture);
        QFETCH(QString, encoding);
        const QString out = path("typed.pdf");
        const Result r = run({"--pdf", out, "--artist", QStringLiteral("父と水"), "--title",
                              QStringLiteral("青い鳥"), "--picture", picture, m_list});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        const QString text = pdf::text(out);
        // Both spines; the picture takes the front card.
        QVERIFY2(text.count(QStringLiteral("父と水: 青い鳥")) == 2, qPrintable(text));
        // pdfimages -list: a header of two lines, then "page num type width height color comp
        // bpc enc ...".
        const QStringList images = pdf::run("pdfimages", {"-list", out}).split('\n').mid(2);
        QCOMPARE(images.filter(QRegularExpression("\\S")).size(), 1);
        QCOMPARE(images[0].simplified().split(' ').value(8), encoding);
        QVERIFY(frontInk(out) > 1000000);
    }

    // The print job is named after the cover, as the PDF's title is, so that the queue and what
    // it prints to tell it from any other.
    void aPrintJobCarriesTheCoversName()
    {
        QString queue;
        QUIREWELL_REQUIRE_TEST_PRINTER(queue);
        const QStringList before = printed::pdfs();
        const Result r = run({"--print", "--artist", "Band", "--title", "Album", m_list});
        QCOMPARE(r.exitCode, 0);
        const QStringList printed = printed::newPdfs(before, queue);
        QCOMPARE(printed.size(), 1);
        // cups-pdf names its file after the job, each character it does not keep made "_".
        QVERIFY2(printed[0].endsWith("-Band__Album.pdf"), qPrintable(printed[0]));
    }

    void severalRunsAtOnceEachWriteTheirOwn()
    {
        constexpr int Runs = 4;
        QTemporaryDir outputs;
        QStringList names;
        QList<QProcess *> running;
        for (int i = 0; i < Runs; ++i) {
            names << QString("run%1.pdf").arg(i);
            running << start({"--pdf", outputs.filePath(names.last()), "--title",
                              QString("Run %1").arg(i), m_list},
                             batch::environment());
        }
        for (int i = 0; i < Runs; ++i) {
            const Result r = finish(running[i]);
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(pdf::title(outputs.filePath(names[i])), QString(": Run %1").arg(i));
        }
        // Nothing left beside the outputs.
        QCOMPARE(QDir(outputs.path()).entryList(QDir::Files), names);
    }

    // The default printer's paper is asked on a thread of its own while the files are read.
    // Where the C library's messages are translated into Latin-1, a missing file's reason loads
    // an iconv module meanwhile, under the locale's lock: no run may hang on the two. A hang
    // came in about one run in five, so 100 runs, 20 at once, each given 20 s.
    void noRunHangsInALatin1Locale()
    {
        QTemporaryDir locales;
        const QString fault = compileLocale(locales.path(), "de_DE", "ISO-8859-1");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QProcessEnvironment env = batch::environment();
        env.insert("LOCPATH", locales.path());
        env.insert("LC_ALL", "de_DE.ISO-8859-1");
        env.remove("LANGUAGE");
        QTemporaryDir outputs;
        const QString missing = path("fehlt.txt");
        constexpr int Runs = 100;
        constexpr int AtOnce = 20;
        constexpr int Bound = 20000; // ms
        int hung = 0;
        QStringList faults;
        for (int first = 0; first < Runs; first += AtOnce) {
            QList<QProcess *> running;
            for (int i = first; i < first + AtOnce; ++i)
                running << start(
                    {"--pdf", outputs.filePath(QString("run%1.pdf").arg(i)), m_list, missing}, env);
            QDeadlineTimer deadline(Bound);
            for (QProcess *p : running) {
                if (p->waitForFinished(int(deadline.remainingTime()))) {
                    // The reason comes translated, through the module.
                    const QString err = QString::fromUtf8(p->readAllStandardError());
                    if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0 ||
                        !err.contains("Datei oder Verzeichnis nicht gefunden"))
                        faults << QString("exit %1: %2").arg(p->exitCode()).arg(err);
                } else {
                    ++hung;
                    p->kill();
                    p->waitForFinished();
                }
                delete p;
            }
        }
        QCOMPARE(hung, 0);
        QCOMPARE(faults.value(0), QString());
    }

    // A file named in Latin-1, as old disks hold them, is read from the command line whatever
    // the locale; the name shows its byte as U+FFFD.
    void namesThatAreNotUtf8AreRead_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("UTF-8") << "C.UTF-8";
        QTest::newRow("Latin-1") << "de_DE.ISO-8859-1";
    }
    void namesThatAreNotUtf8AreRead()
    {
        QFETCH(QString, locale);
        QTemporaryDir locales;
        const QString fault = compileLocale(locales.path(), "de_DE", "ISO-8859-1");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QProcessEnvironment env = batch::environment();
        env.insert("LOCPATH", locales.path());
        env.insert("LC_ALL", locale);
        ByteNamedFiles made;
        QVERIFY(made.write(QFile::encodeName(path("caf")) + "\xe9.txt", "Latin One\n"));
        const QString out = path("latin.pdf");
        QFile::remove(out);

        // QProcess would write the name as UTF-8; the shell gives the program its bytes.
        QProcess p;
        p.setProcessEnvironment(env);
        p.start("sh",
                {"-c", R"sh(exec "$0" --pdf "$1" "$(printf '%b' "$2")" "$(printf '%b' "$3")")sh",
                 QUIREWELL_BINARY, out, path("caf\\0351.txt"), path("gone\\0351.txt")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()).section(": ", 0, 1),
                 QString("quirewell: Cannot import \"%1\"").arg(path("gone\ufffd.txt")));
        QVERIFY2(pdf::text(out).contains("Latin One"), qPrintable(pdf::text(out)));
    }

    void helpListsEveryOption()
    {
        QProcess p;
        p.setProcessEnvironment(batch::environment());
        p.start(QStringLiteral(QUIREWELL_BINARY), {"--help"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *option :
             {"--artist <TEXT>", "--title <TEXT>", "--centered", "--font <FACE>", "--swap-spines",
              "--pdf <OUT.pdf>", "--print", "--picture <FILE>", "--no-picture", "--offset <DX,DY>",
              "--scale <SX,SY>", "--encoding <NAME>", "--test-page", "--help", "--version"})
            QVERIFY2(help.contains(option), option);
        // What the options do without --pdf or --print, and what the exit status says.
        for (const char *said : {"the options that describe the cover", "as unsaved changes",
                                 "--offset, --scale and --test-page serve --pdf and --print only",
                                 "exit status is 1 only when none of them could be read"})
            QVERIFY2(help.simplified().contains(said), said);
    }
};

QTEST_MAIN(BatchTest)
#include "tst_batch.moc"
