// A table of covers, each opened in the real windows and written as a PDF by the batch run: the
// previews (at the screen's ratio) and the sheet (rendered at 150 dpi) must be, pixel for pixel,
// the pictures kept in tests/data/reference-covers/. They were made before the preview and the
// sheet were drawn from one description, and guard every later change of how a cover is drawn.
// QUIREWELL_WRITE_REFERENCE=1 records them again, after a deliberate change of the look.

#include "ErrorReports.h"
#include "PictureFixture.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString ReferenceRoot = QStringLiteral(QUIREWELL_SOURCE_DIR "/tests/data/reference-covers");

// Titles of every width, so that the widest line is not the last and centring shows.
QStringList trackLines(int count)
{
    static const char *const titles[] = {"Overture",
                                         "Glass Harbour",
                                         "The Long Way Round",
                                         "Salt",
                                         "Lanterns",
                                         "Northern Line (Night Version)",
                                         "Copper",
                                         "Tidewater",
                                         "A Room with Two Windows",
                                         "Hollow",
                                         "Paper Birds",
                                         "Undertow",
                                         "Quiet Hours",
                                         "Harbour Lights Reprise",
                                         "Coda"};
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << numberedLine(i + 1, QString::fromLatin1(titles[i % std::size(titles)]));
    return lines;
}

struct CoverCase
{
    const char *name;
    Cover cover;
    // Toolbar clicks after the cover is open, each of them a redraw.
    QList<void (TForm1::*)()> clicks{};
};

Cover makeCover(int tracks, bool centered = false, const QString &face = {})
{
    Cover cover;
    cover.lines = trackLines(tracks);
    cover.artist = QStringLiteral("The Marram Grass Ensemble");
    cover.title = QStringLiteral("Songs from the Lower Harbour");
    cover.fontName = face;
    cover.centered = centered;
    return cover;
}

QList<CoverCase> coverCases()
{
    Cover swapped = makeCover(15);
    swapped.swapSpines = true;
    Cover picture = makeCover(15, true);
    // A JPEG goes into a PDF as its own bytes, so the sheet shows it as it is.
    picture.picture = pictures::picture(pictures::quadrants(QSize(640, 480)), "jpeg");
    Cover long_texts = makeCover(6);
    long_texts.artist = QStringLiteral("An Artist Whose Name Runs On and On Far Past the Edge of "
                                       "Any Card");
    long_texts.title = QStringLiteral("A Title of Such Length That Neither the Front Card Nor the "
                                      "Spines Can Hold It at Any Ordinary Size");
    long_texts.lines << numberedLine(7, long_texts.title + ' ' + long_texts.artist);
    Cover no_tracks = makeCover(0);
    Cover first_texts = makeCover(3);
    first_texts.artist = InitialArtist;
    first_texts.title = InitialTitle;

    return {
        {"3-left", makeCover(3)},
        {"3-centred", makeCover(3, true)},
        {"41-left", makeCover(41)},
        {"41-centred-serif", makeCover(41, true, QStringLiteral("Liberation Serif"))},
        {"99-left", makeCover(99)},
        {"99-centred-mono", makeCover(99, true, QStringLiteral("Liberation Mono"))},
        {"15-swapped-spines", swapped},
        {"15-picture-centred", picture},
        {"long-texts", long_texts},
        {"no-tracks", no_tracks},
        {"first-texts", first_texts},
        {"15-center-left-center",
         makeCover(15),
         {&TForm1::BitBtn1Click, &TForm1::BitBtn2Click, &TForm1::BitBtn1Click}},
    };
}

// The four previews side by side in their device pixels: left spine, back card, right spine,
// front card.
QImage previewsSideBySide()
{
    QList<QImage> cards;
    for (PreviewImage *card : {Form1->Image2, Form1->Image1, Form1->Image3, Form1->Image4}) {
        QImage bitmap = bitmapOf(card).convertToFormat(QImage::Format_RGB32);
        bitmap.setDevicePixelRatio(1.0);
        cards << bitmap;
    }
    int width = 0, height = 0;
    for (const QImage &card : cards) {
        width += card.width();
        height = std::max(height, card.height());
    }
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::gray);
    QPainter p(&all);
    int x = 0;
    for (const QImage &card : cards) {
        p.drawImage(x, 0, card);
        x += card.width();
    }
    return all;
}

// The sheet as the batch run writes it, with no print service, so on A4 whatever the machine's
// printers are; rendered as a viewer would.
QImage sheetPicture(const QString &coverPath, const QString &dir)
{
    const QString pdf = dir + QStringLiteral("/sheet.pdf");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
        env.remove(name);
    env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/quirewell-cups.sock"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(QUIREWELL_BINARY), {QStringLiteral("--pdf"), pdf, coverPath});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        qWarning() << "batch run failed:" << run.readAllStandardError();
        return {};
    }
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/sheet")});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(dir + QStringLiteral("/sheet.png")).convertToFormat(QImage::Format_RGB32);
}

// Empty when the picture is the reference; else what differs, with the picture kept beside the
// build for a look.
QString compareWithReference(const QImage &actual, const QString &folder, const QString &name)
{
    const QString path = ReferenceRoot + '/' + folder + '/' + name + QStringLiteral(".png");
    if (writingReference()) {
        QDir().mkpath(ReferenceRoot + '/' + folder);
        return actual.save(path) ? QString() : QStringLiteral("cannot write ") + path;
    }
    const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull())
        return QStringLiteral("no reference ") + path;
    if (actual == reference)
        return {};
    const QString kept = QDir::current().filePath(folder + '-' + name + QStringLiteral(".png"));
    actual.save(kept);
    if (actual.size() != reference.size())
        return QStringLiteral("%1 x %2 where the reference is %3 x %4 (see %5)")
            .arg(actual.width())
            .arg(actual.height())
            .arg(reference.width())
            .arg(reference.height())
            .arg(kept);
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            differing += actual.pixel(x, y) != reference.pixel(x, y);
    return QStringLiteral("%1 pixels differ (see %2)").arg(differing).arg(kept);
}

QString ratioFolder()
{
    return QStringLiteral("preview-%1x").arg(qApp->devicePixelRatio());
}

} // namespace

class TestReferenceCovers : public QObject
{
    Q_OBJECT

private slots:
    void previewsAreTheKeptPictures_data()
    {
        QTest::addColumn<int>("index");
        const QList<CoverCase> cases = coverCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name) << i;
    }

    void previewsAreTheKeptPictures()
    {
        QFETCH(int, index);
        const CoverCase c = coverCases().at(index);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cover.quirewell"));
        writeCoverFile(path, c.cover);

        ProgramRun run;
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QStringList reports;
        catchErrorReports(reports);
        Application::instance()->runHandler([&] {
            Form1->openCover(path);
            for (auto click : c.clicks)
                (Form1->*click)();
        });
        releaseErrorReports();
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
        const QString fault = compareWithReference(previewsSideBySide(), ratioFolder(), c.name);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void sheetsAreTheKeptPictures_data() { previewsAreTheKeptPictures_data(); }

    void sheetsAreTheKeptPictures()
    {
        QFETCH(int, index);
        if (qApp->devicePixelRatio() != 1.0)
            QSKIP("the sheet does not depend on the screen; the 1x run compares it");
        const CoverCase c = coverCases().at(index);
        if (!c.clicks.isEmpty())
            QSKIP("the batch run has no toolbar");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cover.quirewell"));
        writeCoverFile(path, c.cover);
        const QImage sheet = sheetPicture(path, dir.path());
        QVERIFY(!sheet.isNull());
        const QString fault = compareWithReference(sheet, QStringLiteral("sheet-150dpi"), c.name);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(TestReferenceCovers)
#include "tst_reference_covers.moc"
