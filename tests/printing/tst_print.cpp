#include "AudioFixtures.h"
#include "PrintedSheet.h"
#include "cover/CoverState.h"
#include "cover/Gathering.h"
#include "layout/CoverSheet.h"
#include "printer/SystemPrinter.h"

#include "base/Errors.h"

#include <QElapsedTimer>
#include <QLibrary>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A print service that never answers: a listening socket whose queue is full, so that a
// further connection waits for the caller's time-out.
class SilentService
{
public:
    SilentService()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            listen(m_listener, 0) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 3; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr *>(&address), length);
            m_fillers.push_back(filler);
        }
        QThread::msleep(200);
    }
    ~SilentService()
    {
        for (int filler : m_fillers)
            close(filler);
        close(m_listener);
    }
    // host:port for CUPS; empty when it could not be set up.
    QByteArray server() const
    {
        return m_port ? "127.0.0.1:" + QByteArray::number(m_port) : QByteArray();
    }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};

} // namespace

// Prints through the system's default printer, the CUPS test printer that .ci/run sets up,
// and measures the sheet on the PDF that it writes.
class PrintTest : public QObject
{
    Q_OBJECT

private:
    QString m_queue;

private slots:
    void sheetIsPrintedAtPhysicalSize()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QStringList tracks;
        for (int i = 1; i <= 12; ++i)
            tracks << QString("%1. Track number %1").arg(i);
        const QStringList before = printed::pdfs();
        auto printer = makeSystemPrinter();
        printCoverSheet(*printer, {.lines = tracks, .artist = "The Artist", .title = "The Title"});
        QCOMPARE(printed::newSheetFaults(before, m_queue), QStringList());
    }

    // 99 tracks of up to 40 characters and a short title on the real printer: every track
    // line on the back card and both front lines on the front card, none cut by a frame.
    void longListAndShortTitleStayInsideTheirFrames()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        QStringList tracks;
        for (int i = 1; i <= 99; ++i)
            tracks << QString("%1. Song number %1 of the box").arg(i).leftJustified(40, u'x');
        const QStringList before = printed::pdfs();
        auto printer = makeSystemPrinter();
        printCoverSheet(*printer, {.lines = tracks, .artist = "Artist", .title = "Title"});
        const QStringList found = printed::newPdfs(before, m_queue);
        QCOMPARE(found.size(), 1);
        QCOMPARE(printed::newSheetFaults(before, m_queue), QStringList());

        const QList<printed::Word> words = printed::words(found[0], printed::origin(m_queue));
        const QRectF backCard(QPointF(200, 100), QPointF(1582, 1280));
        const QRectF frontCard(QPointF(136, 1280), QPointF(1341, 2475));
        QMap<QString, printed::Word> firstWords;
        for (const printed::Word &w : words)
            if (!firstWords.contains(w.text))
                firstWords.insert(w.text, w);
        // The front card's words are the first that read across the page: the spines' turned
        // ones, taller than wide, come before them in some reading orders.
        QMap<QString, printed::Word> firstAcross;
        for (const printed::Word &w : words)
            if (!firstAcross.contains(w.text) && w.box.width() > w.box.height())
                firstAcross.insert(w.text, w);
        for (int i = 1; i <= 99; ++i) {
            const QString number = QString("%1.").arg(i);
            QVERIFY2(firstWords.contains(number), qPrintable(number));
            QVERIFY2(backCard.contains(firstWords[number].box), qPrintable(number));
        }
        int linesInside = 0;
        QRectF trackInk;
        for (const printed::Word &w : words) {
            if (w.text.endsWith(u'x')) { // the end of a track line
                linesInside += backCard.contains(w.box);
                trackInk |= w.box;
            }
        }
        QCOMPARE(linesInside, 99);
        for (const QString &front : {QStringLiteral("Artist:"), QStringLiteral("Title")}) {
            QVERIFY2(firstAcross.contains(front), qPrintable(front));
            QVERIFY2(frontCard.contains(firstAcross[front].box), qPrintable(front));
        }
        qInfo("track lines %.1f to %.1f (back card 100 to 1280), artist %.1f to %.1f, title "
              "%.1f to %.1f (front card 1280 to 2475), in 0.1 mm",
              trackInk.top(), trackInk.bottom(), firstAcross["Artist:"].box.top(),
              firstAcross["Artist:"].box.bottom(), firstAcross["Title"].box.top(),
              firstAcross["Title"].box.bottom());
    }

    // A folder whose FLAC files carry a picture of four coloured quadrants, printed: the front
    // card is filled with it, each colour where the picture has it, under frames that are
    // where they always are.
    void aFolderPictureFillsTheFrontCardOnPaper()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        AudioFixtures audio;
        QVERIFY2(audio.make(), qPrintable(audio.error()));
        QTemporaryDir folder;
        const QByteArray picture = pictures::encoded(pictures::quadrants({600, 600}), "jpeg");
        for (int i = 1; i <= 3; ++i) {
            const QString file = folder.filePath(QString("0%1.flac").arg(i));
            QVERIFY(audio.copy("flac", file,
                               {{"TITLE", QString("Song %1").arg(i)},
                                {"TRACKNUMBER", QString::number(i)},
                                {"ARTIST", "Band"},
                                {"ALBUM", "Album"}}));
            QVERIFY(AudioFixtures::addPictures(file, {{picture, 3}}));
        }
        const Cover cover = gatherCover({folder.path()});
        QVERIFY(cover.picture);
        QCOMPARE(cover.lines, (QStringList{"1. Song 1", "2. Song 2", "3. Song 3"}));

        const QStringList before = printed::pdfs();
        printCoverSheet(*makeSystemPrinter(), cover);
        const QStringList found = printed::newPdfs(before, m_queue);
        QCOMPARE(found.size(), 1);
        const QImage page = printed::render(found[0], true);
        QVERIFY(!page.isNull());
        const QPoint o = printed::origin(m_queue);
        const QStringList faults = printed::pictureSheetFaults(page, o);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QString fault;
        for (const printed::FrameMeasure &m :
             printed::frameMeasures(page, o, &fault, printed::black))
            qInfo("%s: %.1f mm (%.1f mm)", m.what, m.measured / 10.0, m.expected / 10.0);
    }

    // Whichever way the check box turns them, both spine texts print inside their own strips.
    void spineWordsStayInsideTheirStripsEitherWay_data()
    {
        QTest::addColumn<bool>("swap");
        QTest::newRow("as they are") << false;
        QTest::newRow("turned the other way") << true;
    }
    void spineWordsStayInsideTheirStripsEitherWay()
    {
        QFETCH(bool, swap);
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        const QStringList before = printed::pdfs();
        printCoverSheet(*makeSystemPrinter(), {.lines = {"1. One"},
                                               .artist = "Spineartist",
                                               .title = "Spinetitle",
                                               .swapSpines = swap});
        const QStringList found = printed::newPdfs(before, m_queue);
        QCOMPARE(found.size(), 1);
        const QRectF strips[] = {QRectF(QPointF(136, 100), QPointF(200, 1280)),
                                 QRectF(QPointF(1582, 100), QPointF(1646, 1280))};
        int inStrips[2] = {0, 0};
        for (const printed::Word &w : printed::words(found[0], printed::origin(m_queue))) {
            if (!w.text.startsWith("Spine") || w.box.top() >= 1280)
                continue; // not a spine word, or the front card's line
            const bool left = w.box.center().x() < 891;
            QVERIFY2(strips[left ? 0 : 1].contains(w.box), qPrintable(QString("%1 at %2,%3 %4x%5")
                                                                          .arg(w.text)
                                                                          .arg(w.box.x())
                                                                          .arg(w.box.y())
                                                                          .arg(w.box.width())
                                                                          .arg(w.box.height())));
            ++inStrips[left ? 0 : 1];
        }
        QCOMPARE(inStrips[0], 2);
        QCOMPARE(inStrips[1], 2);
    }

    // A print service that does not answer is reported at once, not after seconds of a
    // frozen window.
    void silentPrintServiceIsReportedAtOnce()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        auto printer = makeSystemPrinter();
        printer->beginDoc(); // takes the printer while the service answers
        printer->abortDoc();

        using SetServer = void (*)(const char *);
        const auto setServer =
            reinterpret_cast<SetServer>(QLibrary::resolve("cups", 2, "cupsSetServer"));
        QVERIFY(setServer);
        const SilentService silent;
        QVERIFY(!silent.server().isEmpty());
        setServer(silent.server().constData());
        const auto restore = qScopeGuard([&] { setServer(nullptr); });

        QElapsedTimer clock;
        clock.start();
        QString reported;
        try {
            printer->beginDoc();
        } catch (const PrinterError &error) {
            reported = error.message();
        }
        const qint64 waited = clock.elapsed();
        qInfo("the silent print service was reported after %lld ms", waited);
        QCOMPARE(reported, QStringLiteral("The print service is not running"));
        QVERIFY(!printer->printing());
        QVERIFY2(waited < 1000, qPrintable(QString::number(waited)));
    }

    // The printer is taken once, at the first document, and kept even when the system's
    // default changes: a second queue that holds its jobs becomes the default in between.
    void laterPrintsKeepTheFirstPrinter()
    {
        QUIREWELL_REQUIRE_TEST_PRINTER(m_queue);
        const QString held = QStringLiteral("quirewell-held");
        const auto run = [](const QString &program, const QStringList &args) {
            QProcess p;
            p.start(program, args);
            p.waitForFinished(30000);
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        const Cover cover{.lines = {"1. Only"}, .artist = "A", .title = "T"};
        auto printer = makeSystemPrinter();

        QStringList before = printed::pdfs();
        printCoverSheet(*printer, cover);
        QCOMPARE(printed::newPdfs(before, m_queue).size(), 1);

        QVERIFY(run("lpadmin", {"-p", held, "-E", "-v", "cups-pdf:/", "-m",
                                "lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd"}));
        const auto restore = qScopeGuard([&] {
            run("lpadmin", {"-d", m_queue});
            run("lpadmin", {"-x", held});
        });
        QVERIFY(run("cupsdisable", {held}));
        QVERIFY(run("lpadmin", {"-d", held}));
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), held);

        before = printed::pdfs();
        printCoverSheet(*printer, cover);
        QCOMPARE(printed::newPdfs(before, m_queue).size(), 1);
        QVERIFY(printed::queueEmpty(held));
    }
};

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
