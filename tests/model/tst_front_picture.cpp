#include "AudioSuite.h"
#include "PictureFixture.h"
#include "PngFixture.h"
#include "canvas/Picture.h"
#include "cover/CoverFile.h"
#include "cover/Gathering.h"
#include "import/CoverPictures.h"
#include "import/ImportNotice.h"
#include "import/Importer.h"
#include "layout/CoverSheet.h"
#include "page/PdfPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <taglib/fileref.h>

namespace {

using namespace pictures;

// Where the real-world files from other projects' tests lie, when they are there.
QString realWorld(const QString &name)
{
    return QStringLiteral(QUIREWELL_SOURCE_DIR "/../shared/realworld/audio/") + name;
}

// The bytes of pictures of every kind a test needs, each told apart by its size.
const QByteArray Front = encoded(quadrants({40, 40}), "jpeg");
const QByteArray Back = encoded(quadrants({41, 41}), "png");
const QByteArray Other = encoded(quadrants({42, 42}), "jpeg");
const QByteArray Beside = encoded(quadrants({43, 43}), "png");
const QByteArray Another = encoded(quadrants({44, 44}), "jpeg");

constexpr int FrontCover = 3, BackCover = 4, OtherKind = 0, Leaflet = 5, Artist = 8;

class FrontPicture : public AudioSuite<>
{
public:
    QString path(const QString &name) const { return dir.filePath(prefix + name); }
    // A tagged audio file carrying these pictures.
    QString audio(const QString &name, const std::vector<std::pair<QByteArray, int>> &carried = {})
    {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).path());
        EXPECT_TRUE(
            s_audio->copy(QFileInfo(name).suffix(), file, {{"TITLE", QFileInfo(name).baseName()}}));
        if (!carried.empty()) {
            EXPECT_TRUE(AudioFixtures::addPictures(file, carried)) << name.toStdString();
        }
        return file;
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    // A case of which picture an import takes, and what its notice says of the others.
    struct PickCase
    {
        const char *what;
        std::function<QStringList(FrontPicture &)> make; // the sources to import
        QByteArray expected;                             // empty: no picture
        QStringList passedOver;                          // what the notice says of each
    };
    // Imports the case's sources in a folder of their own, named by `folder`.
    void expectPicked(const PickCase &c, const QString &folder)
    {
        prefix = folder + '/';
        const CoverDraft draft = importPaths(c.make(*this));
        QString leftOut;
        const std::optional<CoverPicture> taken = importedPicture(std::nullopt, draft, &leftOut);
        EXPECT_EQ(taken ? taken->bytes : QByteArray(), c.expected);
        QStringList expected;
        for (const QString &passed : c.passedOver)
            expected << QString(passed).replace("\"a/", '"' + dir.filePath(prefix + "a/"));
        EXPECT_EQ(leftOut, expected.join("; "));
    }

    QTemporaryDir dir;
    QString prefix; // a folder of its own for each case of a table
};

// Each way a picture comes with the music, and which one wins where there are several: the
// front cover before other kinds, the files' own before one beside them, and for a cue sheet
// the one beside it before the files it names.
TEST_F(FrontPicture, importsTakeThePictureTheSourcesCarry)
{
    struct Case
    {
        const char *what;
        std::function<QStringList(FrontPicture &)> make; // the sources to import
        QByteArray expected;                             // empty: no picture
        const char *origin;                              // the file it comes from
    };
    const Case cases[] = {
        {"embedded in FLAC",
         [](FrontPicture &t) {
             return QStringList{t.audio("a/1.flac", {{Front, FrontCover}})};
         },
         Front, "a/1.flac"},
        {"embedded in MP3",
         [](FrontPicture &t) {
             return QStringList{t.audio("a/1.mp3", {{Front, FrontCover}})};
         },
         Front, "a/1.mp3"},
        {"embedded in Ogg Vorbis",
         [](FrontPicture &t) {
             return QStringList{t.audio("a/1.ogg", {{Front, FrontCover}})};
         },
         Front, "a/1.ogg"},
        {"embedded in Opus",
         [](FrontPicture &t) {
             return QStringList{t.audio("a/1.opus", {{Front, FrontCover}})};
         },
         Front, "a/1.opus"},
        {"a folder's files",
         [](FrontPicture &t) {
             t.audio("a/1.flac");
             t.audio("a/2.flac", {{Front, FrontCover}});
             return QStringList{t.path("a")};
         },
         Front, "a/2.flac"},
        {"the front cover before the back",
         [](FrontPicture &t) {
             return QStringList{t.audio("a/1.flac", {{Back, BackCover}, {Front, FrontCover}})};
         },
         Front, "a/1.flac"},
        {"no front cover: the first",
         [](FrontPicture &t) {
             return QStringList{t.audio("a/1.mp3", {{Other, OtherKind}, {Back, BackCover}})};
         },
         Other, "a/1.mp3"},
        {"a later file's front cover before a first file's other kind",
         [](FrontPicture &t) {
             t.audio("a/1.flac", {{Other, OtherKind}});
             t.audio("a/2.flac", {{Front, FrontCover}});
             return QStringList{t.path("a")};
         },
         Front, "a/2.flac"},
        {"a picture file in the folder",
         [](FrontPicture &t) {
             t.audio("a/1.flac");
             t.file("a/cover.jpg", Front);
             return QStringList{t.path("a")};
         },
         Front, "a/cover.jpg"},
        {"beside audio files given",
         [](FrontPicture &t) {
             t.file("a/Folder.PNG", Beside);
             return QStringList{t.audio("a/1.ogg")};
         },
         Beside, "a/Folder.PNG"},
        {"embedded before beside",
         [](FrontPicture &t) {
             t.file("a/cover.png", Beside);
             return QStringList{t.audio("a/1.flac", {{Front, FrontCover}})};
         },
         Front, "a/1.flac"},
        {"cover, folder, front, album in that order",
         [](FrontPicture &t) {
             t.file("a/album.jpg", Another);
             t.file("a/FRONT.jpeg", Other);
             t.file("a/folder.png", Beside);
             t.audio("a/1.flac");
             return QStringList{t.path("a")};
         },
         Beside, "a/folder.png"},
        {"not JPEG or PNG: passed over",
         [](FrontPicture &t) {
             t.file("a/cover.jpg", Beside);
             return QStringList{
                 t.audio("a/1.flac", {{QByteArray("GIF89a\x01\0\x01\0\0\0\0;", 14), FrontCover}})};
         },
         Beside, "a/cover.jpg"},
        {"beside a cue sheet",
         [](FrontPicture &t) {
             t.audio("c/1.flac", {{Front, FrontCover}});
             t.file("c/cover.jpg", Beside);
             return QStringList{t.file(
                 "c/disc.cue", "FILE \"1.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n")};
         },
         Beside, "c/cover.jpg"},
        {"in the files a cue sheet names",
         [](FrontPicture &t) {
             t.audio("c/sub/1.flac", {{Front, FrontCover}});
             return QStringList{
                 t.file("c/disc.cue",
                        "FILE \"sub\\1.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n")};
         },
         Front, "c/sub/1.flac"},
        {"none", [](FrontPicture &t) { return QStringList{t.audio("a/1.flac")}; }, {}, ""},
        {"a text list brings none",
         [](FrontPicture &t) {
             t.file("t/cover.jpg", Front);
             return QStringList{t.file("t/list.txt", "One\nTwo\n")};
         },
         {},
         ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prefix = QString::number(++n) + '/';
        const CoverDraft draft = importPaths(c.make(*this));
        std::optional<FoundPicture> taken;
        offerFrontPictures(draft.pictureSources, [&](const FoundPicture &found) {
            if (!found.picture.format.isEmpty())
                taken = found;
            return taken.has_value();
        });
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(taken);
            EXPECT_FALSE(importedPicture(std::nullopt, draft));
            continue;
        }
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->picture.bytes, c.expected);
        EXPECT_EQ(taken->picture.format, PictureFormat::of(c.expected));
        EXPECT_EQ(taken->origin, path(c.origin));
        EXPECT_EQ(importedPicture(std::nullopt, draft), taken->picture);
    }
}

// Files written by other programs, where they lie: MP4 covr items have no kind, so the first
// is the front cover; an ID3v2 picture of another kind is offered when it is the only one, and
// a BMP is offered for the decoder to refuse.
TEST_F(FrontPicture, picturesInOtherProgramsFiles)
{
    struct Case
    {
        const char *file;
        QByteArray format; // empty: no picture taken
        QSize size;
    };
    const Case cases[] = {
        {"mutagen-covr-with-name.m4a", "png", {2, 2}},
        {"mutagen-nero-chapters.m4b", "jpeg", {500, 500}},
        {"taglib-itunes10.mp3", "png", {48, 48}},
        {"taglib-silence-44-s.flac", "png", {1, 1}},
        {"taglib-compressed_id3_frame.mp3", {}, {}}, // a BMP: refused
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = realWorld(c.file);
        if (!QFileInfo::exists(path)) {
            if (!qEnvironmentVariableIsEmpty("CI"))
                ADD_FAILURE() << "missing " << path.toStdString();
            continue;
        }
        TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
        ASSERT_FALSE(ref.isNull());
        const std::vector<EmbeddedPicture> found = embeddedPictures(*ref.file());
        ASSERT_FALSE(found.empty());
        // The front cover, else the first: what the import offers first.
        const auto front = std::find_if(found.begin(), found.end(),
                                        [](const EmbeddedPicture &e) { return e.front; });
        const EmbeddedPicture &first = front != found.end() ? *front : found.front();
        EXPECT_EQ(first.picture.format, c.format);
        if (c.format.isEmpty()) {
            EXPECT_THROW(Picture::decode(first.picture, path), PictureError);
            continue;
        }
        EXPECT_EQ(Picture::decode(first.picture, path).size(), c.size);
    }
}

// Without a front cover a file gives the one picture it carries, whatever its kind, else its
// first of kind "Other" (what taggers write when they name none); of several named kinds, none
// of them the cover, it gives none, and the notice says why, once for the same pictures.
TEST_F(FrontPicture, withoutAFrontCoverTheOnePictureElseTheUnnamedOne)
{
    using Case = PickCase;
    std::vector<Case> cases;
    for (const char *format : {"flac", "mp3", "ogg", "opus"})
        cases.push_back(
            {format,
             [format](FrontPicture &t) {
                 return QStringList{t.audio(QString("a/1.") + format, {{Other, OtherKind}})};
             },
             Other,
             {}});
    const QString several = "the pictures in \"a/1.mp3\" were left out: none is the front cover "
                            "or of kind \"Other\"";
    cases.insert(
        cases.end(),
        {
            {"a back cover alone",
             [](FrontPicture &t) {
                 return QStringList{t.audio("a/1.mp3", {{Back, BackCover}})};
             },
             Back,
             {}},
            {"the unnamed one before a back cover that comes first",
             [](FrontPicture &t) {
                 return QStringList{t.audio("a/1.mp3", {{Back, BackCover}, {Other, OtherKind}})};
             },
             Other,
             {}},
            {"two unnamed: the first",
             [](FrontPicture &t) {
                 return QStringList{
                     t.audio("a/1.flac", {{Another, OtherKind}, {Other, OtherKind}})};
             },
             Another,
             {}},
            {"a back cover, a leaflet and the artist: none",
             [](FrontPicture &t) {
                 return QStringList{
                     t.audio("a/1.mp3", {{Back, BackCover}, {Another, Leaflet}, {Other, Artist}})};
             },
             {},
             {several}},
            {"the same in every track: named once, and a picture beside taken",
             [](FrontPicture &t) {
                 t.audio("a/1.mp3", {{Back, BackCover}, {Another, Leaflet}});
                 t.audio("a/2.mp3", {{Back, BackCover}, {Another, Leaflet}});
                 t.file("a/folder.png", Beside);
                 return QStringList{t.path("a")};
             },
             Beside,
             {several}},
        });
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectPicked(c, "rule" + QString::number(++n));
    }

    // A real MP3 whose one picture is of kind "Other", as the import takes it.
    const QString real = realWorld("taglib-itunes10.mp3");
    if (!QFileInfo::exists(real)) {
        if (!qEnvironmentVariableIsEmpty("CI"))
            ADD_FAILURE() << "missing " << real.toStdString();
        return;
    }
    const std::optional<CoverPicture> taken = importedPicture(std::nullopt, importPaths({real}));
    ASSERT_TRUE(taken);
    EXPECT_EQ(Picture::decode(*taken, real).size(), QSize(48, 48));
}

// An import gives a picture only to a cover that has none; a picture the user chose stays.
TEST_F(FrontPicture, anImportNeverReplacesAPicture)
{
    const QString source = audio("a/1.flac", {{Front, FrontCover}});
    const CoverPicture chosen = picture(quadrants({10, 10}));

    Cover withOne{.lines = {"1. Mine"}, .picture = chosen};
    appendDraft(withOne, importPaths({source}));
    EXPECT_EQ(withOne.picture, chosen);
    EXPECT_EQ(withOne.lines, QStringList({"1. Mine", "2. 1"}));

    Cover without{.lines = {"1. Mine"}};
    appendDraft(without, importPaths({source}));
    ASSERT_TRUE(without.picture);
    EXPECT_EQ(without.picture->bytes, Front);

    // A saved cover's picture is the user's too; a picture file given is chosen over both.
    Cover saved{.lines = {"1. Saved"}, .picture = chosen};
    const QString coverFile = path("saved.quirewell");
    writeCoverFile(coverFile, saved);
    EXPECT_EQ(gatherCover({coverFile, source}).picture, chosen);
    const QString given = file("given.png", Beside);
    const Cover withGiven = gatherCover({coverFile, given, source});
    ASSERT_TRUE(withGiven.picture);
    EXPECT_EQ(withGiven.picture->bytes, Beside);
    EXPECT_EQ(withGiven.lines, QStringList({"1. Saved", "2. 1"}));
}

// A picture that cannot be used: given by name, nothing is gathered and one message names it;
// found beside the music, the tracks come in without it and the reason is told.
TEST_F(FrontPicture, aHostilePictureIsNamedAndChangesNothing)
{
    const QByteArray cut = encoded(bands({640, 480}), "jpeg");
    const QString damaged = file("a/cover.jpg", cut.left(cut.size() * 7 / 10));
    const QString source = audio("a/1.flac");
    try {
        gatherSources({source, damaged});
        ADD_FAILURE() << "accepted";
    } catch (const PictureError &error) {
        EXPECT_TRUE(error.message().contains(damaged)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("cut short")) << error.message().toStdString();
    }

    const CoverDraft draft = importPaths({path("a")});
    EXPECT_EQ(draft.tracks, QStringList{"1"});
    QString leftOut;
    EXPECT_FALSE(importedPicture(std::nullopt, draft, &leftOut));
    EXPECT_TRUE(leftOut.contains(damaged)) << leftOut.toStdString();
    EXPECT_TRUE(leftOut.contains("cut short")) << leftOut.toStdString();
    Cover cover;
    appendDraft(cover, draft);
    EXPECT_FALSE(cover.picture);
    EXPECT_EQ(cover.lines, QStringList{"1. 1"});
}

// A picture that cannot be used gives way to the next best; the import's notice names each
// one passed over and why, and nothing else reaches the terminal.
TEST_F(FrontPicture, aPictureThatCannotBeUsedGivesWayToTheNext)
{
    const QByteArray cut = Other.left(Other.size() * 7 / 10);
    const QByteArray gif("GIF89a\x01\0\x01\0\0\0\0;", 14);
    using Case = PickCase;
    const Case cases[] = {
        {"a cut-short front cover, a good back cover",
         [&](FrontPicture &t) {
             return QStringList{t.audio("a/1.flac", {{Back, BackCover}, {cut, FrontCover}})};
         },
         Back,
         {"the picture in \"a/1.flac\" was left out: it is cut short"}},
        {"a cut-short front cover, a good cover.jpg beside",
         [&](FrontPicture &t) {
             t.file("a/cover.jpg", Front);
             return QStringList{t.audio("a/1.flac", {{cut, FrontCover}})};
         },
         Front,
         {"the picture in \"a/1.flac\" was left out: it is cut short"}},
        {"a cut-short cover.jpg, a good folder.jpg",
         [&](FrontPicture &t) {
             t.file("a/cover.jpg", cut);
             t.file("a/folder.jpg", Another);
             t.audio("a/1.flac");
             return QStringList{t.path("a")};
         },
         Another,
         {"the picture \"a/cover.jpg\" was left out: it is cut short"}},
        {"a JPEG named cover.png: taken for what it is",
         [&](FrontPicture &t) {
             t.file("a/cover.png", Front);
             return QStringList{t.audio("a/1.ogg")};
         },
         Front,
         {}},
        {"a GIF named cover.png",
         [&](FrontPicture &t) {
             t.file("a/cover.png", gif);
             return QStringList{t.audio("a/1.ogg")};
         },
         {},
         {"the picture \"a/cover.png\" was left out: it is not a JPEG or PNG picture"}},
        {"a PNG whose data has a wrong checksum, embedded",
         [&](FrontPicture &t) {
             return QStringList{
                 t.audio("a/1.mp3", {{pngs::withBadDataChecksum(Beside), FrontCover}})};
         },
         {},
         {"the picture in \"a/1.mp3\" was left out: it is damaged (IDAT: CRC error)"}},
        {"the same broken cover in every track, named once",
         [&](FrontPicture &t) {
             t.audio("a/1.flac", {{cut, FrontCover}});
             t.audio("a/2.flac", {{cut, FrontCover}, {Back, OtherKind}});
             return QStringList{t.path("a")};
         },
         Back,
         {"the picture in \"a/1.flac\" was left out: it is cut short"}},
    };
    int n = 0;
    testing::internal::CaptureStderr();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectPicked(c, QString::number(++n));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // As the import's notice says it.
    prefix = "notice/";
    const CoverDraft draft = importPaths({audio("a/1.flac", {{cut, FrontCover}})});
    QString leftOut;
    importedPicture(std::nullopt, draft, &leftOut);
    EXPECT_EQ(leftOutNotice(draft, leftOut),
              QString("Imported 1 track; the picture in \"%1\" was left out: it is cut short.")
                  .arg(path("a/1.flac")));
}

// On its way to the sheet a picture is checked and decoded once, as the batch run takes it:
// gathered from the music or given by name, then put into the PDF.
TEST_F(FrontPicture, aPictureIsDecodedOnceOnItsWayToThePdf)
{
    const QImage shown = quadrants({120, 90});
    const struct
    {
        const char *what;
        std::function<QStringList(FrontPicture &)> make; // the sources to gather
    } cases[] = {
        {"a PNG beside the music",
         [&](FrontPicture &t) {
             t.file("a/cover.png", encoded(shown, "png"));
             return QStringList{t.audio("a/1.flac")};
         }},
        {"a JPEG embedded, which the PDF takes as it is",
         [&](FrontPicture &t) {
             return QStringList{t.audio("a/1.flac", {{encoded(shown, "jpeg"), FrontCover}})};
         }},
        {"a JPEG drawn from its pixels",
         [&](FrontPicture &t) {
             t.file("a/folder.jpg", withComponentsNamedRgb(encoded(shown.mirrored(), "jpeg")));
             t.audio("a/1.flac");
             return QStringList{t.path("a")};
         }},
        {"a PNG given by name",
         [&](FrontPicture &t) {
             return QStringList{t.file("a/given.png", encoded(shown.mirrored(), "png")),
                                t.file("a/list.txt", "One\n")};
         }},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prefix = QString::number(++n) + '/';
        const QStringList sources = c.make(*this);
        const int before = Picture::decodesSoFar();
        const Cover cover = gatherCover(sources);
        ASSERT_TRUE(cover.picture);
        printCoverSheet(*makePdfPrinter(path("sheet.pdf"), "A: T"), cover);
        EXPECT_EQ(Picture::decodesSoFar() - before, 1);
    }
}

} // namespace
