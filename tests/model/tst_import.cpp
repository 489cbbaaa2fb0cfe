// The import layer without windows: text lists, cue sheets and audio folders made at test time,
// the encodings they come in, the caps, and the failures that must name file and reason.

#include "AudioSuite.h"
#include "ByteNamedFiles.h"
#include "base/FileNames.h"
#include "import/AudioFiles.h"
#include "import/ImportError.h"
#include "import/ImportLimits.h"
#include "import/ImportNotice.h"
#include "import/Importer.h"
#include "import/TextDecoding.h"
#include "import/TextList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// Failures show texts as text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Tags = QMap<QString, QString>;

// googletest builds a new fixture object for each test, so a test starts with an empty temporary
// folder and files of one test can't be seen by another.
class ImportTest : public ::testing::Test
{
protected:
    // Joins without touching the disk, so it also gives paths for files that are meant not to
    // exist, such as missing.txt.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Returns the full path so that a call can stand inside the list given to importPaths().
    // Opening with WriteOnly truncates, so loops may reuse one name such as sheet.cue for case
    // after case. The parent folder has to exist already. The check is an EXPECT because the
    // ASSERT macros return without a value and can't be used in a function that returns one.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile destructor closes the file on return, which flushes its buffer, so the bytes
        // are on disk before the caller's import opens the path.
        return file.fileName();
    }

    // Deletes the folder and what is in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Bytes in, text out.
struct DecodingCase
{
    const char *name;
    // A string literal converts up to its first zero byte. Bytes that contain zeros, as UTF-16
    // does, therefore need the QByteArray constructor with an explicit length.
    QByteArray bytes;
    QString text;
};

// The same text goes in under several encodings and has to come out equal. The Windows-1252 rows
// carry no mark and are not valid UTF-8, for instance E9 followed by a space, which is what leads
// to the fallback.
TEST(TextDecoding, readsEachEncodingAndFallsBackToWindows1252)
{
    // The two characters beyond ASCII separate the encodings. The euro sign is E2 82 AC in UTF-8,
    // AC 20 in UTF-16LE and 80 in Windows-1252, while ISO-8859-1 has a control character at 80.
    const QString cafe = QStringLiteral("Caf\u00e9 \u20ac");
    // The mark is a literal of its own in the second row because a hex escape takes as many hex
    // digits as follow, and C, a and f are hex digits. The length 14 in the UTF-16 rows is 2 bytes
    // of mark plus 6 characters of 2 bytes.
    const DecodingCase cases[] = {
        {"UTF-8", "Caf\xc3\xa9 \xe2\x82\xac", cafe},
        {"UTF-8 with a mark",
         "\xef\xbb\xbf"
         "Caf\xc3\xa9 \xe2\x82\xac",
         cafe},
        {"UTF-16LE with a mark",
         QByteArray("\xff\xfe"
                    "C\0a\0f\0\xe9\0 \0\xac\x20",
                    14),
         cafe},
        {"UTF-16BE with a mark", QByteArray("\xfe\xff\0C\0a\0f\0\xe9\0 \x20\xac", 14), cafe},
        {"Windows-1252", "Caf\xe9 \x80", cafe},
        {"Windows-1252 quotes and dashes", "\x93Hi\x94 \x96 \x85",
         QStringLiteral("\u201cHi\u201d \u2013 \u2026")},
        {"plain ASCII", "abc", "abc"},
    };
    for (const DecodingCase &c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.name;
}

// A sheet as a ripper writes it, with this many of the tracks; none gives a title-only sheet.
QString sampleSheet(const QString &performer, const QString &title, const QStringList &tracks,
                    int count)
{
    // Such a sheet has no PERFORMER or FILE line, so detection has nothing but the title's bytes
    // to go by.
    if (count == 0)
        return "TITLE \"" + title + "\"\r\n";
    QString sheet =
        "PERFORMER \"" + performer + "\"\r\nTITLE \"" + title + "\"\r\nFILE \"disc.wav\" WAVE\r\n";
    // The count must not exceed the number of titles, as tracks[i] is not checked here. Numbers
    // are padded to two digits and tracks start three minutes apart: i = 1 gives TRACK 02 at
    // 03:00:00, and i = 9 gives TRACK 10 at 27:00:00.
    for (int i = 0; i < count; ++i)
        sheet += QStringLiteral("  TRACK %1 AUDIO\r\n    TITLE \"%2\"\r\n    INDEX 01 %3:00:00\r\n")
                     .arg(i + 1, 2, 10, QChar(u'0'))
                     .arg(tracks[i])
                     .arg(i * 3, 2, 10, QChar(u'0'));
    return sheet;
}

struct LegacyCase
{
    // Serves twice, as the key into the samples and as the name QStringEncoder looks up, so it has
    // to be spelled the same in both tables.
    const char *encoding;
    // From 0 to 10, since each sample has ten titles to take from.
    int tracks;
    const char *readAs; // nullptr: read right; else the encoding the bytes come out in
};

// Where uchardet can tell the encoding from the sheet, and where it gives up: then the text is
// read as Windows-1252 (or, for short GBK, as the Greek uchardet takes it for).
TEST(TextDecoding, legacyEncodingsAreDetectedWhereTheSheetIsLongEnough)
{
    // Performer, disc title and ten track titles per encoding. The two Cyrillic entries hold the
    // same texts, so they differ in nothing but the bytes they are encoded to.
    const QMap<QString, std::tuple<QString, QString, QStringList>> samples = {
        {"windows-1251",
         {"Супер группа",
          "Альбом",
          {"Трек первый", "Весна", "Зимняя ночь", "Песня о любви", "Дорога домой", "Последний день",
           "Белые ночи", "Город", "Звезда", "Прощание"}}},
        {"KOI8-R",
         {"Супер группа",
          "Альбом",
          {"Трек первый", "Весна", "Зимняя ночь", "Песня о любви", "Дорога домой", "Последний день",
           "Белые ночи", "Город", "Звезда", "Прощание"}}},
        {"Shift_JIS",
         {"山下達郎",
          "僕の中の少年",
          {"新・東京ラプソディー", "ゲット・バック・イン・ラブ", "蒼氓", "僕の中の少年", "寒い夏",
           "踊ろよ、フィッシュ", "マーマレイド・グッドバイ", "ルミネッセンス", "朝の光",
           "エンドロール"}}},
        {"GBK",
         {"王菲",
          "唱游",
          {"人间", "红豆", "催眠", "开到荼蘼", "誓言", "流年", "我愿意", "暗涌", "容易受伤的女人",
           "但愿人长久"}}},
        {"Big5",
         {"周杰倫",
          "葉惠美",
          {"以父之名", "懦夫", "晴天", "三年二班", "東風破", "你聽得到", "同一種調調", "她的睫毛",
           "愛情懸崖", "梯田"}}},
        {"windows-1252",
         {"Björk Guðmundsdóttir",
          "Débuts à Paris",
          {"Café crème", "Naïve «chanson»", "Où est la fête?", "Déjà vu – encore",
           "Señor Fernández", "Garçon", "Élégie", "Über alles", "Noël", "Fin…"}}},
    };
    // Each of the six encodings is tried with 10, 3, 1 and 0 tracks. Five rows expect a wrong
    // reading: GBK with 3, 1 and 0 tracks, and Big5 with 1 and 0. They pin where detection gives
    // up, so a detector that reads one of them correctly fails here too, and the row then has to
    // change to nullptr.
    const LegacyCase cases[] = {
        {"windows-1251", 10, nullptr}, {"windows-1251", 3, nullptr}, {"windows-1251", 1, nullptr},
        {"windows-1251", 0, nullptr},  {"KOI8-R", 10, nullptr},      {"KOI8-R", 3, nullptr},
        {"KOI8-R", 1, nullptr},        {"KOI8-R", 0, nullptr},       {"Shift_JIS", 10, nullptr},
        {"Shift_JIS", 3, nullptr},     {"Shift_JIS", 1, nullptr},    {"Shift_JIS", 0, nullptr},
        {"GBK", 10, nullptr},          {"GBK", 3, "ISO-8859-7"},     {"GBK", 1, "ISO-8859-7"},
        {"GBK", 0, "windows-1252"},    {"Big5", 10, nullptr},        {"Big5", 3, nullptr},
        {"Big5", 1, "windows-1252"},   {"Big5", 0, "windows-1252"},  {"windows-1252", 10, nullptr},
        {"windows-1252", 3, nullptr},  {"windows-1252", 1, nullptr}, {"windows-1252", 0, nullptr},
    };
    for (const LegacyCase &c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + ", " + std::to_string(c.tracks) + " tracks");
        // value() returns a copy, which the const reference keeps alive for the loop body. A name
        // not in the map would give empty texts and an empty title list, which sampleSheet() would
        // then index out of range for a count above 0.
        const auto &[performer, title, tracks] = samples.value(c.encoding);
        const QString sheet = sampleSheet(performer, title, tracks, c.tracks);
        QStringEncoder encoder(c.encoding);
        // Encodings beyond Qt's built-in Unicode ones and Latin-1 come from ICU. In a Qt without
        // it the encoder is invalid, and the test stops here instead of comparing meaningless
        // bytes.
        ASSERT_TRUE(encoder.isValid());
        // encode() returns a proxy that does its work when converted, so the type is spelled out
        // and hasError() is asked afterwards.
        const QByteArray bytes = encoder.encode(sheet);
        // A character the encoding can't hold would be replaced while encoding, and no decoder
        // could then give the sheet back.
        ASSERT_FALSE(encoder.hasError());
        if (!c.readAs) {
            EXPECT_EQ(decodeText(bytes), sheet);
        } else {
            QStringDecoder decoder(c.readAs);
            // The expected text is the same bytes decoded with the wrong encoding. This proves
            // which wrong reading came out, not merely that the sheet was misread.
            EXPECT_EQ(decodeText(bytes), QString(decoder.decode(bytes)));
        }
    }
}

// uchardet takes short Western text for any Latin code page; "Señor" must not become "Seńor",
// and a path's backslash in a Japanese sheet must not become a yen sign.
TEST(TextDecoding, westernTextAndWindowsPathsKeepTheirCharacters)
{
    // Characters that tell neighbouring code pages apart. Byte F1 is ñ in Windows-1252 and ń in
    // Windows-1250, and E0 is à in the one and ŕ in the other. In the Japanese sheet the
    // backslashes of the path are byte 5C, which some Shift_JIS tables map to the yen sign.
    const std::pair<QString, const char *> cases[] = {
        {"TITLE \"Is Your Love in Vain?\"\r\nTITLE \"Señor (Tales of Yankee Power)\"\r\n"
         "TITLE \"True Love Tends to Forget\"\r\n",
         "windows-1252"},
        {"PERFORMER \"Beyoncé\"\nTITLE \"Déjà vu\"\n", "windows-1252"},
        {"FILE \"C:\\音楽\\山下達郎\\僕の中の少年.wav\" WAVE\r\nTITLE \"僕の中の少年\"\r\n"
         "TITLE \"新・東京ラプソディー\"\r\n",
         "Shift_JIS"},
    };
    for (const auto &[text, encoding] : cases) {
        SCOPED_TRACE(text.toStdString());
        QStringEncoder encoder(encoding);
        EXPECT_EQ(decodeText(encoder.encode(text)), text);
    }
}

// The rows fix how eager the stripping is. A bare number needs no more than a space after it, so
// "99 Luftballons" loses its 99, but after the word "Track" a separator has to follow the number.
// Four digits are left alone, and so is "1.", where nothing would remain. Outer blanks go even
// where there is no number.
TEST(TextList, takesOffTheUsualTrackNumbers)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1. Song", "Song"},
        {"01 - Song", "Song"},
        {"1) Song", "Song"},
        {"01.Song", "Song"},
        {"1 Song", "Song"},
        {"Track 1: Song", "Song"},
        {"track 12 - Song", "Song"},
        {"Track 1 of a long album", "Track 1 of a long album"}, // no separator after "Track 1"
        {"Track 3 2:15", "Track 3 2:15"},
        {"  7 -  Song  ", "Song"},
        {"\tSong\t", "Song"},
        {"1999 - Song", "1999 - Song"}, // a year, not a track number
        {"Song 2", "Song 2"},
        {"1.", "1."},
        {"99 Luftballons", "Luftballons"},
    };
    // The source literal is in the failure message, so the row can be found without counting.
    for (const auto &[line, track] : cases)
        EXPECT_EQ(withoutTrackNumber(QString::fromUtf8(line)), QString::fromUtf8(track)) << line;
}

TEST(TextList, oneTrackPerNonBlankLineWhateverTheLineEnds)
{
    // Splits into "1. One", an empty line, a line of two spaces, "2. Two" and "Three". The lone CR
    // after "Two" ends a line just as CRLF and LF do, and the two blank lines give no tracks.
    const CoverDraft draft = parseTextList(QStringLiteral("1. One\r\n\r\n  \n2. Two\rThree\n"));
    EXPECT_EQ(draft.tracks, (QStringList{"One", "Two", "Three"}));
    // A plain list has nowhere to name a disc, so artist and title stay unset rather than becoming
    // empty strings.
    EXPECT_FALSE(draft.artist);
    EXPECT_FALSE(draft.title);
    EXPECT_FALSE(draft.cut);
}

TEST(TextList, capsTracksAndTitleLengthAndSaysSo)
{
    QString many;
    // Five songs more than the cap, each followed by a blank line. If blank lines counted toward
    // the cap, about half of the songs would be lost.
    for (int i = 0; i < ImportLimits::MaxTracks + 5; ++i)
        many += QStringLiteral("Song %1\n\n").arg(i);
    CoverDraft draft = parseTextList(many);
    EXPECT_EQ(draft.tracks.size(), ImportLimits::MaxTracks);
    // Numbering starts at 0, so with a cap of 10,000 the last track kept is "Song 9999". It shows
    // that the end of the list is dropped and not its start.
    EXPECT_EQ(draft.tracks.back(), QStringLiteral("Song %1").arg(ImportLimits::MaxTracks - 1));
    EXPECT_EQ(draft.tracksLeftOut, 5); // the blank lines between are not counted
    EXPECT_TRUE(draft.cut);

    // One line ten characters over the limit. It is cut to the limit and kept as a track, so it
    // counts as shortened and not as left out.
    draft = parseTextList(QString(ImportLimits::MaxTitleLength + 10, u'x'));
    ASSERT_EQ(draft.tracks.size(), 1);
    EXPECT_EQ(draft.tracks[0].size(), ImportLimits::MaxTitleLength);
    EXPECT_EQ(draft.titlesShortened, 1);
    EXPECT_TRUE(draft.cut);
}

TEST_F(ImportTest, aTextFileOverTheCapIsReadUpToTheCap)
{
    // 11 MB of lines long enough to stay under the track cap, short once trimmed; a line cut
    // in half would lack its end.
    const QByteArray line = QByteArray(1500, ' ') + "Song end\n";
    QByteArray big;
    // Ends at least 1 MB past the byte cap, so the cap falls inside the text and not near its end.
    while (big.size() < ImportLimits::MaxTextBytes + 1024 * 1024)
        big += line;
    const CoverDraft draft = importPaths({write("big.txt", big)});
    EXPECT_TRUE(draft.cut);
    // textCut tells this cause apart from the track cap. What lies past the byte cap is not read
    // as lines, so tracksLeftOut stays 0.
    EXPECT_TRUE(draft.textCut);
    EXPECT_EQ(draft.tracksLeftOut, 0);
    // A line is 1,509 bytes, so 10 MB hold fewer than 7,000 of them, well below the cap of 10,000
    // tracks. The integer division counts whole lines, so a last line that the cap cuts through
    // must not appear as a track.
    EXPECT_EQ(draft.tracks.size(), ImportLimits::MaxTextBytes / line.size());
    EXPECT_TRUE(draft.tracks.back().endsWith(u"end"));
}

// The sentence says what was left out, in counts with thousands separators, and nothing when
// nothing was.
TEST(ImportNotice, saysHowMuchWasLeftOut)
{
    // Fills a draft by hand, so the wording is tested without any import. It sets cut for lines,
    // text and titles but not for skipped files, which matches what a folder import with
    // unreadable files reports.
    const auto draft = [](int tracks, int skipped, int leftOut, bool textCut, int shortened) {
        CoverDraft d;
        for (int i = 0; i < tracks; ++i)
            d.tracks << QStringLiteral("Song");
        d.skipped = skipped;
        d.tracksLeftOut = leftOut;
        d.textCut = textCut;
        d.titlesShortened = shortened;
        d.cut = leftOut > 0 || textCut || shortened > 0;
        return d;
    };
    // The first row gives an empty notice although there are tracks. Skipped files are enough for
    // a sentence even though cut is false. Rows with 1 and with more check singular and plural for
    // each noun, and 1,234 and 10,000 check the separators. As skippedFiles is empty here, the
    // files are counted but not named.
    const std::pair<CoverDraft, const char *> cases[] = {
        {draft(12, 0, 0, false, 0), ""},
        {draft(12, 2, 0, false, 0), "Imported 12 tracks; 2 files could not be read."},
        {draft(1, 1, 0, false, 0), "Imported 1 track; 1 file could not be read."},
        {draft(10000, 2, 2000, false, 0),
         "Imported 10,000 tracks; 2 files could not be read; 2,000 lines past the limit were "
         "left out."},
        {draft(3, 0, 1, false, 0), "Imported 3 tracks; 1 line past the limit was left out."},
        {draft(5, 0, 0, true, 0), "Imported 5 tracks; text past the limit of 10 MB was left out."},
        {draft(1, 0, 0, false, 1), "Imported 1 track; 1 title was shortened to 1,000 characters."},
        {draft(0, 1234, 0, false, 2),
         "Imported 0 tracks; 1,234 files could not be read; 2 titles were shortened to 1,000 "
         "characters."},
    };
    for (const auto &[d, sentence] : cases)
        EXPECT_EQ(leftOutNotice(d), QString::fromUtf8(sentence));
}

// Files that could not be read are named, without their folders, the first five of them.
TEST(ImportNotice, namesTheFilesItCouldNotRead)
{
    const auto draft = [](const QStringList &files) {
        // The braces fill the first four members of CoverDraft by position, the fourth with the
        // number of files. Reordering those members changes what this builds.
        CoverDraft d{{"Song"}, std::nullopt, std::nullopt, int(files.size())};
        d.skippedFiles = files;
        return d;
    };
    // The second row has seven files, so five are named and 7 - 5 = 2 are summed up. The folders
    // differ between its paths, and "3.mp3" has none, to show that the last part of the path is
    // what gets printed.
    const std::pair<CoverDraft, const char *> cases[] = {
        {draft({"/music/disc/02 - Song 2.flac"}),
         "Imported 1 track; 1 file could not be read: \u201c02 - Song 2.flac\u201d."},
        {draft({"/a/1.flac", "/b/2.ogg", "3.mp3", "/a/4.flac", "/a/5.flac", "/a/6.flac",
                "/a/7.flac"}),
         "Imported 1 track; 7 files could not be read: \u201c1.flac\u201d, \u201c2.ogg\u201d, "
         "\u201c3.mp3\u201d, \u201c4.flac\u201d, \u201c5.flac\u201d and 2 more."},
    };
    for (const auto &[d, sentence] : cases)
        EXPECT_EQ(leftOutNotice(d), QString::fromUtf8(sentence));
}

// Cue tracks that start after their audio ends are named, the first five of them, the rest
// counted.
TEST(ImportNotice, namesTheCueTracksThatStartAfterTheirAudioEnds)
{
    CoverDraft draft;
    draft.tracks = QStringList{"Song"};
    // Times are in milliseconds: track 1 starts at 60,000, shown as 1:00, and the audio ends at
    // 30,000, shown as 0:30. Seven entries are two more than are named one by one.
    for (int track = 1; track <= 7; ++track)
        draft.shortAudio << CoverDraft::ShortAudio{"/music/disc.cue", track, "disc.flac",
                                                   track * 60'000, 30'000};
    const QString notice = leftOutNotice(draft);
    // The track count and the first entry are compared in full, and the end of the notice is
    // checked separately, so the entries in between are not spelled out here.
    EXPECT_TRUE(notice.startsWith("Imported 1 track; track 1 of \u201cdisc.cue\u201d starts at "
                                  "1:00, after \u201cdisc.flac\u201d ends at 0:30, so it has no "
                                  "length; track 2 of"))
        << notice.toStdString();
    EXPECT_TRUE(notice.endsWith("track 5 of \u201cdisc.cue\u201d starts at 5:00, after "
                                "\u201cdisc.flac\u201d ends at 0:30, so it has no length; 2 more "
                                "tracks start after their audio files end."))
        << notice.toStdString();
    // Leaves six entries, one past the five that are named, which is the case that needs the
    // singular wording.
    draft.shortAudio.resize(6);
    EXPECT_TRUE(leftOutNotice(draft).endsWith("; 1 more track starts after its audio file ends."));
}

// Each source on its own: what can be read is, in the order given, and each of the others is
// one message naming it.
TEST_F(ImportTest, eachSourceOnItsOwn)
{
    // Made with QDir because write() creates files and not folders.
    QDir(m_dir.path()).mkdir("empty");
    const QString first = write("first.txt", "One\n");
    // A readable file with nothing but a line end still fails, as it holds no track line.
    const QString empty = write("empty.txt", "\n");
    const QString last = write("last.cue", "FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"Two\"\n"
                                           "INDEX 01 00:00:00\n");
    const QString brokenA = write("a.flac", "fLaC but nothing after it");
    const QString brokenB = write("b.flac", "fLaC and nothing either");
    QStringList failures;
    // Good and bad sources alternate, so a failure must neither stop the sources after it nor
    // disturb the order of the tracks. The two broken audio files stand on either side of the
    // sheet and still have to give one message apiece.
    const CoverDraft draft = importEach(
        {path("missing.txt"), first, path("empty"), empty, brokenA, last, brokenB}, {}, failures);
    EXPECT_EQ(draft.tracks, (QStringList{"One", "Two"}));
    // The same order as in the call, with the two readable sources taken out.
    const QStringList named = {path("missing.txt"), path("empty"), empty, brokenA, brokenB};
    // Fatal on purpose: the loop below indexes both lists by the same i.
    ASSERT_EQ(failures.size(), named.size()) << failures.join('\n').toStdString();
    for (int i = 0; i < named.size(); ++i)
        EXPECT_TRUE(failures[i].startsWith("Cannot import \"" + named[i] + "\": "))
            << failures[i].toStdString();

    // Given alone, the same unreadable sources throw as an import of them always has.
    EXPECT_THROW(importPaths({first, path("empty")}), ImportError);
}

// Sources that together pass the track cap: the counts add up across them.
TEST_F(ImportTest, whatTheCapsLeaveOutIsCountedAcrossSources)
{
    QByteArray half;
    // With a cap of 10,000 this adds 6,000 lines, so one file stays below the cap and two go past
    // it.
    for (int i = 0; i < ImportLimits::MaxTracks / 2 + 1000; ++i)
        half += "Song\n";
    // One character over the title limit, the smallest excess that must be shortened.
    const QByteArray longTitle = QByteArray(ImportLimits::MaxTitleLength + 1, 'x') + '\n';
    const CoverDraft draft =
        importPaths({write("a.txt", longTitle + half), write("b.txt", longTitle + half)});
    EXPECT_EQ(draft.tracks.size(), ImportLimits::MaxTracks);
    // Each file has 1 + 6,000 = 6,001 lines, 12,002 together, and 12,002 - 10,000 = 2,002 are left
    // out. The first file fits whole, so the drop happens entirely in the second.
    EXPECT_EQ(draft.tracksLeftOut, 2002);
    // The second long title is track 6,002 and so within the cap. Both are therefore kept and
    // counted as shortened.
    EXPECT_EQ(draft.titlesShortened, 2);
    EXPECT_TRUE(draft.cut);
    EXPECT_EQ(leftOutNotice(draft), QStringLiteral("Imported 10,000 tracks; 2,002 lines past the "
                                                   "limit were left out; 2 titles were shortened "
                                                   "to 1,000 characters."));
}

struct CueCase
{
    const char *name;
    QByteArray sheet;
    QStringList tracks;
    // std::nullopt means that the sheet names no artist, which is a different result from an empty
    // name. The same holds for the title.
    std::optional<QString> artist;
    std::optional<QString> title;
};

TEST_F(ImportTest, cueSheets)
{
    // Shared by the first two rows, which differ by the mark alone and must import alike.
    const QByteArray plain = "PERFORMER \"The Band\"\nTITLE \"First Album\"\n"
                             "FILE \"album.wav\" WAVE\n"
                             "  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 AUDIO\n    TITLE \"Caf\xc3\xa9\"\n    INDEX 01 03:10:00\n";
    // No audio file named in these sheets exists, and they still import. An untitled track takes
    // its file's name if the sheet has a file per track: the Windows folder goes and so does the
    // last suffix, so "02 The.Long.Song.flac" keeps its inner dots. In a sheet with one file it
    // takes its number from the sheet, so TRACK 03 in first place is "Track 3". In the last row
    // the track's own performer "Guest" does not replace the disc's artist.
    const CueCase cases[] = {
        {"UTF-8", plain, {"Opening", "Caf\u00e9"}, "The Band", "First Album"},
        {"UTF-8 with a mark",
         "\xef\xbb\xbf" + plain,
         {"Opening", "Caf\u00e9"},
         "The Band",
         "First Album"},
        {"Windows-1252",
         "PERFORMER \"Bj\xf6rk\"\nTITLE \"D\xe9j\xe0 \x96 vu\"\nFILE \"a.wav\" WAVE\n"
         "TRACK 01 AUDIO\nTITLE \"Na\xefve\"\nINDEX 01 00:00:00\n",
         {"Na\u00efve"},
         "Bj\u00f6rk",
         "D\u00e9j\u00e0 \u2013 vu"},
        {"CRLF, no disc texts",
         "FILE \"a.wav\" WAVE\r\nTRACK 01 AUDIO\r\nTITLE \"One\"\r\n"
         "INDEX 01 00:00:00\r\n",
         {"One"},
         std::nullopt,
         std::nullopt},
        {"multi-file with titles",
         "PERFORMER \"P\"\nFILE \"01.flac\" WAVE\nTRACK 01 AUDIO\nTITLE \"A\"\nINDEX 01 00:00:00\n"
         "FILE \"02.flac\" WAVE\nTRACK 02 AUDIO\nTITLE \"B\"\nINDEX 01 00:00:00\n",
         {"A", "B"},
         "P",
         std::nullopt},
        {"multi-file without titles: the file names",
         "FILE \"C:\\Rips\\01 Intro.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
         "FILE \"02 The.Long.Song.flac\" WAVE\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n"
         "FILE \"03 Outro.wav\" WAVE\nTRACK 03 AUDIO\nTITLE \"Outro\"\nINDEX 01 00:00:00\n",
         {"01 Intro", "02 The.Long.Song", "Outro"},
         std::nullopt,
         std::nullopt},
        {"one file, untitled tracks: their numbers in the sheet",
         "FILE \"a.wav\" WAVE\nTRACK 03 AUDIO\nINDEX 01 00:00:00\n"
         "TRACK 04 AUDIO\nTITLE \"Named\"\nINDEX 01 01:00:00\nTRACK 05 AUDIO\nINDEX 01 02:00:00\n",
         {"Track 3", "Named", "Track 5"},
         std::nullopt,
         std::nullopt},
        {"CD-TEXT style",
         "REM GENRE Rock\nREM DATE 1994\nREM DISCID 860B640B\nCATALOG 0123456789012\n"
         "CDTEXTFILE \"disc.cdt\"\nPERFORMER \"Some Artist\"\nSONGWRITER \"Writer\"\n"
         "TITLE \"The Album\"\nFILE \"disc.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    FLAGS DCP PRE\n    ISRC USABC9400001\n    TITLE \"First\"\n"
         "    PERFORMER \"Guest\"\n    SONGWRITER \"W\"\n    PREGAP 00:02:00\n"
         "    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    TITLE \"Second\"\n    INDEX 00 04:00:00\n    INDEX 01 04:02:00\n"
         "    POSTGAP 00:01:00\n",
         {"First", "Second"},
         "Some Artist",
         "The Album"},
    };
    for (const CueCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the sheet of the case before, so a single file is enough for the whole table.
        const CoverDraft draft = importPaths({write("sheet.cue", c.sheet)});
        EXPECT_EQ(draft.tracks, c.tracks);
        EXPECT_EQ(draft.artist, c.artist);
        EXPECT_EQ(draft.title, c.title);
        // Audio files that a sheet names but that are not on disk don't count as skipped.
        EXPECT_EQ(draft.skipped, 0);
        EXPECT_FALSE(draft.cut);
    }
}

// The same sheet as rippers write it: every line end, keywords in any case. Values keep
// their own case.
TEST_F(ImportTest, cueSheetsWithAnyLineEndAndKeywordCase)
{
    // Some values are in lower case and some in title case, so that a change of case in either
    // direction would show in the results.
    const QStringList lines = {"PERFORMER \"the band\"",    "TITLE \"First Album\"",
                               "FILE \"album.wav\" WAVE",   "  TRACK 01 AUDIO",
                               "    TITLE \"opening\"",     "    INDEX 01 00:00:00",
                               "  TRACK 02 AUDIO",          "    FLAGS DCP",
                               "    TITLE \"Title Track\"", "    INDEX 01 03:10:00"};
    const auto joined = [](const QStringList &sheet, const QString &end) {
        return sheet.join(end).toUtf8();
    };
    QStringList lower, mixed;
    for (const QString &line : lines) {
        // Keyword, mode, file type and flags as some rippers and people write them.
        const qsizetype quote = line.indexOf(u'"');
        // Splits at the first quote: the keyword goes before it and the quoted value with whatever
        // follows goes after it. A line without quotes is all head, and rest is empty.
        const QString head = quote < 0 ? line : line.left(quote);
        const QString rest = quote < 0 ? QString() : line.mid(quote);
        // Lowers the text before the first quote and after the last one, so FILE "album.wav" WAVE
        // becomes file "album.wav" wave. For an empty rest lastIndexOf() gives -1, and both parts
        // come out empty.
        lower << head.toLower() + rest.left(rest.lastIndexOf(u'"') + 1) +
                     rest.mid(rest.lastIndexOf(u'"') + 1).toLower();
        QString alternating = head;
        // Lowers the characters at even positions, so TITLE becomes tItLe. Blanks are counted too
        // but don't change.
        for (qsizetype i = 0; i < alternating.size(); i += 2)
            alternating[i] = alternating[i].toLower();
        mixed << alternating + rest;
    }
    // With lone CRs, a reader that splits at LF alone would see one single line. The blank-line
    // row joins with CRLF, CR, CRLF and LF, which puts three empty lines between neighbours.
    // Several rows also end without a line end, so the last INDEX line must be read up to the end
    // of the file.
    const std::pair<const char *, QByteArray> cases[] = {
        {"LF", joined(lines, "\n") + '\n'},
        {"CRLF", joined(lines, "\r\n") + "\r\n"},
        {"CR", joined(lines, "\r") + '\r'},
        {"mixed line ends, the last one missing",
         joined(lines.mid(0, 3), "\r") + "\r\n" + joined(lines.mid(3), "\n")},
        {"blank lines of each kind", joined(lines, "\r\n\r\r\n\n")},
        {"keywords in lower case", joined(lower, "\n")},
        {"keywords in mixed case", joined(mixed, "\r\n")},
    };
    for (const auto &[name, sheet] : cases) {
        SCOPED_TRACE(name);
        const CoverDraft draft = importPaths({write("sheet.cue", sheet)});
        EXPECT_EQ(draft.tracks, (QStringList{"opening", "Title Track"}));
        EXPECT_EQ(draft.artist, QStringLiteral("the band"));
        EXPECT_EQ(draft.title, QStringLiteral("First Album"));
    }
}

// A mode libcue does not know is a data track as MODE1/2352 is, and the audio tracks around it
// are read.
TEST_F(ImportTest, aTrackModeLibcueDoesNotKnowIsADataTrack)
{
    // The %1 is filled by QByteArray::replace(), which works in place, so each use below makes its
    // own copy. The third track has an INDEX 00 and no INDEX 01, and it belongs to the second
    // FILE.
    const QByteArray sheet =
        "PERFORMER \"Artist\"\nTITLE \"Enhanced CD\"\n"
        "FILE \"01.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\n"
        "FILE \"02.wav\" WAVE\nTRACK 02 AUDIO\nTITLE \"Two\"\nINDEX 01 00:00:00\n"
        "TRACK 03 %1\nTITLE \"Data Track\"\nINDEX 00 06:01:45\n";
    // The sheet with a mode libcue knows is the reference. The others are compared with its result
    // as well as with fixed texts, so both kinds of mode must stay alike.
    const CoverDraft data =
        importPaths({write("mode1.cue", QByteArray(sheet).replace("%1", "MODE1/2352"))});
    EXPECT_EQ(data.tracks, (QStringList{"One", "Two", "Data Track"}));
    // The last entry is the known mode in lower case, which must read the same as the rest.
    for (const char *mode :
         {"MODEx/2xxx", "MODE3_FORM1", "MODE2/2324", "CDI/2352", "CDG", "mode1/2352"}) {
        SCOPED_TRACE(mode);
        const CoverDraft draft =
            importPaths({write("sheet.cue", QByteArray(sheet).replace("%1", mode))});
        EXPECT_EQ(draft.tracks, data.tracks);
        EXPECT_EQ(draft.artist, data.artist);
        EXPECT_EQ(draft.title, data.title);
    }
}

// What libcue prints about a sheet never reaches the terminal: a refused sheet is the one
// error the import throws, a read one says nothing.
TEST_F(ImportTest, libcueSaysNothing)
{
    // The first three sheets contain something odd yet must still give the one track "One". The
    // last has the track number and the mode swapped and must be refused.
    const std::pair<const char *, QByteArray> cases[] = {
        {"unknown lines, words and flags",
         "REM GENRE Heavy Metal\nFOO WHAT 12345\nFILE \"a.wav\" WAVE\nTRACK 01 AUDIO\n"
         "FLAGS DATA\nTITLE \"One\"\nINDEX 01 00:00:00\n"},
        {"a replay gain without its value", "REM REPLAYGAIN_ALBUM_GAIN\nFILE \"a.wav\" WAVE\n"
                                            "TRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\n"},
        {"an index before any track",
         "FILE \"a.wav\" WAVE\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nTITLE \"One\"\n"
         "INDEX 01 04:17:52\n"},
        {"refused", "FILE \"a.wav\" WAVE\nTRACK AUDIO 01\nINDEX 01 00:00:00\n"},
    };
    for (const auto &[name, sheet] : cases) {
        SCOPED_TRACE(name);
        const QString file = write("sheet.cue", sheet);
        // Capturing redirects the process's own output descriptors, so text that a C library
        // prints is caught too. googletest allows one capture per stream at a time, so each round
        // has to fetch both before the next round starts them again.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool refused = false;
        try {
            EXPECT_EQ(importPaths({file}).tracks, QStringList{"One"});
        } catch (const ImportError &) {
            // The exception is caught inside the capture. If it escaped, the captured streams
            // would not be fetched and put back.
            refused = true;
        }
        // Pushes text still waiting in the C library's buffer into the capture before it is read.
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // The string_view makes this compare the characters; two const char pointers would be
        // compared by address. It also checks both directions: the refused sheet must throw and
        // the other three must not.
        EXPECT_EQ(refused, std::string_view(name) == "refused");
    }
}

// Tabs, any line end, a mark, and the zero bytes of UTF-16 are text.
TEST_F(ImportTest, textListsAreTextInAnyOfItsForms)
{
    // The UTF-16LE row is 16 bytes, 2 for the mark and 7 characters of 2 bytes. Its zero bytes are
    // accepted because the mark says what they are, while a zero byte in unmarked text gets a file
    // refused.
    const std::pair<const char *, QByteArray> cases[] = {
        {"tabs and CRLF", "1.\tOne\r\n2.\tTwo\r\n"},
        {"CR only", "One\rTwo\r"},
        {"UTF-8 mark", "\xef\xbb\xbfOne\nTwo\n"},
        {"UTF-16LE", QByteArray("\xff\xfeO\0n\0e\0\n\0T\0w\0o\0", 16)},
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_EQ(importPaths({write("list.txt", bytes)}).tracks, (QStringList{"One", "Two"}))
            << name;
}

// A file that is not text is known from its first bytes: 10 MB of random bytes are refused as
// soon as 1 KB, and as plainly.
TEST_F(ImportTest, aBinaryFileIsRefusedAsSoonWhateverItsSize)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(30);
    // Returns the milliseconds the import took to refuse the file. The checks on the message are
    // part of it, so a quick refusal for another reason doesn't pass.
    const auto refusal = [&](qsizetype size, const char *suffix) {
        QByteArray bytes(size, Qt::Uninitialized);
        // Fills whole 32-bit words, so size should be a multiple of 4; up to three bytes at the
        // end would otherwise stay uninitialized.
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
        const QString file = write(QString("random.") + suffix, bytes);
        QElapsedTimer timer;
        // Started after the file is written, so the time to write 10 MB is not measured.
        timer.start();
        try {
            importPaths({file});
            ADD_FAILURE() << "taken";
        } catch (const ImportError &error) {
            // Two wordings are accepted because a .cue file is refused as a cue sheet and a .txt
            // file as a file of no known kind.
            EXPECT_TRUE(
                error.message().contains("not a text list, a cue sheet or an audio file") ||
                error.message().contains("not a cue sheet: it holds bytes that are not text"))
                << error.message().toStdString();
        }
        return timer.elapsed();
    };
    for (const char *suffix : {"txt", "cue"}) {
        SCOPED_TRACE(suffix);
        const qint64 small = refusal(1024, suffix);
        const qint64 large = refusal(ImportLimits::MaxTextBytes, suffix);
        // Compared with the small file on the same machine and not with a fixed time, so a slow
        // machine doesn't fail. The 100 ms leave room for noise in the measurement.
        EXPECT_LE(large, small + 100) << "ms";
    }
}

// Each source that cannot be read: one error naming the file and the reason.
TEST_F(ImportTest, unreadableSourcesNameTheFileAndTheReason)
{
    QDir(m_dir.path()).mkdir("pictures");
    // A folder with files but no audio has to fail in the same way as an empty one.
    write("pictures/cover.jpg", "\xff\xd8\xff\xe0 not audio");
    QDir(m_dir.path()).mkdir("empty");
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // The import has to see what kind of file it is before it opens it, or this test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
    // A link to itself exists as a directory entry but can't be resolved, so the system reports
    // ELOOP and not a missing file.
    ASSERT_EQ(symlink("loop.txt", QFile::encodeName(path("loop.txt")).constData()), 0);

    // The files are written while this table is built, so they are in place before the loop
    // starts. "ELF" stands in a literal of its own because E would otherwise be read as part of
    // the hex escape before it. A single escape character is enough to refuse control.txt.
    const std::pair<QString, const char *> cases[] = {
        {path("missing.txt"), "No such file or directory"},
        {write("garbage.cue", "\x7f"
                              "ELF\x02\x01\x01\xff\xfe\x80 {TRACK} \"\n\x01"),
         "not a cue sheet: it holds bytes that are not text"},
        {write("syntax.cue", "FILE \"a.wav\" WAVE\nTRACK AUDIO 01\nINDEX 01 00:00:00\n"),
         "not a cue sheet with tracks"},
        {write("notracks.cue", "PERFORMER \"X\"\nTITLE \"Y\"\n"), "not a cue sheet with tracks"},
        {write("empty.txt", "\n\n   \n"), "no track lines"},
        {write("binary.txt", QByteArray("abc\0def", 7)), "not a text list"},
        {write("control.txt", "1. One\n2. Two\x1b[0m\n"), "not a text list"},
        // A format TagLib does not know, with no zero byte in it.
        {write("silence.shn", "ajkg\x02\xfb\xb1p\t\xf9%YR\xa4\xd1\xa8\xd4KW \xd5\xa8\xb6km\xd2"
                              "A\x80@ \n\x13\xe7\x8c\n"),
         "not a text list"},
        {write("binary.cue", QByteArray("TRACK\0\0", 7)), "not a cue sheet"},
        {write("broken.flac", "fLaC but nothing after it"), "tags cannot be read"},
        {path("pictures"), "no audio files"},
        {path("empty"), "no audio files"},
        {path("pipe.txt"), "not a regular file"},
        {path("loop.txt"), "Too many levels of symbolic links"},
    };
    for (const auto &[source, reason] : cases) {
        SCOPED_TRACE(source.toStdString());
        try {
            // The good list comes first and would import on its own. One unreadable source still
            // fails the whole call, and the message has to name the second source and not the
            // first.
            importPaths({write("good.txt", "1. fine\n"), source});
            ADD_FAILURE() << "no error";
        } catch (const ImportError &error) {
            EXPECT_TRUE(error.message().contains('"' + source + '"'))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QLatin1String(reason)))
                << error.message().toStdString();
        }
    }
}

// Adds real audio files to the fixture, copied from s_audio and tagged as a test needs them.
class AudioImportTest : public AudioSuite<ImportTest>
{
protected:
    // The suffix of the name picks the format, and just the last one counts: "1 One.v2.ogg" is
    // copied as ogg. The path is relative to the temporary folder.
    QString audio(const QString &name, const Tags &tags = {}) const
    {
        const QString file = path(name);
        // Creates the parent folders, so a name such as "disc/sub/03.flac" works without further
        // setup. Calls to write() into the same folder have to come after this.
        QDir().mkpath(QFileInfo(file).path());
        EXPECT_TRUE(s_audio->copy(QFileInfo(name).suffix(), file, tags)) << name.toStdString();
        return file;
    }
};

TEST_F(AudioImportTest, eachFormatGivesItsTags)
{
    for (const QString &format : AudioFixtures::formats()) {
        SCOPED_TRACE(format.toStdString());
        // The ï checks that text beyond ASCII survives each format's tags, and the format's name
        // in the title ties the result to the file that was read.
        const QString file =
            audio("one." + format,
                  {{"TITLE", "T\u00eftle " + format}, {"ARTIST", "Art"}, {"ALBUM", "Alb"}});
        const CoverDraft draft = importPaths({file});
        EXPECT_EQ(draft.tracks, QStringList{"T\u00eftle " + format});
        EXPECT_EQ(draft.artist, QStringLiteral("Art"));
        EXPECT_EQ(draft.title, QStringLiteral("Alb"));
    }
}

struct FolderFile
{
    QString name;
    Tags tags;
};

// One folder to build and the draft it has to give. Files are mostly listed out of their final
// order, so the order in which they were created can't pass for the right one.
struct FolderCase
{
    const char *name;
    QList<FolderFile> files;
    QStringList tracks;
    std::optional<QString> artist;
    std::optional<QString> title;
};

TEST_F(AudioImportTest, foldersInDiscTrackAndNameOrder)
{
    // "2/3" counts as track 2, and 10 sorts after 3 as a number. A file without tags takes its
    // number from the start of its name, so 05.wav follows tagged track 4, and "02 untagged.wav"
    // falls between tracks 1 and 3 of disc 2 although it names no disc. A number at the end, as in
    // "bonus 2", is no track number. Album artists outrank artists, files that name none have no
    // say, and differing names give "Various Artists", while differing albums give no title.
    const FolderCase cases[] = {
        {"track numbers across formats",
         {{"a.mp3", {{"TITLE", "Three"}, {"TRACKNUMBER", "3"}, {"ARTIST", "X"}, {"ALBUM", "L"}}},
          {"b.flac", {{"TITLE", "One"}, {"TRACKNUMBER", "1"}, {"ARTIST", "X"}, {"ALBUM", "L"}}},
          {"c.ogg", {{"TITLE", "Two"}, {"TRACKNUMBER", "2/3"}, {"ARTIST", "X"}, {"ALBUM", "L"}}},
          {"d.opus", {{"TITLE", "Ten"}, {"TRACKNUMBER", "10"}, {"ARTIST", "X"}, {"ALBUM", "L"}}}},
         {"One", "Two", "Three", "Ten"},
         "X",
         "L"},
        {"disc before track",
         {{"1.flac", {{"TITLE", "2-1"}, {"DISCNUMBER", "2/2"}, {"TRACKNUMBER", "1"}}},
          {"2.flac", {{"TITLE", "1-2"}, {"DISCNUMBER", "1"}, {"TRACKNUMBER", "2"}}},
          {"3.flac", {{"TITLE", "1-1"}, {"DISCNUMBER", "1"}, {"TRACKNUMBER", "1"}}}},
         {"1-1", "1-2", "2-1"},
         std::nullopt,
         std::nullopt},
        {"untagged: natural name order, names without extension",
         {{"10 Ten.wav", {}}, {"2 Two.flac", {}}, {"1 One.v2.ogg", {}}},
         {"1 One.v2", "2 Two", "10 Ten"},
         std::nullopt,
         std::nullopt},
        {"album artist first",
         {{"1.flac", {{"TITLE", "A"}, {"ARTIST", "Guest"}, {"ALBUMARTIST", "Band"}}},
          {"2.flac", {{"TITLE", "B"}, {"ARTIST", "Band"}, {"ALBUMARTIST", "Band"}}}},
         {"A", "B"},
         "Band",
         std::nullopt},
        {"tagged 01-04 with an untagged WAV and Ogg: in their names' places",
         {{"06.ogg", {}},
          {"05.wav", {}},
          {"03.flac",
           {{"TITLE", "Three"},
            {"TRACKNUMBER", "3"},
            {"DISCNUMBER", "1/1"},
            {"ARTIST", "X"},
            {"ALBUM", "L"}}},
          {"01.flac",
           {{"TITLE", "One"},
            {"TRACKNUMBER", "1"},
            {"DISCNUMBER", "1/1"},
            {"ARTIST", "X"},
            {"ALBUM", "L"}}},
          {"04.flac",
           {{"TITLE", "Four"},
            {"TRACKNUMBER", "4"},
            {"DISCNUMBER", "1/1"},
            {"ARTIST", "X"},
            {"ALBUM", "L"}}},
          {"02.flac",
           {{"TITLE", "Two"},
            {"TRACKNUMBER", "2"},
            {"DISCNUMBER", "1/1"},
            {"ARTIST", "X"},
            {"ALBUM", "L"}}}},
         {"One", "Two", "Three", "Four", "05", "06"},
         "X",
         "L"},
        {"no number at all: after the numbered, in name order",
         {{"Outro.wav", {}},
          {"bonus 2.flac", {}},
          {"bonus 10.flac", {}},
          {"x.flac", {{"TITLE", "Tagged 2"}, {"TRACKNUMBER", "2"}}},
          {"1 Intro.ogg", {}}},
         {"1 Intro", "Tagged 2", "bonus 2", "bonus 10", "Outro"},
         std::nullopt,
         std::nullopt},
        {"an untagged file among disc 2's tracks",
         {{"a.flac", {{"TITLE", "2-3"}, {"TRACKNUMBER", "3"}, {"DISCNUMBER", "2"}}},
          {"02 untagged.wav", {}},
          {"b.flac", {{"TITLE", "2-1"}, {"TRACKNUMBER", "1"}, {"DISCNUMBER", "2"}}}},
         {"2-1", "02 untagged", "2-3"},
         std::nullopt,
         std::nullopt},
        {"the album artist of those that name one",
         {{"1.flac", {{"TITLE", "A"}, {"ARTIST", "Guest"}, {"ALBUMARTIST", "Band"}}},
          {"2.flac", {{"TITLE", "B"}, {"ARTIST", "Other"}}},
          {"3.wav", {}}},
         {"A", "B", "3"},
         "Band",
         std::nullopt},
        {"the artist and album of those that name one",
         {{"1.flac", {{"TITLE", "A"}, {"ARTIST", "Solo"}, {"ALBUM", "Record"}}},
          {"2.flac", {{"TITLE", "B"}, {"ARTIST", "Solo"}}},
          {"3.ogg", {{"TITLE", "C"}}}},
         {"A", "B", "C"},
         "Solo",
         "Record"},
        {"album artists differ: Various Artists",
         {{"1.flac", {{"TITLE", "A"}, {"ALBUMARTIST", "One"}}},
          {"2.flac", {{"TITLE", "B"}, {"ALBUMARTIST", "Two"}}}},
         {"A", "B"},
         "Various Artists",
         std::nullopt},
        {"artists differ: Various Artists; albums differ: no title",
         {{"1.flac", {{"TITLE", "A"}, {"ARTIST", "One"}, {"ALBUM", "X"}}},
          {"2.flac", {{"TITLE", "B"}, {"ARTIST", "Two"}, {"ALBUM", "Y"}}}},
         {"A", "B"},
         "Various Artists",
         std::nullopt},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder named after the first 30 characters of its name. Those have to
        // differ between cases and hold no slash, or the files of two cases would end up in one
        // folder.
        const QString folder = path(QString::fromUtf8(c.name).left(30));
        for (const FolderFile &file : c.files)
            audio(QFileInfo(folder).fileName() + '/' + file.name, file.tags);
        // The folder itself is the source, so finding and sorting the files is left to the import.
        const CoverDraft draft = importPaths({folder});
        EXPECT_EQ(draft.tracks, c.tracks);
        EXPECT_EQ(draft.artist, c.artist);
        EXPECT_EQ(draft.title, c.title);
        EXPECT_EQ(draft.skipped, 0);
        EXPECT_FALSE(draft.cut);
    }
}

// What is not a track of this disc is passed over; audio that cannot be read is counted.
TEST_F(AudioImportTest, aFolderSkipsAndCountsWhatItCannotRead)
{
    const QString folder = path("disc");
    audio("disc/02.flac", {{"TITLE", "Two"}});
    audio("disc/01.mp3", {{"TITLE", "One"}});
    // Subfolders are not searched, and this file is not counted as skipped either. The same goes
    // for the hidden file and the two that aren't audio.
    audio("disc/sub/03.flac", {{"TITLE", "In a subfolder"}});
    audio("disc/.hidden.flac", {{"TITLE", "Hidden"}});
    write("disc/cover.jpg", "\xff\xd8");
    write("disc/rip.log", "log");
    write("disc/broken.ogg", "OggS and then nothing");
    // Has an audio suffix but can't be opened, so it counts as audio that could not be read.
    ASSERT_EQ(symlink("loop.flac", QFile::encodeName(folder + "/loop.flac").constData()), 0);
    // Points back at the folder itself. An import that followed it would find the same files
    // again.
    ASSERT_EQ(symlink(".", QFile::encodeName(folder + "/self").constData()), 0);

    const CoverDraft draft = importPaths({folder});
    EXPECT_EQ(draft.tracks, (QStringList{"One", "Two"}));
    EXPECT_EQ(draft.skipped, 2); // broken.ogg and the looping link
    // In name order and with full paths; the notice takes the folders off when it prints them.
    EXPECT_EQ(draft.skippedFiles, (QStringList{folder + "/broken.ogg", folder + "/loop.flac"}));
    // Skipped files don't set cut, which stands for the limits.
    EXPECT_FALSE(draft.cut);
}

// Sources follow one another in the order given; the first that names an artist or a title
// gives it; files given together are ordered by their tags.
TEST_F(AudioImportTest, severalSourcesInTheOrderGiven)
{
    const QString list = write("list.txt", "1. Listed\n");
    const QString sheet = write("disc.cue", "TITLE \"Sheet Title\"\nFILE \"a.wav\" WAVE\n"
                                            "TRACK 01 AUDIO\nTITLE \"Cued\"\nINDEX 01 00:00:00\n");
    // Given before track 1 and tagged as track 2. The two albums differ on purpose, so the pair of
    // files agrees on an artist but not on a title.
    const QString second = audio(
        "b.flac",
        {{"TITLE", "Second"}, {"TRACKNUMBER", "2"}, {"ARTIST", "Tagged"}, {"ALBUM", "Tag Album"}});
    const QString first = audio(
        "a.wav",
        {{"TITLE", "First"}, {"TRACKNUMBER", "1"}, {"ARTIST", "Tagged"}, {"ALBUM", "Other Album"}});
    // The two audio files stand next to each other and are sorted as one group, which puts "First"
    // before "Second", while the list and the sheet keep their places around them.
    const CoverDraft draft = importPaths({list, second, first, sheet});
    EXPECT_EQ(draft.tracks, (QStringList{"Listed", "First", "Second", "Cued"}));
    EXPECT_EQ(draft.artist, QStringLiteral("Tagged"));
    // The list names no title and the audio files disagree on theirs, so the first source to give
    // one is the sheet, although it comes last.
    EXPECT_EQ(draft.title, QStringLiteral("Sheet Title"));
}

// A name's bytes, as a folder or the command line gives them, come back whole at the open;
// only the bytes that are no UTF-8 are kept aside, and are shown as U+FFFD.
struct NameCase
{
    const char *name;
    // The name as the file system holds it, which need not be valid UTF-8.
    QByteArray bytes;
    QString shown;
};

TEST(FileNames, everyNameKeepsItsBytes)
{
    // An invalid sequence is shown as one U+FFFD per byte, not one for the sequence. C0 AF is an
    // overlong form of the slash and must not turn into one. ED A0 80 would be the surrogate
    // U+D800, and F4 90 80 80 would be U+110000, one past the last code point.
    const QList<NameCase> cases = {
        {"UTF-8", "caf\xc3\xa9 \xe2\x99\xab.txt", QStringLiteral("caf\u00e9 \u266b.txt")},
        {"Latin-1", "caf\xe9.txt", QStringLiteral("caf\ufffd.txt")},
        // U+10080 is the pair D800 DC80: its low half is no byte kept aside.
        {"beyond the first plane", "\xf0\x90\x82\x80\xf0\x9f\x8e\xb5",
         QStringLiteral("\U00010080\U0001f3b5")},
        {"overlong slash",
         "a\xc0\xaf"
         "b",
         QStringLiteral("a\ufffd\ufffdb")},
        {"encoded surrogate", "\xed\xa0\x80", QStringLiteral("\ufffd\ufffd\ufffd")},
        {"cut short", "x\xe2\x82", QStringLiteral("x\ufffd\ufffd")},
        {"past U+10FFFF", "\xf4\x90\x80\x80", QStringLiteral("\ufffd\ufffd\ufffd\ufffd")},
        {"every high byte alone", "\x80\xbf\xfe\xff", QStringLiteral("\ufffd\ufffd\ufffd\ufffd")},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = fileNameFromBytes(c.bytes);
        // The way back has to give the exact bytes, even for names whose shown form has lost them:
        // 80 and FF both appear as U+FFFD but must stay different files.
        EXPECT_EQ(fileNameBytes(name), c.bytes);
        EXPECT_EQ(shownFileName(name), c.shown);
    }
}

// A Latin-1 name, as old disks hold them: a list, a folder and a track named by its file are
// read; the messages and titles show the byte as U+FFFD.
TEST_F(AudioImportTest, namesThatAreNotUtf8AreRead)
{
    // write() and audio() take a QString, which QFile encodes as UTF-8, so they can't produce a
    // name with a lone E9 byte. This helper takes the bytes themselves.
    ByteNamedFiles made;
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/d\xe9j\xe0";
    ASSERT_TRUE(made.folder(folder));
    // The audio file is made under an ordinary name first and then moved. It has no title tag, so
    // its track title has to come from the name with the two E9 bytes.
    ASSERT_TRUE(
        made.moveHere(QFile::encodeName(audio("untagged.flac")), folder + "/\xe9t\xe9.flac"));
    const QByteArray list = QFile::encodeName(m_dir.path()) + "/caf\xe9.txt";
    ASSERT_TRUE(made.write(list, "Listed\n"));

    const CoverDraft draft = importPaths({fileNameFromBytes(list), fileNameFromBytes(folder)});
    // The second title is the file name without its suffix, with each of the two bytes shown as
    // U+FFFD around the t.
    EXPECT_EQ(draft.tracks, (QStringList{"Listed", QStringLiteral("\ufffdt\ufffd")}));
    try {
        // A name that doesn't exist, so the message has to carry the undecodable byte in its shown
        // form next to the system's reason.
        importPaths({fileNameFromBytes(list + ".gone")});
        ADD_FAILURE() << "a missing file was read";
    } catch (const ImportError &error) {
        EXPECT_EQ(error.message(), QString("Cannot import \"%1/caf\ufffd.txt.gone\": No such file "
                                           "or directory")
                                       .arg(m_dir.path()));
    }
}

TEST(NaturalOrder, numbersCountAsNumbers)
{
    // "02" and "2" have the same value, so the order needs a rule for such ties: std::sort is not
    // stable and could otherwise leave them either way round. Plain character order would put "10"
    // before "2".
    QStringList names = {"10.flac", "2.flac", "1.flac", "b.flac", "A.flac", "02.flac", "1a.flac"};
    std::sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, (QStringList{"1.flac", "1a.flac", "02.flac", "2.flac", "10.flac", "A.flac",
                                  "b.flac"}));
}

} // namespace
