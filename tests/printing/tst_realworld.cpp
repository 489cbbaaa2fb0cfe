// Files nobody here wrote: cue sheets and audio files from the test data of rippers, cue
// parsers and tag libraries, kept beside the project (../shared/realworld, see its
// SOURCES.md). Every one goes through the batch run, which must read it or refuse it in one
// line; each cue sheet must give what a careful reader of it expects.

#include "GTestQString.h"
#include "import/ImportError.h"
#include "import/Importer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

namespace {

// The corpus folder is fixed when the tests are built, through a macro that must expand to a
// string literal. Every corpus path below starts from it.
const QString Corpus = QStringLiteral(QUIREWELL_REALWORLD_DIR);

// The check sits in the fixture so that it runs before each test here, including those that use
// only one or two sheets of the corpus.
class RealWorld : public ::testing::Test
{
protected:
    // A fatal failure or a skip raised in SetUp keeps the test body from running, so the tests can
    // take the folder for granted. GTEST_FAIL returns at once, so with CI set, even to an empty
    // value, a missing corpus is a failure and never reaches the skip.
    void SetUp() override
    {
        if (QFileInfo(Corpus).isDir())
            return;
        // A clone elsewhere has no corpus beside it; CI always has.
        if (qEnvironmentVariableIsSet("CI"))
            GTEST_FAIL() << "no corpus at " << Corpus.toStdString();
        GTEST_SKIP() << "no corpus at " << Corpus.toStdString();
    }

    // Lists one folder, not its subfolders, sorted by name so that runs and their logs come in the
    // same order. A missing folder gives an empty list rather than an error, so a caller that
    // loops over the result must check that it holds something.
    static QStringList files(const QString &folder)
    {
        QStringList paths;
        const QDir dir(Corpus + u'/' + folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            paths << dir.filePath(name);
        return paths;
    }
};

// What one run of the program left behind. The exit code means something only when `finished` is
// true, so tests look at that first.
struct BatchRun
{
    bool finished = false; // within the time allowed, not by a signal
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the real program on one source and waits for it to end. It reports failures through the
// result instead of asserting, so the caller can add the source's name and the error output to the
// message.
BatchRun runBatch(const QString &pdf, const QString &source)
{
    QProcess process;
    // As from a terminal with no display: the batch run needs none.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well, or a platform chosen for the test run itself would be
    // inherited and could hide a need for a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUIREWELL_BINARY), {QStringLiteral("--pdf"), pdf, source});
    BatchRun run;
    // False after 60 seconds without an end, and also when the program could not be started. The
    // second wait collects the killed process before its output is read and `process` is
    // destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    } else {
        // waitForFinished() is also true for a process that a signal ended, so the exit status has
        // to tell a crash from a normal end.
        run.finished = process.exitStatus() == QProcess::NormalExit;
    }
    // Read on every path, so that whatever a hung or crashed run wrote before it died still
    // reaches the failure message.
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Two outcomes pass: exit code 0 with a PDF, or exit code 1 with a single line of error. A hang, a
// crash or another exit code stops the whole test through ASSERT, while a wrong message is noted
// and the loop goes on to the next file.
TEST_F(RealWorld, everyFileIsReadOrRefusedInOneLine)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cover.pdf"));
    const QStringList sources = files(QStringLiteral("cue")) + files(QStringLiteral("audio"));
    // Without this floor an empty or half-copied corpus would pass, since the loop would have
    // little or nothing to check.
    ASSERT_GT(sources.size(), 200);
    QStringList read, refused;
    for (const QString &source : sources) {
        SCOPED_TRACE(source.toStdString());
        // All sources share one output path. If the last PDF stayed, the size check below would
        // pass for a run that wrote nothing.
        QFile::remove(pdf);
        const BatchRun run = runBatch(pdf, source);
        ASSERT_TRUE(run.finished) << "hung or crashed; stderr:\n" << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        if (run.exitCode == 0) {
            // What the import left out (a picture, a title's tail) is one notice line; after
            // it, a line for each part of the sheet set too small to read.
            static const QRegularExpression small(
                QStringLiteral("^quirewell: [A-Z][a-z ]+ at \\d+\\.\\d pt on paper, under the 6 pt "
                               "that reads with ease\\.$"));
            // Splitting text that ends in a newline leaves an empty last piece: "a\nb\n" gives
            // "a", "b" and "". Taking that piece off proves the last line was ended. Silent runs
            // pass too, since an empty text splits into one empty piece and no lines remain.
            QStringList lines = run.err.split(u'\n');
            EXPECT_EQ(lines.takeLast(), QString()) << run.err.toStdString();
            // Only the first line may be the import notice. A second one, or one after a size
            // line, stays in the list and fails the pattern.
            if (!lines.isEmpty() && lines.first().startsWith("quirewell: Imported "))
                lines.removeFirst();
            // The pattern is anchored at both ends, so a line passes only as a whole, for example
            // "quirewell: Track lines at 5.4 pt on paper, under the 6 pt that reads with ease."
            // Any other warning on a successful run is a failure.
            for (const QString &line : lines)
                EXPECT_TRUE(small.match(line).hasMatch()) << run.err.toStdString();
            // The size is 0 for a missing file as well as for an empty one, so this catches both.
            EXPECT_GT(QFileInfo(pdf).size(), 0);
            read << source;
            continue;
        }
        ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
        // One newline in all, and that one at the end, together mean exactly one complete line.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(u'\n'));
        // The path must come back exactly as it was passed, so the reader can tell which file was
        // refused.
        EXPECT_TRUE(run.err.startsWith("quirewell: Cannot import \"" + source + "\": "))
            << run.err.toStdString();
        // Keeps the reason alone: the text after the first `": `, which closes the quoted path. A
        // source cue/a.cue is logged as "cue/a.cue: " and its reason, without the corpus folder in
        // front.
        refused << QDir(Corpus).relativeFilePath(source) + QStringLiteral(": ") +
                       run.err.trimmed().section(QStringLiteral("\": "), 1);
    }
    // The counts and reasons are for whoever reads the log. No particular number of refusals is
    // required, so a file that moves from read to refused shows up only here.
    std::cout << "Real-world files: " << sources.size() << ", read " << read.size() << ", refused "
              << refused.size() << '\n';
    for (const QString &line : refused)
        std::cout << "  refused " << line.toStdString() << '\n';
}

// One row of the table: a sheet's file name in the cue folder and what its import must give.
struct SheetCase
{
    const char *file;
    QStringList tracks; // empty: the sheet is refused
    // Without a value, the import must leave the field unset; an empty string would not compare
    // equal.
    std::optional<QString> artist;
    std::optional<QString> title;
};

// Fills a run of identical titles. In the 99-track sheet, 6 named tracks, 91 repeats and 2 named
// ones make up the 99.
QStringList repeated(const QString &line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines;
}

// Both ends are included: numbered(4, 5) gives "Track 4" and "Track 5", so the numbers need not
// start at 1.
QStringList numbered(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("Track %1").arg(i);
    return lines;
}

// Decided from each sheet as a person reads it, not from what the import gives.
TEST_F(RealWorld, eachCueSheetGivesWhatItsReaderExpects)
{
    const QStringList loveless = {"Only Shallow", "Loomer"};
    // Shared by three sheets that differ in encoding or byte order mark, which must therefore all
    // import to the same text.
    const QStringList russian = {"Трек 01", "Трек 02", "Трек 03", "Трек 04"};
    const QStringList pixies = {"Bone Machine",      "Break My Body",   "Something Against You",
                                "Broken Face",       "Gigantic",        "River Euphrates",
                                "Where Is My Mind?", "Cactus",          "Tony's Theme",
                                "Oh My Golly!",      "Vamos",           "I'm Amazed",
                                "Brick is Red",      "Caribou",         "Vamos",
                                "Isla de Encanta",   "Ed is Dead",      "The Holyday Song",
                                "Nimrod's Son",      "I've Been Tired", "Levitate Me"};
    const QString pixiesTitle = "Surfer Rosa & Come on Pilgrim";
    const SheetCase cases[] = {
        // Control bytes, a misspelt TRASK and unclosed quotes: a damaged file.
        {"flacon-broken.cue", {}, std::nullopt, std::nullopt},
        {"flacon-dragonattack.cue",
         {"McAuley, Impellitteri, Kulick, Roth, Phillips, Schellen / I Want It All",
          "LaBrie, Friedman, Franklin, Appice / Sheer Heart Attack",
          "Adam, Petrucci, Sarzo, Aldridge / Another One Bites the Dust",
          "Sato, Kulick, Kulick, Sherwood, Phillips, Singer / Save Me",
          "Shortino, Kulick, Schellen, Laurent, Dio / We Will Rock You",
          "Shortino, Krieger, Kulick, Sherwood, Franklin, Appice, Laurent, Dio / We are the "
          "Champions",
          "Kilmister, Nugent, Kilmister, Kulick, Sarzo, Aldridge / Tie Your Mother Down",
          "Hughes, Lee, Kulick, Franklin, Appice / Get Down Make Love",
          "Boals, Malmsteen, Sarza, Aldridge / Keep Yourself Alive",
          "LaBrie, Bouillet, Bouillet, Kulick, Phillips, Schellen / One Vision",
          "Bush, Ian, Throne, Vera, Ian / It's Late"},
         "Various",
         "Dragon Attack - A Tribute to Queen"},
        // No titles at all; each track's own file names it.
        {"flacon-eac-noncompliant-untitled.cue",
         {"Rush - Signals - 01 - Subdivisions", "Rush - Signals - 02 - The Analog Kid",
          "Rush - Signals - 03 - Chemistry", "Rush - Signals - 04 - Digital Man",
          "Rush - Signals - 05 - The Weapon", "Rush - Signals - 06 - New World Man",
          "Rush - Signals - 07 - Losing It", "Rush - Signals - 08 - Countdown"},
         std::nullopt,
         std::nullopt},
        {"flacon-eac15-separate.cue",
         {"Completion", "Dark Heart 5", "Destroy", "Failures", "Information Space", "Input Error",
          "Leaving", "Little Miss Danger", "Meltdown", "Perfection", "Produkt"},
         "Haujobb",
         "Blendwerk"},
        {"flacon-first-index00.cue",
         {"Track 1.1", "Track 1.2", "Track 2.1", "Track 2.2"},
         "Artist",
         "Album"},
        {"flacon-issue75-audiobook.cue", {"01"}, "Michael Bond", "Paddington's Finest Hour"},
        {"flacon-japanese-bom.cue", {"決勝"}, "III", "リマスタートラック ロックマンゼロ・ミュトス"},
        {"flacon-meat-loaf-sides.cue",
         {"1.1 Bat Out Of Hell", "1.2 You Took The Words Right Out Of My Mouth (Hot Summer Night)",
          "1.3 Heaven Can Wait", "1.4 All Revved Up With No Place To Go",
          "2.1 Two Out Of Three Ain't Bad", "2.2 Paradise By The Dashboard Light",
          "2.3 For Crying Out Loud"},
         "Meat Loaf",
         "Bat Out Of Hell"},
        {"flacon-replaygain.cue",
         {"Funeral For A Friend /Love Lies Bleeding",
          "Candle In The Wind",
          "Bennie And The Jets",
          "Goodbye Yellow Brick Road",
          "This Song Has No Title",
          "Grey Seal",
          "Jamaica Jerk-Off",
          "I've Seen That Movie Too",
          "Sweet Painted Lady",
          "The Ballad Of Danny Bailey (1909-1934)",
          "Dirty Little Girl",
          "All The Girls Love Alice",
          "Your Sister Can't Twist (But She Can Rock 'n' Roll)",
          "Saturday Night's Alright For Fighting",
          "Roy Rogers",
          "Social Disease",
          "Harmony",
          "Whenever You're Ready (We'll Go Steady)",
          "Jack Rabbit",
          "Screw You (Young Man's Blues)",
          "Candle In The Wind (Acoustic)"},
         "Elton John",
         "Goodbye Yellow Brick Road (Deluxe Edition)"},
        {"flacon-ru-cp1251.cue", russian, "Супер группа", "Альбом"},
        {"flacon-ru-utf8-bom.cue", russian, "Супер группа", "Альбом"},
        {"flacon-ru-utf8.cue", russian, "Супер группа", "Альбом"},
        {"flacon-skeleton-tree-bom.cue",
         {"Jesus Alone", "Rings Of Saturn", "Girl In Amber", "Magneto", "Anthrocene", "I Need You",
          "Distant Sky", "Skeleton Tree"},
         "Nick Cave & The Bad Seeds",
         "Skeleton Tree"},
        {"flacon-street-legal.cue",
         {"Changing of the Guards", "New Pony", "No Time to Think", "Baby, Stop Crying",
          "Is Your Love in Vain?", "Señor (Tales of Yankee Power)", "True Love Tends to Forget",
          "We Better Talk This Over", "Where Are You Tonight? (Journey Through Dark Heat)"},
         "Bob Dylan",
         "Street Legal"},
        // One data track in a mode that does not exist, named by its own file as the data
        // track of isofs-m1 is.
        {"libcdio-bad-mode1.cue", {"cdda"}, std::nullopt, std::nullopt},
        {"libcdio-cdda-4-5.cue", numbered(4, 5), std::nullopt, std::nullopt},
        {"libcdio-cdda.cue", {"Soft"}, "Richard Stallman", "Join us now we have the software"},
        {"libcdio-isofs-m1.cue", {"ISOFS-M1"}, std::nullopt, std::nullopt},
        {"libcdio-vcd-demo.cue", numbered(1, 3), std::nullopt, std::nullopt},
        {"libcue-99-tracks.cue",
         QStringList{"Pinion", "Wish", "Last", "Help Me I Am in Hell", "Happiness in Slavery",
                     "Gave Up"} +
             repeated("untitled", 91) + QStringList{"Physical (You're So)", "Suck"},
         "Nine Inch Nails", "Broken"},
        {"libcue-issue10.cue",
         {"Les 40 braves", "Nebranzoula (Le petit oranger)", "La danse du feu", "Les kolokotronei",
          "Le fleuve", "Racines", "Lamento", "Menousis"},
         "Vangelis & Irene Papas",
         "Odes"},
        {"rcue-case-sensitivity.cue", loveless, "My Bloody Valentine", "Loveless"},
        {"rcue-good.cue", loveless, "My Bloody Valentine", "Loveless"},
        // An INDEX before any TRACK: the one track the sheet names.
        {"rcue-orphan-index.cue", {"Loomer"}, "My Bloody Valentine", "Loveless"},
        {"rcue-unicode.cue",
         {"雲がくれにし夜半の月かな"},
         "ShibayanRecords",
         "マジコカタストロフィ"},
        {"rcue-unknown-field.cue", loveless, "My Bloody Valentine", "Loveless"},
        {"whipper-bloc.cue", numbered(1, 13), std::nullopt, std::nullopt},
        {"whipper-breeders.cue",
         {"OVERGLAZED", "BANG ON", "NIGHT OF JOY", "WE'RE GONNA RISE", "GERMAN STUDIES", "SPARK",
          "INSTANBUL", "WALK IT OFF", "REGLAME ESTA NOCHE", "HERE NO MORE", "NO WAY",
          "IT'S THE LOVE", "MOUNTAIN BATTLES"},
         "THE BREEDERS",
         "MOUNTAIN BATTLES"},
        // The data track after the twelve songs is listed as any data track is.
        {"whipper-kanye.cue",
         {"Say You Will", "Welcome To Heartbreak (Feat. Kid Cudi)", "Heartless",
          "Amazing (Feat. Young Jeezy)", "Love Lockdown", "Paranoid (Feat. Mr. Hudson)", "RoboCop",
          "Street Lights", "Bad News", "See You In My Nightmares (Feat. Lil Wayne)",
          "Coldest Winter", "Pinocchio Story (Freestyle Live From Singapore)", "Data Track"},
         "Kanye West",
         "808s & Heartbreak"},
        {"whipper-kings-separate.cue",
         {"Closer", "Crawl", "Sex On Fire", "Use Somebody", "Manhattan", "Revelry", "17", "Notion",
          "I Want You", "Be Somebody", "Cold Desert"},
         "Kings of Leon",
         "Only By the Night"},
        {"whipper-surferrosa-eac-corrected.cue", pixies, "Pixies", pixiesTitle},
        {"whipper-surferrosa-eac-noncompliant.cue", pixies, "Pixies", pixiesTitle},
        {"whipper-surferrosa-eac-single.cue", pixies, "Pixies", pixiesTitle},
    };

    // Checks the table against the folder, so a sheet added to the corpus fails the test until
    // someone has written down what it should give.
    QStringList withoutRow;
    for (const QString &sheet : files(QStringLiteral("cue")))
        if (std::none_of(std::begin(cases), std::end(cases), [&](const SheetCase &c) {
                return QFileInfo(sheet).fileName() == QLatin1String(c.file);
            }))
            withoutRow << sheet;
    EXPECT_EQ(withoutRow, QStringList()) << "sheets the table does not cover";

    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = Corpus + QStringLiteral("/cue/") + QLatin1String(c.file);
        // For a refused sheet only the ImportError counts; the row's artist and title are not
        // compared.
        if (c.tracks.isEmpty()) {
            EXPECT_THROW(importPaths({path}), ImportError);
            continue;
        }
        // Caught here so that an unexpected refusal is reported with its message and the remaining
        // rows still run.
        try {
            const CoverDraft draft = importPaths({path});
            EXPECT_EQ(draft.tracks, c.tracks);
            EXPECT_EQ(draft.artist, c.artist);
            EXPECT_EQ(draft.title, c.title);
            EXPECT_FALSE(draft.cut);
        } catch (const ImportError &error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    }
}

// Japanese sheets, the corpus's and one in Shift-JIS of our own, read back from the PDF as
// they say: track lines, spines and front card, not the CJK radicals that look the same.
TEST_F(RealWorld, japaneseSheetsReadBackFromThePdfAsTheySay)
{
    QTemporaryDir dir;
    const QString sjis = dir.filePath(QStringLiteral("sjis.cue"));
    {
        // The inner block closes the file, which writes out buffered bytes before the program
        // opens it.
        QFile file(sjis);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 青い月 and 父と水・鳥 in Shift-JIS.
        file.write("PERFORMER \"\x90\xC2\x82\xA2\x8C\x8E\"\nTITLE \"\x95\x83\x82\xC6\x90\x85"
                   "\x81\x45\x92\xB9\"\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE "
                   "\"\x90\xBC\x82\xCC\x92\xB7\x82\xA2\x8C\x8E\"\n    INDEX 01 00:00:00\n");
    }
    struct Sheet
    {
        QString path;
        QString track, artist, title;
    };
    const Sheet sheets[] = {
        {Corpus + QStringLiteral("/cue/flacon-japanese-bom.cue"), QStringLiteral("決勝"),
         QStringLiteral("III"), QStringLiteral("リマスタートラック ロックマンゼロ・ミュトス")},
        {Corpus + QStringLiteral("/cue/rcue-unicode.cue"),
         QStringLiteral("雲がくれにし夜半の月かな"), QStringLiteral("ShibayanRecords"),
         QStringLiteral("マジコカタストロフィ")},
        {sjis, QStringLiteral("西の長い月"), QStringLiteral("青い月"),
         QStringLiteral("父と水・鳥")},
    };
    // Each sheet goes through the real program and then pdftotext, so what is compared is the text
    // a reader could copy out of the PDF. Look-alike radicals have other code points and would not
    // compare equal.
    for (const Sheet &sheet : sheets) {
        SCOPED_TRACE(sheet.path.toStdString());
        const QString pdf = dir.filePath(QStringLiteral("cover.pdf"));
        QProcess process;
        // The encoding is named for each sheet, so this test does not depend on its being
        // detected.
        process.start(QStringLiteral(QUIREWELL_BINARY),
                      {QStringLiteral("--pdf"), pdf, QStringLiteral("--encoding"),
                       sheet.path == sjis ? QStringLiteral("Shift_JIS") : QStringLiteral("UTF-8"),
                       sheet.path});
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QProcess text;
        // The final "-" sends the text to standard output. If pdftotext cannot be started, the
        // wait returns false and the test fails rather than skips.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
        const QString spine = sheet.artist + QStringLiteral(": ") + sheet.title;
        EXPECT_TRUE(lines.contains(QStringLiteral("1. ") + sheet.track))
            << lines.join(u'\n').toStdString();
        // The list compares whole lines, so only a line that is exactly "artist: title" counts,
        // once for each of the two spines.
        EXPECT_EQ(lines.count(spine), 2) << lines.join(u'\n').toStdString();
        // On the front card the artist, with a colon, and the title stand on separate lines. The
        // joined spine lines cannot satisfy this check.
        EXPECT_TRUE(lines.contains(sheet.artist + u':') && lines.contains(sheet.title))
            << lines.join(u'\n').toStdString();
    }
}

// A sheet of the corpus, read where it lies through a link beside an audio file made for it:
// the track before the last runs to the last one's INDEX 01 (04:17:52, 19,327 frames), the last
// one to the end of the file.
TEST_F(RealWorld, aCueSheetBesideItsAudioFileGivesTheLastLength)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("good.cue"));
    // The link makes the sheet appear in the temporary folder, where the audio file can be put
    // next to it without writing to the corpus.
    ASSERT_TRUE(QFile::link(Corpus + QStringLiteral("/cue/rcue-good.cue"), sheet));
    const QString wav = dir.filePath(QStringLiteral("My Bloody Valentine - Loveless.wav"));
    QProcess sox;
    // Silence from sox's null input, cut at 633 seconds. At 8000 samples a second, mono and 16
    // bits, that is about 10 MB.
    sox.start("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", wav, "trim", "0", "633"});
    ASSERT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0)
        << sox.readAllStandardError().toStdString();

    const CoverDraft draft = importPaths({sheet});
    EXPECT_EQ(draft.tracks, (QStringList{"Only Shallow", "Loomer"}));
    // Lengths are in milliseconds. A cue sheet counts 75 frames a second, so 19,327 frames are
    // 257,693.3 ms, cut to 257,693. The last track gets the remainder of the file, 375,307 ms.
    EXPECT_EQ(draft.lengths, (QList<std::optional<int>>{257'693, 633'000 - 257'693}));

    // Without the file the last length is not known.
    QFile::remove(wav);
    // The first length stays, because it comes from the sheet's own INDEX times; only the last one
    // needs the audio file.
    EXPECT_EQ(importPaths({sheet}).lengths, (QList<std::optional<int>>{257'693, std::nullopt}));
}

} // namespace
