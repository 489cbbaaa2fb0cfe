/*
 * Checks that a cover written to disk comes back equal, and that a file that is no cover, or a
 * write that cannot finish, ends in a CoverFileError. Round trips go through writeCoverFile and
 * readCoverFile in the fixture's temporary folder; coverFileBytes and parseCoverFile serve where
 * no file is needed. The checks for absent keys rest on sample() leaving the optional parts unset.
 * The failing write lowers a limit of the whole process, which has to be put back before its
 * results are checked.
 */
#include "PictureFixture.h"
#include "cover/CoverFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Non-ASCII letters, outer spaces, an empty line, quotes and a backslash are all here, so trimming
// or wrong escaping shows up as an unequal cover. Picture, line info, case and crop marks stay
// unset; tests that look for absent keys depend on that.
Cover sample()
{
    // Replaced lines keep whatever form they were typed in.
    return {{"1. Ünïcödé — first", "   spaced  ", "", "3. \"quoted\" \\ back"},
            "The Artist",
            "The Title",
            "DejaVu Serif",
            true,
            true};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE leaves just this helper, so the calling test runs on. The bytes are flushed when
    // file goes out of scope, before the reader opens it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class CoverFile : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the folder starts empty; the checks that
    // list its files rely on that.
    QTemporaryDir dir;
    QString path(const char *name = "cover.quirewell") const { return dir.filePath(name); }
};

TEST_F(CoverFile, keepsEverythingVerbatim)
{
    writeCoverFile(path(), sample());
    EXPECT_EQ(readCoverFile(path()), sample());
    // Nothing beside the cover: the temporary file became it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cover.quirewell"});
}

// The picture's bytes go into the file and come back as they were, never encoded again, so a
// cover prints the same wherever it is opened.
TEST_F(CoverFile, keepsThePicturesOwnBytes)
{
    for (const char *format : {"jpeg", "png"}) {
        SCOPED_TRACE(format);
        Cover cover = sample();
        cover.picture = pictures::picture(pictures::quadrants({64, 48}), format);
        writeCoverFile(path(), cover);
        const Cover read = readCoverFile(path());
        EXPECT_EQ(read, cover);
        ASSERT_TRUE(read.picture);
        EXPECT_EQ(read.picture->bytes, cover.picture->bytes);
        // The search needs the base64 text in one unbroken run, with no line breaks or escaped
        // slashes.
        EXPECT_TRUE(readAll(path()).contains(cover.picture->bytes.toBase64()));
    }
}

// Lengths, headings and the lengths hidden come back as they were; a cover without them is
// written as it always was.
TEST_F(CoverFile, keepsWhatEachLineCarries)
{
    Cover cover = sample();
    // One entry for each of the four sample lines, since the reader refuses a count that differs.
    // Lengths are in milliseconds: 225'000 is 3:45 and 3'723'400 is 1:02:03.4. The third entry has
    // neither length nor heading.
    cover.lineInfo = {{std::nullopt, true}, {225'000, false}, {}, {3'723'400, false}};
    cover.showLengths = false;
    writeCoverFile(path(), cover);
    EXPECT_EQ(readCoverFile(path()), cover);

    const QByteArray plain = coverFileBytes(sample());
    for (const char *key : {"lengths", "headings", "showLengths"})
        EXPECT_FALSE(plain.contains(key)) << key;
}

// The case and crop marks come back as they were; a jewel case without crop marks is written as
// it always was, so older versions read it.
TEST_F(CoverFile, keepsTheCaseAndCropMarks)
{
    for (const CaseKind kind :
         {CaseKind::Jewel, CaseKind::Slim, CaseKind::Dvd, CaseKind::Booklet}) {
        for (const bool marks : {false, true}) {
            Cover cover = sample();
            cover.caseKind = kind;
            cover.cropMarks = marks;
            writeCoverFile(path(), cover);
            EXPECT_EQ(readCoverFile(path()), cover) << caseName(kind).toStdString() << marks;
        }
    }
    const QByteArray plain = coverFileBytes(sample());
    for (const char *key : {"\"case\"", "cropMarks"})
        EXPECT_FALSE(plain.contains(key)) << key;
}

TEST_F(CoverFile, fieldsMissingFromAnOlderFileTakeTheirStartingValues)
{
    // Format and version are required; whatever else is absent falls back to the values of a
    // default-built Cover.
    const Cover cover = parseCoverFile(R"({"format":"quirewell-cover","version":1})", "f");
    EXPECT_EQ(cover, Cover{});
}

// One refused file: bytes is its whole content, reason a piece of text the message must contain,
// and name labels a failure.
struct Hostile
{
    const char *name;
    QByteArray bytes;
    const char *reason;
};

TEST_F(CoverFile, refusesHostileFilesWithOneMessageNamingTheFile)
{
    // Left open after the comma, so a row adds its own fields and the closing brace.
    const QByteArray head = R"({"format":"quirewell-cover","version":1,)";
    const QByteArray png = pictures::encoded(pictures::quadrants({64, 48}), "png");
    const auto withPicture = [&](const QByteArray &format, const QByteArray &data) {
        return head + R"("picture":{"format":")" + format + R"(","data":")" + data + "\"}}";
    };
    // MaxCoverLines repeats plus one last empty text make 10001 lines, one too many, and four more
    // base64 characters carry three more bytes. Positions in headings count from 0, so 1 is
    // already past a single line. The last row cuts head off a picture file to put an oversized
    // artist before the picture: the larger allowance for pictures does not stretch to the texts.
    const Hostile cases[] = {
        {"empty", "", "damaged"},
        {"not JSON", "1. Track\n2. Track\n", "damaged"},
        {"cut short", coverFileBytes(sample()).left(40), "damaged"},
        {"array", "[1, 2]", "not a Quirewell cover"},
        {"other JSON", R"({"lines":["a"]})", "not a Quirewell cover"},
        {"no version", R"({"format":"quirewell-cover"})", "version is missing"},
        {"version text", R"({"format":"quirewell-cover","version":"1"})", "version is missing"},
        {"version fraction", R"({"format":"quirewell-cover","version":1.5})", "version is missing"},
        {"version zero", R"({"format":"quirewell-cover","version":0})", "version is missing"},
        {"newer", R"({"format":"quirewell-cover","version":2})", "newer Quirewell"},
        {"huge version", R"({"format":"quirewell-cover","version":1e300})", "version is missing"},
        {"lines not a list", head + R"("lines":"1. a"})", "\"lines\" is not a list"},
        {"line not text", head + R"("lines":["1. a", 2]})", "a track line is not a text"},
        {"artist not text", head + R"("artist":null})", "\"artist\" is not a text"},
        {"font not text", head + R"("fontName":["Arial"]})", "\"fontName\" is not a text"},
        {"centered not bool", head + R"("centered":1})", "\"centered\" is not true or false"},
        {"swap not bool", head + R"("swapSpines":"yes"})", "\"swapSpines\" is not true or false"},
        {"fewer lengths than lines", head + R"("lines":["a","b"],"lengths":[1000]})",
         "track lengths do not match its lines"},
        {"lengths without lines", head + R"("lengths":[1000]})",
         "track lengths do not match its lines"},
        {"lengths not a list", head + R"("lines":["a"],"lengths":1000})",
         "track lengths do not match its lines"},
        {"a length not a number", head + R"("lines":["a"],"lengths":["3:45"]})",
         "track lengths do not match its lines"},
        {"a negative length", head + R"("lines":["a"],"lengths":[-1]})",
         "track lengths do not match its lines"},
        {"a length of 100 hours", head + R"("lines":["a"],"lengths":[360000000]})",
         "track lengths do not match its lines"},
        {"a heading past the lines", head + R"("lines":["a"],"headings":[1]})",
         "\"headings\" is not a list of line positions"},
        {"a heading with a length", head + R"("lines":["a"],"lengths":[1],"headings":[0]})",
         "\"headings\" is not a list of line positions"},
        {"show lengths not bool", head + R"("showLengths":0})",
         "\"showLengths\" is not true or false"},
        {"case not text", head + R"("case":2})", "\"case\" is not a text"},
        {"case unknown", head + R"("case":"booklet-deluxe"})", "\"case\" is not a case"},
        {"crop marks not bool", head + R"("cropMarks":"yes"})",
         "\"cropMarks\" is not true or false"},
        {"too many lines",
         head + "\"lines\":[" + QByteArray("\"\",").repeated(MaxCoverLines) + "\"\"]}",
         "more than 10000 track lines"},
        {"too large", head + "\"artist\":\"" + QByteArray(MaxCoverFileBytes, 'a') + "\"}",
         "larger than 4 MiB"},
        {"picture not an object", head + R"("picture":"cover.jpg"})", "\"picture\" is not"},
        {"picture without data", head + R"("picture":{"format":"png"}})", "\"picture\" is not"},
        {"picture not base64", withPicture("png", "not base64!"), "picture's data is damaged"},
        {"picture of another format", withPicture("jpeg", png.toBase64()), "not the JPEG picture"},
        {"picture cut short", withPicture("png", png.left(png.size() - 20).toBase64()),
         "cut short"},
        {"picture bomb", withPicture("png", pictures::pngDeclaring(30000, 30000).toBase64()),
         "30000 x 30000"},
        {"picture too large", withPicture("png", QByteArray(MaxCoverPictureChars + 4, 'A')),
         "larger than 16 MiB"},
        {"texts too large beside a picture",
         head + "\"artist\":\"" + QByteArray(MaxCoverFileBytes, 'a') + "\"," +
             withPicture("png", png.toBase64()).mid(head.size()),
         "larger than 4 MiB"},
    };
    for (const Hostile &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path(), c.bytes);
        try {
            readCoverFile(path());
            // Notes the failure without leaving the loop, so the later rows are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const CoverFileError &error) {
            const QString message = error.message();
            EXPECT_TRUE(message.contains(path())) << message.toStdString();
            EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
            EXPECT_FALSE(message.contains('\n')) << message.toStdString();
        }
    }
}

TEST_F(CoverFile, aMissingFileOrAFolderIsRefused)
{
    EXPECT_THROW(readCoverFile(path("none.quirewell")), CoverFileError);
    EXPECT_THROW(readCoverFile(dir.path()), CoverFileError);
}

// A write that fails half-way, as on a full disk: files may grow to no more than a few
// bytes, so the new cover cannot be written whole.
TEST_F(CoverFile, aFailingWriteLeavesTheOldFileWhole)
{
    writeCoverFile(path(), sample());
    const QByteArray old = readAll(path());

    Cover longer = sample();
    // 2000 lines of 35 characters are about 70,000 bytes, far over the 4096 allowed below, yet
    // within the 10000 lines and 4 MiB that a reader accepts.
    longer.lines << QStringList(2000, "a long track line that will not fit");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write return an error instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The hard limit stays as it was, so the process may raise the soft one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is kept and checked later, because an assertion that left the test here would
    // leave the limit on for the tests that follow.
    bool refused = false;
    QString message;
    try {
        writeCoverFile(path(), longer);
    } catch (const CoverFileError &error) {
        refused = true;
        message = error.message();
    }
    // The limit goes back first, so SIGXFSZ is still ignored while the small limit holds.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_TRUE(refused);
    EXPECT_TRUE(message.contains(path())) << message.toStdString();
    EXPECT_EQ(readAll(path()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cover.quirewell"});
}

TEST_F(CoverFile, aFolderThatCannotTakeTheFileIsReported)
{
    // The fixture makes no folder named missing, and the writer must refuse instead of creating
    // it.
    EXPECT_THROW(writeCoverFile(path("missing/cover.quirewell"), sample()), CoverFileError);
}

} // namespace
