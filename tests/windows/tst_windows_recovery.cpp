// The copy kept while a cover has unsaved changes: left by a run that is killed, offered at
// the next start, gone after a normal end. The killed run is the built program itself.

#include "ErrorReports.h"
#include "ProgramRun.h"

#include "cover/CoverFile.h"
#include "cover/TrackLines.h"
#include "gui/CaseChoice.h"
#include "gui/CoverDocument.h"
#include "gui/Recovery.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QWindow>

namespace {

QStringList keptCopies()
{
    return QDir(RecoveryCopy::folder()).entryList({"*.quirewell"}, QDir::Files, QDir::Time);
}

// A copy as a run that died would leave it: no program holds its lock.
QString leaveCopy(const QString &name, const Cover &cover, const QDateTime &changed)
{
    QDir().mkpath(RecoveryCopy::folder());
    const QString path = RecoveryCopy::folder() + u'/' + name;
    writeCoverFile(path, cover);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(changed, QFileDevice::FileModificationTime))
        qFatal("cannot date %s", qPrintable(path));
    return path;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The program, started with these files, with the user folders of this test.
std::unique_ptr<QProcess> startProgram(const QStringList &files)
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program->setProcessEnvironment(env);
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program->start(QStringLiteral(QUIREWELL_BINARY), files);
    return program;
}

bool copyAppears(int count = 1)
{
    return QTest::qWaitFor([&] { return keptCopies().size() == count; }, 20000);
}

const Cover Kept = {{"1. Kept One", "2. Kept Two"}, "Kept Artist", "Kept Title", "", true, false};

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(RecoveryCopy::folder()).removeRecursively();
        m_run = std::make_unique<CaughtRun>(m_reports);
        QVERIFY(m_run->shown());
    }
    void cleanup()
    {
        m_run.reset();
        if (m_program) {
            m_program->kill();
            m_program->waitForFinished();
            m_program.reset();
        }
    }

    // Killed after its files were read in, the program leaves a copy; the next start offers
    // it, naming the cover's file, and Restore brings back the list and the fields as that
    // file's cover, unsaved, and kept again at once. Save writes the file without asking.
    void killedRunIsRestored()
    {
        const QString cover = m_dir.filePath("saved.quirewell");
        writeCoverFile(cover, {{"1. Saved"}, "Kettle Choir", "Night Songs", "", false, false});
        const QString list = m_dir.filePath("more.txt");
        write(list, "Appended\n");
        m_program = startProgram({cover, list});
        QVERIFY2(copyAppears(), qPrintable(keptCopies().join(", ")));
        const QString left = keptCopies().first();
        QVERIFY(QFile::exists(RecoveryCopy::folder() + u'/' +
                              QString(left).replace(".quirewell", ".lock")));

        // Not offered while its program runs.
        QCOMPARE(answerMessageBox([] { Form1->offerRecovery(); }, "Discard"), QString());
        QCOMPARE(keptCopies(), QStringList{left});

        m_program->kill(); // SIGKILL: nothing of the program runs any more
        QVERIFY(m_program->waitForFinished());
        QCOMPARE(keptCopies(), QStringList{left});

        QString details;
        const QString asked = answerMessageBox([] { Form1->offerRecovery(); }, "Restore", &details);
        QVERIFY2(asked.contains("did not end normally"), qPrintable(asked));
        QVERIFY2(details.startsWith("saved.quirewell (in " +
                                    QDir::toNativeSeparators(m_dir.path()) +
                                    "), 2 tracks, not saved since "),
                 qPrintable(details));
        QCOMPARE(m_reports, QStringList());
        QCOMPARE(Form2->trackLines(), (QStringList{"1. Saved", "2. Appended"}));
        QCOMPARE(TrackCount, 2);
        QCOMPARE(Form2->Edit3->text(), "Kettle Choir");
        QCOMPARE(Form2->Edit2->text(), "Night Songs");
        QVERIFY(!inkInside(bitmapOf(Form1->Image1)).isNull());
        QVERIFY(Form1->button4->isEnabled());
        QCOMPARE(Form1->document().fileName(), cover);
        QVERIFY(Form1->isWindowModified());
        QCOMPARE(Form1->windowHandle()->title(), "saved.quirewell* \u2014 Quirewell v1.0");
        // The left copy is gone; this run's own copy holds the cover, and where it belongs.
        const QStringList now = keptCopies();
        QCOMPARE(now.size(), 1);
        QVERIFY(now.first() != left);
        QCOMPARE(readCoverFile(Form1->document().copy().path()), Form1->cover());

        QCOMPARE(answerMessageBox([] { Form1->SaveCoverAction->trigger(); }, "Cancel"), QString());
        QCOMPARE(readCoverFile(cover), Form1->cover());
        QTRY_VERIFY(!Form1->isWindowModified());
        QVERIFY(keptCopies().isEmpty());
    }

    // A restored cover whose file changed on disk since it was read: Save asks before it
    // replaces the file. A copy of an older run, with no file noted, is restored unnamed.
    void restoredFileChangedSince_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Replace") << "Replace" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
    }
    void restoredFileChangedSince()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        const QString cover = m_dir.filePath("lanterns.quirewell");
        const Cover onDisk = {{"1. On disk"}, "Disk", "Version", "", false, false};
        writeCoverFile(cover, onDisk);
        const QJsonObject notes = {{"file", cover},
                                   {"fileModified", double(QDateTime::currentMSecsSinceEpoch())},
                                   {"fileSize", 1.0}};
        QDir().mkpath(RecoveryCopy::folder());
        writeCoverFile(RecoveryCopy::folder() + "/copy-4-4.quirewell", Kept, notes);

        QCOMPARE(answerMessageBox([] { Form1->offerRecovery(); }, "Restore"),
                 "Quirewell did not end normally last time. Restore the cover it had not saved?");
        QCOMPARE(Form1->document().fileName(), cover);
        QCOMPARE(Form1->cover(), Kept);
        QTRY_VERIFY(Form1->isWindowModified());
        const QString asked = answerMessageBox([] { Form1->SaveCoverAction->trigger(); }, answer);
        QVERIFY2(asked.startsWith("\u201clanterns.quirewell\u201d has changed on disk"),
                 qPrintable(asked));
        QCOMPARE(readCoverFile(cover), replaced ? Kept : onDisk);
        // Asked once: from then on the file is this run's own.
        if (replaced)
            QCOMPARE(answerMessageBox([] { Form1->SaveCoverAction->trigger(); }, "Cancel"),
                     QString());
    }

    // Discard removes the copy and changes nothing; the offer comes once per start, for the
    // newest copy, and the others wait for the starts after.
    void discardAndOlderCopies()
    {
        const QDateTime now = QDateTime::currentDateTime();
        leaveCopy("copy-1-1.quirewell", {{"1. Older"}, "A", "T", "", false, false},
                  now.addSecs(-60));
        leaveCopy("copy-2-2.quirewell", Kept, now.addSecs(-10));

        QStringList asked;
        asked << answerMessageBox([] { Form1->offerRecovery(); }, "Discard");
        QVERIFY(asked.last().contains("did not end normally"));
        QCOMPARE(keptCopies(), QStringList{"copy-1-1.quirewell"});
        QVERIFY(Form2->trackLines().isEmpty());
        QVERIFY(!Form1->isWindowModified());
        asked << answerMessageBox([] { Form1->offerRecovery(); }, "Restore");
        QCOMPARE(Form2->trackLines(), QStringList{"1. Older"});
        QCOMPARE(asked.size(), 2);
        QVERIFY(Form1->document().fileName().isEmpty());
        QCOMPARE(Form1->windowHandle()->title(), "Quirewell v1.0*");
    }

    // The offer counts tracks: a disc's heading is a line of the list, not a track.
    void headingsAreNotCountedAsTracks()
    {
        Cover twoDiscs{{"1. One", "1. Two", "2. Three"}, "Set", "Box", "", false, false};
        insertHeading(twoDiscs, 0, discHeading(1));
        insertHeading(twoDiscs, 2, discHeading(2));
        leaveCopy("copy-5-5.quirewell", twoDiscs, QDateTime::currentDateTime());

        QString details;
        answerMessageBox([] { Form1->offerRecovery(); }, "Discard", &details);
        QVERIFY2(details.startsWith("A cover never saved, 3 tracks, "), qPrintable(details));
    }

    // A copy that cannot be read is reported once and set aside, never offered again.
    void damagedCopyIsSetAside()
    {
        QDir().mkpath(RecoveryCopy::folder());
        write(RecoveryCopy::folder() + "/copy-3-3.quirewell", "{\"format\": \"quirewell-cover\"");
        const auto offer = [] {
            Application::instance()->runHandler([] { Form1->offerRecovery(); });
        };
        QCOMPARE(answerMessageBox(offer, "Restore"), QString());
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains("set aside"), qPrintable(m_reports[0]));
        QVERIFY(keptCopies().isEmpty());
        QVERIFY(QFile::exists(RecoveryCopy::folder() + "/copy-3-3.quirewell.damaged"));
        QVERIFY(Form2->trackLines().isEmpty());
        m_reports.clear();
        offer();
        QCOMPARE(m_reports, QStringList());
    }

    // The copy follows the changes a moment after them, and goes once nothing is unsaved.
    void copyFollowsTheChanges()
    {
        Form2->Edit1->setText("First");
        Form2->Button3Click();
        QVERIFY(copyAppears());
        QCOMPARE(readCoverFile(Form1->document().copy().path()).lines, QStringList{"1. First"});

        Form2->Edit3->setText("Typed Artist");
        QTRY_COMPARE_WITH_TIMEOUT(readCoverFile(Form1->document().copy().path()).artist,
                                  "Typed Artist", 5000);
        Form1->saveCover(m_dir.filePath("saved.quirewell"));
        QVERIFY(keptCopies().isEmpty());
    }

    // The case chosen is in the copy too, one step after the choice.
    void copyKeepsTheCase()
    {
        Form2->Edit1->setText("First");
        Form2->Button3Click();
        QVERIFY(copyAppears());
        Form1->CaseChoice1->caseAction(CaseKind::Booklet)->trigger();
        Form1->CaseChoice1->cropMarksAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(readCoverFile(Form1->document().copy().path()).caseKind,
                                  CaseKind::Booklet, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(readCoverFile(Form1->document().copy().path()).cropMarks, 5000);
        QCOMPARE(readCoverFile(Form1->document().copy().path()), Form1->cover());
        Form1->saveCover(m_dir.filePath("booklet.quirewell"));
        QVERIFY(keptCopies().isEmpty());
    }

    // However the run is ended with unsaved changes, the question comes first. Save writes the
    // file and Discard gives the changes up, and either ends the run with no copy left; Cancel
    // keeps the run going, and the copy with it.
    void endAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        for (const char *way : {"Close", "Ctrl+Q", "the close box"}) {
            for (const char *answer : {"Save", "Discard", "Cancel"})
                QTest::addRow("%s, %s", way, answer) << way << answer;
        }
    }
    void endAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        const QString path = m_dir.filePath("ended.quirewell");
        Form2->Edit1->setText("Saved");
        Form2->Button3Click();
        Form1->saveCover(path);
        Form2->Edit1->setText("Unsaved");
        Form2->Button3Click();
        QVERIFY(copyAppears());
        const QStringList kept = keptCopies();
        const Cover unsaved = Form1->cover();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));

        QString asked;
        bool shownAfter = false;
        QStringList keptAfter;
        const int status = runUntilEnd([&] {
            asked = answerMessageBox(
                [&] {
                    if (way == "Close")
                        Form1->BitBtn3->click();
                    else if (way == "Ctrl+Q")
                        QTest::keyClick(Form1, Qt::Key_Q, Qt::ControlModifier);
                    else
                        Form1->windowHandle()->close();
                },
                answer);
            shownAfter = Form1->isVisible();
            keptAfter = keptCopies();
            // A run that goes on is ended here, a moment later.
            QTimer::singleShot(100, [] { QApplication::exit(7); });
        });
        QCOMPARE(asked, "Save changes to the cover?");
        if (answer == "Cancel") {
            QCOMPARE(status, 7);
            QVERIFY(shownAfter);
            QCOMPARE(keptAfter, kept);
            QCOMPARE(Form1->cover(), unsaved);
            QCOMPARE(readCoverFile(path).lines, QStringList{"1. Saved"});
            return;
        }
        QCOMPARE(status, 0);
        QVERIFY(!Form1->isVisible());
        QCOMPARE(keptCopies(), QStringList());
        QCOMPARE(readCoverFile(path).lines,
                 answer == "Save" ? unsaved.lines : QStringList{"1. Saved"});
    }

    // A logout: where the desktop lets the program ask, it asks as Close does, and Cancel
    // stops the logout. Where it does not, the run ends unasked, the copy brought up to date
    // at once and kept, and the next start offers it.
    void logout_data()
    {
        QTest::addColumn<QString>("answer"); // none: the desktop lets nothing be asked
        QTest::newRow("no question allowed") << "";
        QTest::newRow("Discard") << "Discard";
        QTest::newRow("Cancel") << "Cancel";
    }
    void logout()
    {
        QFETCH(QString, answer);
        Form2->Edit1->setText("Unsaved");
        Form2->Button3Click();
        if (answer.isEmpty()) {
            // The desktop's own session manager; on this platform it allows no question.
            auto *session = qApp->findChild<QSessionManager *>();
            QVERIFY(session);
            QCOMPARE(answerMessageBox([&] { emit qApp->commitDataRequest(*session); }, "Cancel"),
                     QString());
            // Written at once, not a second later.
            QCOMPARE(keptCopies().size(), 1);
        } else {
            bool goOn = false;
            QCOMPARE(
                answerMessageBox([&] { goOn = Form1->document().mayEndSession(true); }, answer),
                "Save changes to the cover?");
            QCOMPARE(goOn, answer != "Cancel");
            if (answer == "Cancel") {
                QVERIFY(Form1->document().isModified());
                return;
            }
        }

        // The end of the session then closes the window, which asks no more.
        QCOMPARE(
            answerMessageBox([] { QCOMPARE(runUntilEnd([] { Form1->close(); }), 0); }, "Cancel"),
            QString());
        QCOMPARE(keptCopies().size(), answer.isEmpty() ? 1 : 0);
        if (!answer.isEmpty())
            return;
        m_run->restart();
        QCOMPARE(answerMessageBox([] { Form1->offerRecovery(); }, "Restore"),
                 "Quirewell did not end normally last time. Restore the cover it had not saved?");
        QCOMPARE(Form2->trackLines(), QStringList{"1. Unsaved"});
    }

private:
    std::unique_ptr<CaughtRun> m_run;
    std::unique_ptr<QProcess> m_program;
    QTemporaryDir m_dir;
    QStringList m_reports;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestRecovery)
#include "tst_windows_recovery.moc"
