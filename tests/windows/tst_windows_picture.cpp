// The front picture through the real windows: the preview's menu, drops on both windows, the
// command line, imports that bring one, cover files, and pictures that cannot be used.

#include "AudioFixtures.h"
#include "ErrorReports.h"
#include "PictureFixture.h"
#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "canvas/Picture.h"
#include "cover/CoverFile.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace pictures;

// Whether the front card shows the quadrant picture over its whole inside, under its frame.
bool frontShowsQuadrants()
{
    const QImage card = bitmapOf(Form1->Image4);
    const int w = card.width(), h = card.height();
    return card.pixel(0, h / 2) == qRgb(0, 0, 0) && card.pixel(w - 1, h / 2) == qRgb(0, 0, 0) &&
           near(card.pixel(1, 1), Red) && near(card.pixel(w - 2, 1), Green) &&
           near(card.pixel(1, h - 2), Blue) && near(card.pixel(w - 2, h - 2), Yellow);
}

void typeCover()
{
    QVERIFY(whileModal([] { Form1->Button3Click(); },
                       [](QWidget *) {
                           for (const char *track : {"Intro", "Outro"}) {
                               Form2->Edit1->setText(track);
                               QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                           }
                           Form2->Edit3->setText("The Artist");
                           Form2->Edit2->setText("The Title");
                           Form2->Button1->click();
                       }));
}

} // namespace

class TestPictureWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CaughtRun> m_run;
    QTemporaryDir m_dir;
    QStringList m_reports;
    QStringList m_notices;
    AudioFixtures m_audio;
    QString m_picture; // a JPEG of four coloured quadrants
    QString m_damaged; // a JPEG cut short

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_audio.make(), qPrintable(m_audio.error()));
        m_picture = write("quadrants.jpg", encoded(quadrants({400, 400}), "jpeg"));
        const QByteArray jpeg = encoded(bands({640, 480}), "jpeg");
        m_damaged = write("damaged.jpg", jpeg.left(jpeg.size() * 7 / 10));
    }
    void init()
    {
        m_run = std::make_unique<CaughtRun>(m_reports, &m_notices);
        QVERIFY(m_run->shown());
    }
    void cleanup() { m_run.reset(); }

    // Set and removed from the preview's menu: only the front card changes, at once, and
    // without the picture it shows the artist and title again.
    void menuSetsAndRemovesThePicture()
    {
        typeCover();
        const QList<QImage> before = previews();
        QVERIFY(!Form1->RemovePictureAction->isEnabled());

        QVERIFY(whileModal([] { Form1->SetPictureAction->trigger(); },
                           [&](QWidget *modal) { chooseFile(modal, m_picture); }));
        QCOMPARE(m_reports, QStringList());
        QVERIFY(frontShowsQuadrants());
        QCOMPARE(previews().mid(0, 3), before.mid(0, 3));
        QVERIFY(Form1->RemovePictureAction->isEnabled());
        QVERIFY(Form1->cover().picture);
        QCOMPARE(Form1->cover().picture->bytes, encoded(quadrants({400, 400}), "jpeg"));
        // Every redraw keeps it.
        Form1->BitBtn1Click();
        QVERIFY(frontShowsQuadrants());
        Form1->BitBtn2Click();
        QVERIFY(frontShowsQuadrants());

        Form1->RemovePictureAction->trigger();
        QCOMPARE(previews(), before);
        QVERIFY(!Form1->cover().picture);
        QVERIFY(!Form1->RemovePictureAction->isEnabled());
    }

    // A JPEG or PNG dropped on either window, or given on the command line, sets the picture
    // and nothing else: the editor, the other cards and the toolbar stay as they were.
    void aPictureGivenAloneSetsOnlyThePicture_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("drop on the main window") << "main window";
        QTest::newRow("drop on the editor") << "editor";
        QTest::newRow("command line") << "command line";
    }
    void aPictureGivenAloneSetsOnlyThePicture()
    {
        QFETCH(QString, way);
        const QString png = write("given.PNG", encoded(quadrants({120, 80}), "png"));
        Form2->Edit1->setText("Typed, not added");
        const QList<QImage> before = previews();
        if (way == "main window")
            dropFiles(Form1, {png});
        else if (way == "command line")
            openCommandLinePaths({png});
        else
            QVERIFY(whileModal([] { Form1->Button3Click(); },
                               [&](QWidget *) { dropFiles(Form2, {png}); }));
        QCOMPARE(m_reports, QStringList());
        QVERIFY(Form1->cover().picture);
        QCOMPARE(Form1->cover().picture->format, "png");
        QCOMPARE(Form2->trackLines(), QStringList());
        QCOMPARE(Form2->Edit1->text(), "Typed, not added");
        if (way == "editor")
            return; // the editor's return draws and enables, as it always does
        QVERIFY(frontShowsQuadrants());
        QCOMPARE(previews().mid(0, 3), before.mid(0, 3));
        QVERIFY(!Form1->button4->isEnabled());
    }

    // A picture and a cue sheet on the command line: the sheet's tracks, and the picture
    // given, over the one beside the sheet.
    void aPictureAndACueSheetOnTheCommandLine()
    {
        write("disc/cover.png", encoded(bands({90, 30}), "png"));
        const QString sheet = write("disc/disc.cue", "PERFORMER \"Band\"\nTITLE \"Album\"\n"
                                                     "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n"
                                                     "    TITLE \"One\"\n    INDEX 01 00:00:00\n");
        openCommandLinePaths({m_picture, sheet});
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(Form2->trackLines(), QStringList{"1. One"});
        QVERIFY(Form1->button4->isEnabled());
        QVERIFY(frontShowsQuadrants());
    }

    // An import brings the music's picture only where the user has none.
    void anImportKeepsThePictureTheUserChose()
    {
        const QString flac = m_dir.filePath("album/1.flac");
        QDir().mkpath(m_dir.filePath("album"));
        QVERIFY(m_audio.copy("flac", flac, {{"TITLE", "Song"}}));
        QVERIFY(AudioFixtures::addPictures(flac, {{encoded(bands({90, 30}), "png"), 3}}));

        Form1->setFrontPicture(Picture::readFile(m_picture));
        dropFiles(Form1, {m_dir.filePath("album")});
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(Form2->trackLines(), QStringList{"1. Song"});
        QVERIFY(frontShowsQuadrants());

        Form1->RemovePictureAction->trigger();
        dropFiles(Form1, {m_dir.filePath("album")});
        QCOMPARE(Form2->trackLines(), (QStringList{"1. Song", "2. Song"}));
        QVERIFY(Form1->cover().picture);
        QCOMPARE(Form1->cover().picture->bytes, encoded(bands({90, 30}), "png"));
        QVERIFY(near(bitmapOf(Form1->Image4).pixel(180, 176), Green));
    }

    // A picture that cannot be used is named in one report, and nothing changes (a command line
    // takes the rest: tst_windows_import); one found beside the music is left out of the import,
    // which says so.
    void aPictureThatCannotBeUsedChangesNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "menu";
        QTest::newRow("drop on the main window") << "main window";
        QTest::newRow("drop with a list") << "with a list";
    }
    void aPictureThatCannotBeUsedChangesNothing()
    {
        QFETCH(QString, way);
        typeCover();
        Form1->setFrontPicture(Picture::readFile(m_picture));
        const QList<QImage> before = previews();
        const QString list = write("list.txt", "Appended\n");
        if (way == "menu")
            QVERIFY(whileModal([] { Form1->SetPictureAction->trigger(); },
                               [&](QWidget *modal) { chooseFile(modal, m_damaged); }));
        else if (way == "main window")
            dropFiles(Form1, {m_damaged});
        else
            dropFiles(Form1, {list, m_damaged});
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].startsWith(QString("Cannot use picture \"%1\"").arg(m_damaged)),
                 qPrintable(m_reports[0]));
        QVERIFY2(m_reports[0].contains("cut short"), qPrintable(m_reports[0]));
        QCOMPARE(Form2->trackLines(), (QStringList{"1. Intro", "2. Outro"}));
        QCOMPARE(Form1->cover().picture->bytes, encoded(quadrants({400, 400}), "jpeg"));
        QCOMPARE(previews(), before);
    }
    void aDamagedPictureBesideTheMusicIsLeftOutOfTheImport()
    {
        QDir().mkpath(m_dir.filePath("broken"));
        QVERIFY(m_audio.copy("ogg", m_dir.filePath("broken/1.ogg"), {{"TITLE", "Song"}}));
        QFile::copy(m_damaged, m_dir.filePath("broken/cover.jpg"));
        dropFiles(Form1, {m_dir.filePath("broken")});
        QCOMPARE(Form2->trackLines(), QStringList{"1. Song"});
        QVERIFY(!Form1->cover().picture);
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(m_notices.size(), 1);
        QVERIFY2(m_notices[0].startsWith("Imported 1 track; the picture"),
                 qPrintable(m_notices[0]));
        QVERIFY2(m_notices[0].contains(m_dir.filePath("broken/cover.jpg")),
                 qPrintable(m_notices[0]));
        QVERIFY2(m_notices[0].endsWith("it is cut short."), qPrintable(m_notices[0]));
    }

    // Saved and opened again, the cover is the same, picture and all.
    void aSavedPictureOpensTheSame()
    {
        typeCover();
        Form1->setFrontPicture(Picture::readFile(m_picture));
        const QString path = m_dir.filePath("with picture.quirewell");
        Form1->saveCover(path);
        const Cover saved = Form1->cover();
        const QList<QImage> drawn = previews();

        m_run->restart();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->openCover(path);
        QCOMPARE(m_reports, QStringList());
        QVERIFY(Form1->cover() == saved);
        QCOMPARE(previews(), drawn);
        QVERIFY(Form1->RemovePictureAction->isEnabled());

        // Opening a cover without one takes the picture off.
        const QString plain = m_dir.filePath("plain.quirewell");
        writeCoverFile(plain, {.lines = {"1. Plain"}});
        Form1->openCover(plain);
        QVERIFY(!Form1->cover().picture);
        QVERIFY(!frontShowsQuadrants());
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(TestPictureWindows)
#include "tst_windows_picture.moc"
