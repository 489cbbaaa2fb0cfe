// Track lengths and the discs of a set, below the windows: how sources give them, how an
// import puts them on the cover's lines, and how the lines' edits keep them beside their lines.

#include "AudioSuite.h"
#include "base/TrackTime.h"
#include "cover/CoverTexts.h"
#include "cover/Gathering.h"
#include "cover/TrackLines.h"
#include "import/CueSheet.h"
#include "import/ImportNotice.h"
#include "import/Importer.h"
#include "import/TextList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Follows a track's length from where it is first read, in a text list, a cue sheet or an audio
// file, into a CoverDraft, through appendDraft onto a Cover's lines, and on through the edits of
// those lines. Most tests walk a table of cases in one loop, with SCOPED_TRACE naming the case
// that fails. The time, text list and cue sheet parsers are called on strings alone, while the
// Sources fixture writes real files and goes through importPaths. Lengths are in milliseconds, and
// nullopt stands for an unknown length, which is not the same as 0.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Lengths = QList<std::optional<int>>;
using Tags = QMap<QString, QString>;

// Both units are ints, so a product overflows past 35,791 minutes. The sum of a long list below,
// 990,000 minutes, therefore starts from a qint64.
constexpr int Second = 1000;
constexpr int Minute = 60 * Second;

TEST(TrackTime, writtenInWholeSecondsAndReadBack)
{
    // Times round to the nearest second, halves upwards, before they are split into fields.
    // 59:59.500 becomes 3600 s and so reads 1:00:00, where rounding the seconds field by itself
    // would give 59:60.
    const std::pair<qint64, const char *> written[] = {
        {0, "0:00"},
        {499, "0:00"},
        {500, "0:01"},
        {3 * Minute + 44'600, "3:45"},
        {59 * Minute + 59'499, "59:59"},
        {59 * Minute + 59'500, "1:00:00"},
        {62 * Minute + 3 * Second, "1:02:03"},
        {qint64(10000) * 99 * Minute, "16500:00:00"}, // the sum of a long list
    };
    for (const auto &[ms, text] : written)
        EXPECT_EQ(TrackTime::text(ms), QString(text)) << ms;

    // Seconds need two digits and must be below 60. Minutes may run to three digits when they
    // lead, as in 123:00, but must stay below 60 after hours. 99:59:59 is 359,999,000 ms, which
    // puts MaxMs 999 ms above it, at the last millisecond before 100 hours.
    const std::pair<const char *, std::optional<int>> read[] = {
        {"3:45", 3 * Minute + 45 * Second},
        {"03:45", 3 * Minute + 45 * Second},
        {"0:07", 7 * Second},
        {"123:00", 123 * Minute},
        {"1:02:03", 62 * Minute + 3 * Second},
        {"99:59:59", TrackTime::MaxMs - 999},
        {"3:60", std::nullopt},
        {"3:5", std::nullopt},
        {"1:60:00", std::nullopt},
        {"1234:00", std::nullopt},
        {"1:02:03:04", std::nullopt},
        {"", std::nullopt},
        {" 3:45", std::nullopt},
        {"a:bc", std::nullopt},
    };
    for (const auto &[text, ms] : read)
        EXPECT_EQ(TrackTime::parse(QString(text)), ms) << text;
}

// One line of a list and what the parser must make of it. Where length is empty, a time in the
// line has stayed part of the title.
struct ListLine
{
    const char *line;
    const char *title;
    std::optional<int> length;
};

// Each way a list sets a time off, and the lines whose times are titles.
TEST(TextListLengths, aTimeSetOffAtTheEndIsTheLength)
{
    const int song = 3 * Minute + 45 * Second;
    // A tab, two or more spaces, or a matching pair of brackets sets a time off. In the numbered
    // line with a tab before 4:44, the tab belongs to the number: taking it for the gap before a
    // length would leave no title. Where two times stand in one line, the last is the length and
    // the first the title.
    const ListLine cases[] = {
        {"Song\t3:45", "Song", song},
        {"Song \t 3:45 ", "Song", song},
        {"Song  3:45", "Song", song},
        {"Song     03:45", "Song", song},
        {"Song (3:45)", "Song", song},
        {"Song(3:45)", "Song", song},
        {"Song [3:45]", "Song", song},
        {"Long Song  1:02:03", "Long Song", 62 * Minute + 3 * Second},
        {"Suite (Parts 1-3) [1:02:03]", "Suite (Parts 1-3)", 62 * Minute + 3 * Second},
        {"01. Song\t3:45", "Song", song},
        {"Track 2: Song  3:45", "Song", song},
        // Not a length: one space, a bracket that does not close, a time that is not one.
        {"John 3:16", "John 3:16", std::nullopt},
        {"Song (3:45]", "Song (3:45]", std::nullopt},
        {"Song  3:75", "Song  3:75", std::nullopt},
        {"Song (live)", "Song (live)", std::nullopt},
        // A title that is itself a time stays a title, alone or numbered.
        {"4:44", "4:44", std::nullopt},
        {"  4:44  ", "4:44", std::nullopt},
        {"(4:44)", "(4:44)", std::nullopt},
        {"1. 4:44", "4:44", std::nullopt},
        {"1.\t4:44", "4:44", std::nullopt},
        {"12:30 Song", "12:30 Song", std::nullopt},
        {"4:44\t3:12", "4:44", 3 * Minute + 12 * Second},
        // Numbers are still taken off as before.
        {"Track 1:", "Track 1:", std::nullopt},
        {"3: Song", "Song", std::nullopt},
        {"1 : Song", "Song", std::nullopt},
    };
    // All cases go through the parser as one list, so a line that was dropped or split would show
    // as a wrong count as well.
    QString list;
    for (const ListLine &c : cases)
        list += QString::fromUtf8(c.line) + u'\n';
    const CoverDraft draft = parseTextList(list);
    // The loop below pairs tracks with cases by index, so a differing count has to end the test
    // here.
    ASSERT_EQ(draft.tracks.size(), std::size(cases));
    for (qsizetype i = 0; i < draft.tracks.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(draft.tracks[i], QString::fromUtf8(cases[i].title));
        // value() gives nullopt past the end of the list, so lengths may be shorter than tracks
        // when the last lines have none.
        EXPECT_EQ(draft.lengths.value(i), cases[i].length);
    }
}

// A cue sheet as text, with the lengths of the audio files it may ask for. A name absent from
// files plays the part of a file that is not there. The expected lengths hold one entry for each
// track, unknown ones included, as the two lists are compared whole.
struct SheetCase
{
    const char *name;
    QByteArray sheet;
    QMap<QString, qint64> files; // the audio files there are, by the name the sheet gives
    Lengths lengths;
};

// Writes one track's entry without a FILE line, which the caller puts in front. Times are minutes,
// seconds and frames. The pre-gap is the last argument because it is optional, yet its INDEX 00
// line comes before INDEX 01 in the text, as cue sheets order them.
QByteArray track(int number, const char *index01, const char *index00 = nullptr)
{
    QByteArray text = QStringLiteral("  TRACK %1 AUDIO\n").arg(number, 2, 10, QChar('0')).toUtf8();
    if (index00)
        text += QByteArray("    INDEX 00 ") + index00 + "\n";
    return text + "    INDEX 01 " + index01 + "\n";
}

TEST(CueSheetLengths, fromOneIndexToTheNextAndToTheEndOfTheFile)
{
    const QByteArray one = "FILE \"disc.wav\" WAVE\n";
    // A track runs from its own INDEX 01 to the next one in the same file, or to the file's end.
    // For side a that is 4:38 - 0:03 = 4:35, then 10:00 - 4:38 = 5:22. With frames, 00:01:37 is
    // 1493.3 ms and 00:01:38 is 1506.7 ms, 13 ms apart; rounding each start first would give 14.
    // In the file per track case, track 3 has its INDEX 00 in 02.wav but its INDEX 01 in 03.wav,
    // so track 2 keeps all 2:07 of its file.
    const SheetCase cases[] = {
        {"one file, its length known",
         one + track(1, "00:00:00") + track(2, "03:00:00") + track(3, "05:30:00"),
         {{"disc.wav", 9 * Minute}},
         {3 * Minute, 2 * Minute + 30 * Second, 3 * Minute + 30 * Second}},
        {"one file that is not there: the last length unknown",
         one + track(1, "00:00:00") + track(2, "03:00:00"),
         {},
         {3 * Minute, std::nullopt}},
        {"frames are 1/75 s",
         one + track(1, "00:00:00") + track(2, "00:01:37") + track(3, "00:01:38"),
         {},
         {1493, 13, std::nullopt}},
        {"a pre-gap belongs to the track before it",
         one + track(1, "00:00:00") + track(2, "03:02:00", "03:00:00"),
         {{"disc.wav", 6 * Minute}},
         {3 * Minute + 2 * Second, 2 * Minute + 58 * Second}},
        {"a hidden track before track 1 is no part of it",
         one + track(1, "00:30:00", "00:00:00") + track(2, "04:00:00"),
         {},
         {3 * Minute + 30 * Second, std::nullopt}},
        {"a file ending shorter than its track started",
         one + track(1, "00:00:00") + track(2, "03:00:00"),
         {{"disc.wav", 2 * Minute}},
         {3 * Minute, std::nullopt}},
        {"two files of two tracks, each track ending its file by the file's length",
         "FILE \"side a.flac\" WAVE\n" + track(1, "00:03:00") + track(2, "04:38:00") +
             "FILE \"side b.flac\" WAVE\n" + track(3, "00:10:00") + track(4, "05:24:00"),
         {{"side a.flac", 10 * Minute}, {"side b.flac", 9 * Minute}},
         {4 * Minute + 35 * Second, 5 * Minute + 22 * Second, 5 * Minute + 14 * Second,
          3 * Minute + 36 * Second}},
        {"a file per track, the next pre-gap at the end of the file before",
         "FILE \"01.wav\" WAVE\n" + track(1, "00:00:00") + "FILE \"02.wav\" WAVE\n" +
             "  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n  TRACK 03 AUDIO\n    INDEX 00 02:05:00\n" +
             "FILE \"03.wav\" WAVE\n    INDEX 01 00:00:00\n",
         {{"01.wav", 4 * Minute}, {"02.wav", 2 * Minute + 7 * Second}, {"03.wav", 90 * Second}},
         {4 * Minute, 2 * Minute + 7 * Second, 90 * Second}},
        {"a file per track, one of them missing",
         "FILE \"01.wav\" WAVE\n" + track(1, "00:00:00") + "FILE \"02.wav\" WAVE\n" +
             track(2, "00:00:00"),
         {{"02.wav", 3 * Minute}},
         {std::nullopt, 3 * Minute}},
    };
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Records each name the parser asks for, in order and with repeats, so that the check at
        // the end of the loop can tell a second request for the same file.
        QStringList asked;
        // The parser learns the length of an audio file only through this callback, so these cases
        // need no files on disk.
        const std::optional<CoverDraft> draft =
            parseCueSheet(QString::fromUtf8(c.sheet), [&](const QString &name) {
                asked << name;
                // contains() has to be asked first: value() alone gives 0 for an absent name,
                // which would read as a file of no length instead of an unknown one.
                return c.files.contains(name) ? std::optional(c.files.value(name)) : std::nullopt;
            });
        ASSERT_TRUE(draft);
        EXPECT_EQ(draft->lengths, c.lengths);
        // Each file at most once, and only for a track that ends it.
        EXPECT_EQ(asked.size(), QSet<QString>(asked.begin(), asked.end()).size());
    }
}

// Writes sources to disk and imports them. GoogleTest builds a new fixture for each test, so every
// test starts with an empty folder; cases within one test share it and need file names or
// subfolders of their own.
class Sources : public AudioSuite<>
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Makes the parent folders, then replaces whatever the file held, so a test can write the same
    // name again with other text. The file is closed when the function returns, so a caller can
    // import it at once.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        // The ASSERT macros return without a value, so a helper that returns something has to use
        // EXPECT and carry on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The format follows from the suffix of the name, so "set/b.mp3" gives an MP3 file in the
    // folder set. Without tags, an import has only the file name to take a title from.
    QString audio(const QString &name, const Tags &tags = {}) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        EXPECT_TRUE(s_audio->copy(QFileInfo(name).suffix(), path(name), tags))
            << name.toStdString();
        return path(name);
    }
    // Like audio(), but with a chosen playing time in seconds and no choice of tags.
    QString lasting(const QString &name, double seconds) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        EXPECT_TRUE(s_audio->makeLasting(QFileInfo(name).suffix(), seconds, path(name)))
            << s_audio->error().toStdString();
        return path(name);
    }
    // What importing the paths into an empty cover makes of its lines.
    static Cover imported(const QStringList &paths)
    {
        Cover cover;
        // Headings and track numbers appear only in this step: the draft holds bare titles, with
        // lengths and discs in lists beside them.
        appendDraft(cover, importPaths(paths));
        return cover;
    }

    // Removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// TagLib's length of each format the tests can make, within what the encoders add.
TEST_F(Sources, audioFilesGiveTheirLengths)
{
    for (const QString &format : AudioFixtures::formats()) {
        SCOPED_TRACE(format.toStdString());
        const CoverDraft draft = importPaths(
            {lasting(format + "/a." + format, 3.2), lasting(format + "/b." + format, 65.2)});
        // The two lengths are read by index next, so a wrong count must stop the test. Each then
        // has 250 ms of room: the 3.2 s file passes from 2950 to 3450 ms.
        ASSERT_EQ(draft.lengths.size(), 2);
        for (const auto &[length, expected] :
             {std::pair(draft.lengths[0], 3200), std::pair(draft.lengths[1], 65200)}) {
            ASSERT_TRUE(length);
            EXPECT_NEAR(*length, expected, 250);
        }
    }
}

// The audio file a sheet names, found from the sheet's folder, gives the last track's length;
// what is not a regular file gives none and does not stop the import.
TEST_F(Sources, aCueSheetsLastTrackRunsToTheEndOfItsAudioFile)
{
    // A template: %1 stands for the audio file's name. Track 2 starts at 0:02, so in a file of
    // 10.2 s it lasts about 8200 ms.
    const QByteArray sheet = "FILE \"%1\" WAVE\n" + track(1, "00:00:00") + track(2, "00:02:00");
    lasting("sheet/audio/disc.flac", 10.2);
    // Each call writes disc.cue again with another name in it and imports it. value(1) is the
    // second and last track, and is nullopt as well if the import gives fewer lengths.
    const auto lastLength = [&](const QByteArray &name) {
        return importPaths({write("sheet/disc.cue", QByteArray(sheet).replace("%1", name))})
            .lengths.value(1);
    };
    ASSERT_TRUE(lastLength("audio/disc.flac"));
    EXPECT_NEAR(*lastLength("audio/disc.flac"), 8200, 100);
    // A backslash, the folder separator of sheets made on Windows, must lead to the same file as a
    // slash.
    EXPECT_TRUE(lastLength("audio\\disc.flac"));
    EXPECT_FALSE(lastLength("audio/missing.flac"));
    EXPECT_FALSE(lastLength("audio"));
    // Opening a named pipe to read waits until something opens it to write, and nothing here does.
    // The import must therefore see that it is no regular file before opening it, or this test
    // would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("sheet/pipe.wav")).constData(), 0600), 0);
    EXPECT_FALSE(lastLength("pipe.wav"));
}

// A track that starts after the end of the audio file it is in has no length, and with it the
// list no Total: the import's notice names the track, its sheet, and both times.
TEST_F(Sources, aCueTrackStartingAfterItsAudioEndsIsNamed)
{
    lasting("short/side a.wav", 3.2);
    lasting("short/side b.flac", 10.2);
    // The tracks are numbered from 5 so that a track's number in the sheet differs from its place
    // in the draft; the notice must use the sheet's number.
    const QString sheet =
        write("short/disc.cue", "FILE \"side a.wav\" WAVE\n" + track(5, "00:00:00") +
                                    track(6, "00:04:00") + "FILE \"side b.flac\" WAVE\n" +
                                    track(7, "00:00:00") + track(8, "00:12:00"));
    // The text list adds one track in front. Track 6 of the sheet is then entry 2 of the draft and
    // track 8 is entry 4, the two checked below.
    const CoverDraft draft = importPaths({write("short/first.txt", "Before\n"), sheet});
    ASSERT_EQ(draft.lengths.size(), 5);
    EXPECT_FALSE(draft.lengths[2]);
    EXPECT_FALSE(draft.lengths[4]);
    // Times in the notice are shown in whole seconds: side a lasts 3.2 s and reads 0:03, and track
    // 6 starts at 0:04.
    EXPECT_EQ(leftOutNotice(draft),
              "Imported 5 tracks; track 6 of \u201cdisc.cue\u201d starts at 0:04, after "
              "\u201cside a.wav\u201d ends at 0:03, so it has no length; track 8 of "
              "\u201cdisc.cue\u201d starts at 0:12, after \u201cside b.flac\u201d ends at 0:10, "
              "so it has no length.");
    // Audio that lasts to where the track starts is long enough.
    const QString fits = write("fits/disc.cue", "FILE \"side.flac\" WAVE\n" + track(1, "00:00:00") +
                                                    track(2, "00:10:00"));
    // Writing the sheet has already made the folder, which QFile::copy does not do. The copied
    // audio lasts about 10.2 s, so a track starting at 0:10 still lies inside it.
    QFile::copy(path("short/side b.flac"), path("fits/side.flac"));
    EXPECT_EQ(leftOutNotice(importPaths({fits})), QString());
}

// A set of sources and the lines they must give. The sources are a function so that their files
// are made only when the case runs, under its trace, and the function returns the paths in the
// order they are given to the import.
struct DiscCase
{
    const char *name;
    std::function<QStringList()> sources;
    QStringList lines;
};

// Makes a sheet with one track for each title, with rem placed before the FILE line, where it
// speaks for the whole disc. Track n starts at minute n, written as a 0 and one digit, so it
// serves up to nine titles. Its audio file is never made.
QByteArray cueSheet(const QStringList &titles, const QByteArray &rem = {})
{
    QByteArray sheet = rem + "FILE \"none.wav\" WAVE\n";
    for (qsizetype i = 0; i < titles.size(); ++i)
        sheet += QStringLiteral("  TRACK %1 AUDIO\n    TITLE \"%2\"\n    INDEX 01 0%1:00:00\n")
                     .arg(i + 1)
                     .arg(titles[i])
                     .toUtf8();
    return sheet;
}

// Disc numbers from tags, sheets and sources given together: a heading before each disc and
// each disc's tracks numbered from 1; one disc has no heading.
TEST_F(Sources, theDiscsOfASetEachUnderAHeading)
{
    // Writes a file whose title and place in the set come from its tags. The disc number comes
    // before the track number in the arguments, and a subtitle is written only when one is given.
    const auto tagged = [&](const QString &name, const QString &title, int disc, int number,
                            const QString &subtitle = {}) {
        Tags tags{{"TITLE", title},
                  {"DISCNUMBER", QString::number(disc)},
                  {"TRACKNUMBER", QString::number(number)}};
        if (!subtitle.isEmpty())
            tags.insert("DISCSUBTITLE", subtitle);
        return audio(name, tags);
    };
    // In the first case the file names run against the tags: a.flac is on disc 2 and c.ogg opens
    // disc 1, so sorting by name would fail. Cue sheets, unlike the files of a folder, keep the
    // order they are given in, even with disc 2 first. Numbers that repeat or fall outside 1 to 99
    // give way to counting the sheets. A sheet alone gets no heading, though it calls itself disc
    // 2.
    const DiscCase cases[] = {
        {"a folder of two discs by their tags, the second's subtitle too",
         [&] {
             tagged("set/a.flac", "Two One", 2, 1, "Live");
             tagged("set/b.mp3", "One Two", 1, 2);
             tagged("set/c.ogg", "One One", 1, 1);
             return QStringList{path("set")};
         },
         {"Disc 1", "1. One One", "2. One Two", "Disc 2: Live", "1. Two One"}},
        {"a folder of one disc",
         [&] {
             tagged("one/a.flac", "A", 1, 1);
             tagged("one/b.flac", "B", 1, 2);
             return QStringList{path("one")};
         },
         {"1. A", "2. B"}},
        {"two folders without disc tags",
         [&] {
             audio("cd1/01 First.flac");
             audio("cd1/02 Second.flac");
             audio("cd2/01 Third.flac");
             return QStringList{path("cd1"), path("cd2")};
         },
         {"Disc 1", "1. 01 First", "2. 02 Second", "Disc 2", "1. 01 Third"}},
        {"two cue sheets",
         [&] {
             return QStringList{write("a.cue", cueSheet({"A1", "A2"})),
                                write("b.cue", cueSheet({"B1"}))};
         },
         {"Disc 1", "1. A1", "2. A2", "Disc 2", "1. B1"}},
        {"two cue sheets naming their discs, the second first",
         [&] {
             return QStringList{write("d2.cue", cueSheet({"Late"}, "REM DISCNUMBER 2\n")),
                                write("d1.cue", cueSheet({"Early"}, "REM DISCNUMBER 1\n"))};
         },
         {"Disc 2", "1. Late", "Disc 1", "1. Early"}},
        {"two cue sheets naming the same disc",
         [&] {
             return QStringList{write("s1.cue", cueSheet({"A"}, "REM DISCNUMBER 1\n")),
                                write("s2.cue", cueSheet({"B"}, "REM DISCNUMBER 1\n"))};
         },
         {"Disc 1", "1. A", "Disc 2", "1. B"}},
        {"two cue sheets whose disc numbers are none: numbered as given",
         [&] {
             return QStringList{write("n1.cue", cueSheet({"A"}, "REM DISCNUMBER 100\n")),
                                write("n2.cue", cueSheet({"B"}, "REM DISCNUMBER 0\n"))};
         },
         {"Disc 1", "1. A", "Disc 2", "1. B"}},
        {"one cue sheet of a set",
         [&] {
             return QStringList{
                 write("alone.cue", cueSheet({"A", "B"}, "REM DISCNUMBER 2\nREM TOTALDISCS 2\n"))};
         },
         {"1. A", "2. B"}},
        {"a folder of two discs and a text list, which goes on with the last disc",
         [&] {
             tagged("mixed/a.flac", "One", 1, 1);
             tagged("mixed/b.flac", "Two", 2, 1);
             return QStringList{path("mixed"), write("more.txt", "Extra\n")};
         },
         {"Disc 1", "1. One", "Disc 2", "1. Two", "2. Extra"}},
    };
    for (const DiscCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Cover cover = imported(c.sources());
        EXPECT_EQ(cover.lines, c.lines);
        // The table marks a heading by the lack of ". ", so a heading in the cases above must not
        // contain those two characters, and each track must have its number.
        for (qsizetype i = 0; i < cover.lines.size(); ++i)
            EXPECT_EQ(isHeading(cover, i), !c.lines[i].contains(". ")) << i;
    }
}

// The files here are data instead of a function, since the test needs their paths one by one to
// give them in every order.
struct OrderCase
{
    const char *name;
    QList<std::pair<QString, Tags>> files; // each given as a file of its own
    QStringList lines;
};

// Audio files given together have no order of their own, so every order of the same files
// makes the same lines; a track without a usable disc number (1 to 99) stands under no
// heading, before the discs, and 0, 90000 or text is no disc number at all.
TEST_F(Sources, theDiscsOfAudioFilesAreTheSameInEveryOrder)
{
    // Numbers are passed as text so that a case can hold "1/2", "two" or 90000. An empty one
    // leaves the tag out, which differs from a tag that cannot be used.
    const auto track = [](const QString &title, const QString &disc, const QString &number,
                          const QString &subtitle = {}) {
        Tags tags{{"TITLE", title}};
        if (!disc.isEmpty())
            tags.insert("DISCNUMBER", disc);
        if (!number.isEmpty())
            tags.insert("TRACKNUMBER", number);
        if (!subtitle.isEmpty())
            tags.insert("DISCSUBTITLE", subtitle);
        return tags;
    };
    // Track tags set the order but are not copied into the lines: Zero, Big and Word carry 2, 3
    // and 4 and become 1, 2 and 3. With a single disc, a track without a disc number is sorted in
    // among the rest, so Two, tagged 2, lands between One and Three.
    const OrderCase cases[] = {
        {"two discs and a track of none, all named alike in their folders",
         {{"cd1/01.flac", track("One", "1/2", "1")},
          {"cd2/01.flac", track("Live One", "2/2", "1", "Live at the Hall")},
          {"cd2/02.flac", track("Live Two", "2/2", "2", "Live at the Hall")},
          {"extra/01.flac", track("Extra", "", "1")}},
         {"1. Extra", "Disc 1", "1. One", "Disc 2: Live at the Hall", "1. Live One",
          "2. Live Two"}},
        {"a track of none without a number either",
         {{"a.flac", track("One", "1", "1")},
          {"b.flac", track("Two", "2", "1", "Live")},
          {"c.flac", track("Loose", "", "")}},
         {"1. Loose", "Disc 1", "1. One", "Disc 2: Live", "1. Two"}},
        {"0, 90000 and text are no disc numbers",
         {{"a.flac", track("One", "1", "1")},
          {"b.flac", track("Two", "2", "1")},
          {"c.flac", track("Zero", "0", "2")},
          {"d.flac", track("Big", "90000", "3")},
          {"e.flac", track("Word", "two", "4")}},
         {"1. Zero", "2. Big", "3. Word", "Disc 1", "1. One", "Disc 2", "1. Two"}},
        {"one disc: a track of none takes its place by number, under no heading",
         {{"a.flac", track("One", "1", "1")},
          {"b.flac", track("Three", "1", "3")},
          {"c.flac", track("Two", "", "2")},
          {"d.flac", track("Other", "90000", "4")}},
         {"1. One", "2. Two", "3. Three", "4. Other"}},
        {"no usable disc number at all: no heading",
         {{"a.flac", track("One", "0", "1")}, {"b.flac", track("Two", "100", "2")}},
         {"1. One", "2. Two"}},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The first 20 characters of a case's name make its folder. They must differ between cases
        // and hold no slash, or the files of two cases would mix.
        const QString folder = QString::fromUtf8(c.name).left(20) + '/';
        QStringList files;
        for (const auto &[name, tags] : c.files)
            files << audio(folder + name, tags);
        // Each order that makes other lines than expected, once for each such lines.
        QMap<QStringList, QStringList> wrong;
        // next_permutation passes through every order only when it starts from the sorted one. The
        // do loop imports that first order too, so five files make 120 imports.
        std::sort(files.begin(), files.end());
        do {
            // Keyed by the wrong lines, the map keeps the last order that gave them, so many
            // failing orders with one result make a single message.
            if (const QStringList lines = imported(files).lines; lines != c.lines)
                wrong.insert(lines, files);
        } while (std::next_permutation(files.begin(), files.end()));
        for (auto it = wrong.cbegin(); it != wrong.cend(); ++it)
            ADD_FAILURE() << "given as " << it.value().join(u' ').remove(path(folder)).toStdString()
                          << ": " << it.key().join(" | ").toStdString();
        // A folder's files alike.
        if (std::none_of(c.files.cbegin(), c.files.cend(),
                         [](const auto &file) { return file.first.contains(u'/'); })) {
            // Runs only for cases whose files lie directly in the folder. Given as a folder, they
            // must make the same lines as when given one by one.
            EXPECT_EQ(imported({path(folder)}).lines, c.lines);
        }
    }
}

// A cover of two discs with lengths, as an import leaves it.
Cover twoDiscs()
{
    // The cover has six lines: 0 is Disc 1, 1 and 2 are A and B, 3 is Disc 2, 4 and 5 are C and D.
    // The edits below use these indexes, so a change here shifts them all. D has no length, which
    // also leaves the cover without a total.
    CoverDraft draft;
    draft.tracks = QStringList{"A", "B", "C", "D"};
    draft.lengths = Lengths{1 * Minute, 2 * Minute, 3 * Minute, std::nullopt};
    draft.discs = QList<int>{1, 1, 2, 2};
    Cover cover;
    appendDraft(cover, draft);
    return cover;
}

// Gives one entry for each line, headings included, so that the result lines up with cover.lines;
// a heading shows as nullopt.
Lengths lengthsOf(const Cover &cover)
{
    Lengths lengths;
    for (qsizetype i = 0; i < cover.lines.size(); ++i)
        lengths << lineInfo(cover, i).lengthMs;
    return lengths;
}

// An edit made on a fresh twoDiscs() cover, with all the lines and lengths that must come of it,
// so a change to a line the edit did not mean to touch fails too.
struct EditCase
{
    const char *name;
    std::function<void(Cover &)> edit;
    QStringList lines;
    Lengths lengths;
};

// Every edit of the lines keeps each line's length and heading beside it, and numbering
// starts again after each heading.
TEST(TrackLines, editsKeepWhatEachLineCarriesBesideIt)
{
    const std::optional<int> none;
    // The edits do not renumber by themselves, so most cases call renumberLines afterwards. The
    // typed line does not: Bee stays without a number, and keeps its 2 minutes because the length
    // goes with the line's place, not its text.
    const EditCase cases[] = {
        {"as imported",
         [](Cover &) {},
         {"Disc 1", "1. A", "2. B", "Disc 2", "1. C", "2. D"},
         {none, Minute, 2 * Minute, none, 3 * Minute, none}},
        {"remove a track",
         [](Cover &c) {
             removeLine(c, 1);
             renumberLines(c);
         },
         {"Disc 1", "1. B", "Disc 2", "1. C", "2. D"},
         {none, 2 * Minute, none, 3 * Minute, none}},
        {"remove a heading: the discs run together",
         [](Cover &c) {
             // With the second heading gone, C and D still read 1 and 2 until renumberLines
             // carries the count on to 3 and 4.
             removeLine(c, 3);
             renumberLines(c);
         },
         {"Disc 1", "1. A", "2. B", "3. C", "4. D"},
         {none, Minute, 2 * Minute, 3 * Minute, none}},
        {"move a track across a heading",
         [](Cover &c) {
             // B goes from index 2 to index 3 and changes places with the heading, so it becomes
             // the first track of Disc 2 and takes its 2 minutes along.
             moveLine(c, 2, 3);
             renumberLines(c);
         },
         {"Disc 1", "1. A", "Disc 2", "1. B", "2. C", "3. D"},
         {none, Minute, none, 2 * Minute, 3 * Minute, none}},
        {"insert a heading, append a track after it",
         [](Cover &c) {
             // The heading goes in at index 5, in front of D, which renumbering turns into track 1
             // of Bonus. nextTrackNumber then gives 2 for E, which comes in without a length.
             insertHeading(c, 5, "Bonus");
             renumberLines(c);
             appendLine(c, numberedLine(nextTrackNumber(c), "E"));
         },
         {"Disc 1", "1. A", "2. B", "Disc 2", "1. C", "Bonus", "1. D", "2. E"},
         {none, Minute, 2 * Minute, none, 3 * Minute, none, none, none}},
        {"set and take off lengths; a heading takes none",
         [](Cover &c) {
             setLineLength(c, 5, 4 * Minute);
             setLineLength(c, 1, std::nullopt);
             setLineLength(c, 0, Minute);
         },
         {"Disc 1", "1. A", "2. B", "Disc 2", "1. C", "2. D"},
         {none, none, 2 * Minute, none, 3 * Minute, 4 * Minute}},
        {"a line typed over keeps its length",
         [](Cover &c) { c.lines[2] = "Bee"; },
         {"Disc 1", "1. A", "Bee", "Disc 2", "1. C", "2. D"},
         {none, Minute, 2 * Minute, none, 3 * Minute, none}},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        Cover cover = twoDiscs();
        c.edit(cover);
        EXPECT_EQ(cover.lines, c.lines);
        EXPECT_EQ(lengthsOf(cover), c.lengths);
        // Lines and lineInfo are matched by index. An edit that changed the size of one and not
        // the other would put lengths and headings beside the wrong lines.
        EXPECT_EQ(cover.lineInfo.size(), cover.lines.size());
    }
}

// Once no line carries anything, the cover is a plain one again, so undo and saving see no
// difference from one that never had lengths.
TEST(TrackLines, aCoverWithNothingBesideItsLinesIsAPlainOne)
{
    Cover cover = twoDiscs();
    for (const qsizetype heading : {3, 0})
        removeLine(cover, heading);
    for (qsizetype i = 0; i < cover.lines.size(); ++i)
        setLineLength(cover, i, std::nullopt);
    Cover plain;
    plain.lines = cover.lines;
    EXPECT_EQ(cover, plain);
    EXPECT_TRUE(cover.lineInfo.isEmpty());

    Cover cleared = twoDiscs();
    clearLines(cleared);
    EXPECT_EQ(cleared, Cover{});
}

TEST(TrackLines, theTotalIsTheSumWhenEveryTrackHasALength)
{
    Cover cover = twoDiscs();
    // D has no length yet, and one unknown track is enough to leave the whole cover without a
    // total.
    EXPECT_EQ(totalLength(cover), std::nullopt);
    // Gives D, the last track without one, its length. The two headings have none either, but they
    // must not hold back the total.
    setLineLength(cover, 5, 55 * Minute + 30'400);
    // The sum of the lengths as they are, not as each is shown.
    ASSERT_EQ(totalLength(cover), (1 + 2 + 3 + 55) * Minute + 30'400);
    // 61 minutes and 30.4 s, or 3,690,400 ms, rounds down to 1:01:30.
    EXPECT_EQ(TrackTime::text(*totalLength(cover)), "1:01:30");
    // With no tracks there is no total at all, not a total of 0; a cover that holds only headings
    // counts as having no tracks.
    EXPECT_EQ(totalLength(Cover{}), std::nullopt);
    Cover headingsOnly;
    insertHeading(headingsOnly, 0, "Disc 1");
    EXPECT_EQ(totalLength(headingsOnly), std::nullopt);
}

} // namespace
