// The cover as a document: the current file, Save and Save As, the title with its mark, the
// question before unsaved changes are replaced, recent covers and remembered folders.

#include "EditorSteps.h"
#include "ErrorReports.h"
#include "PictureFixture.h"
#include "ProgramRun.h"

#include "cover/CoverFile.h"
#include "cover/CoverModel.h"
#include "gui/CoverDocument.h"
#include "gui/ImportDialog.h"
#include "gui/UserSettings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWindow>

namespace {

// The title as the window system shows it, the modified mark in place.
QString shownTitle()
{
    return Form1->windowHandle()->title();
}

// Waits for the title to settle after a change.
bool titleBecomes(const QString &title)
{
    return QTest::qWaitFor([&] { return shownTitle() == title; }, 2000);
}

void addTrack(const QString &text)
{
    Form2->Edit1->setText(text);
    Form2->Button3Click();
}

// The Open Recent menu as it is when opened; its entries' texts, mnemonic marks aside.
QList<QAction *> recentEntries()
{
    emit Form1->RecentMenu->aboutToShow();
    QList<QAction *> entries;
    for (QAction *action : Form1->RecentMenu->actions())
        if (!action->isSeparator() && action->objectName() != "ClearRecentAction")
            entries << action;
    return entries;
}

QStringList recentTexts()
{
    QStringList texts;
    for (QAction *action : recentEntries())
        texts << action->text();
    return texts;
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings().clear();
        catchErrorReports(m_reports);
        m_run = std::make_unique<ProgramRun>();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        m_run.reset();
        releaseErrorReports();
        QCOMPARE(m_reports, QStringList());
    }

    // Save As asks; Save after it writes to the same file without a dialog; the title says
    // which file is open and whether it changed since.
    void saveAfterSaveAs()
    {
        QCOMPARE(shownTitle(), "Quirewell v1.0");
        addTrack("One");
        QVERIFY(titleBecomes("Quirewell v1.0*"));
        QVERIFY(Form1->isWindowModified());

        const QString path = m_dir->filePath("first.quirewell");
        QVERIFY(whileModal([] { QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier); },
                           [&](QWidget *modal) { chooseFile(modal, path); }));
        QCOMPARE(shownTitle(), QString("first.quirewell \u2014 Quirewell v1.0"));
        QVERIFY(!Form1->isWindowModified());
        QCOMPARE(readCoverFile(path), Form1->cover());

        addTrack("Two");
        QVERIFY(titleBecomes("first.quirewell* \u2014 Quirewell v1.0"));
        QVERIFY(!whileModal([] { QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier); }));
        QCOMPARE(readCoverFile(path).lines, (QStringList{"1. One", "2. Two"}));
        QCOMPARE(shownTitle(), "first.quirewell \u2014 Quirewell v1.0");

        // Save As always asks, starting at the current file, and moves the current file.
        const QString second = m_dir->filePath("second.quirewell");
        QString offered;
        QVERIFY(whileModal(
            [] { QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
            [&](QWidget *modal) {
                offered = qobject_cast<QFileDialog *>(modal)->selectedFiles().value(0);
                chooseFile(modal, second);
            }));
        QCOMPARE(offered, path);
        QCOMPARE(shownTitle(), "second.quirewell \u2014 Quirewell v1.0");
        QVERIFY(QFile::exists(second));
    }

    // A cancelled Save As saves nothing and leaves the cover unsaved.
    void cancelledSaveAs()
    {
        addTrack("One");
        QVERIFY(whileModal([] { Form1->SaveCoverAction->trigger(); }));
        QVERIFY(Form1->document().fileName().isEmpty());
        QVERIFY(titleBecomes("Quirewell v1.0*"));
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    // What the sheet is made from marks the cover changed; what it is not made from does not,
    // and a change taken back by hand counts as none.
    void whatChangesTheCover_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("modified");
        QTest::newRow("a track") << "track" << true;
        QTest::newRow("the artist") << "artist" << true;
        QTest::newRow("the title") << "title" << true;
        QTest::newRow("the check box") << "check box" << true;
        QTest::newRow("Center") << "center" << true;
        QTest::newRow("another face") << "face" << true;
        QTest::newRow("a front picture") << "picture" << true;
        QTest::newRow("a front picture set and removed") << "picture back" << false;
        QTest::newRow("text in the entry field") << "entry" << false;
        QTest::newRow("the editor opened and closed") << "editor" << false;
        QTest::newRow("the artist typed and put back") << "artist back" << false;
        QTest::newRow("a track undone") << "track undone" << false;
    }
    void whatChangesTheCover()
    {
        QFETCH(QString, change);
        QFETCH(bool, modified);
        enterTracks({"A"}, "Artist One");
        Form1->saveCover(m_dir->filePath("saved.quirewell"));
        QVERIFY(!Form1->isWindowModified());
        Form1->FontDialog1.setChooser(
            [](const QFont &, QWidget *) { return std::optional<QFont>(QFont("DejaVu Serif")); });

        if (change == "track") {
            addTrack("B");
        } else if (change == "artist") {
            Form2->Edit3->setText("Artist Two");
        } else if (change == "title") {
            Form2->Edit2->setText("Another");
        } else if (change == "check box") {
            QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton);
        } else if (change == "center") {
            Form1->BitBtn1->click();
        } else if (change == "face") {
            Form1->Button1->click();
        } else if (change == "picture") {
            Form1->setFrontPicture(pictures::picture(pictures::quadrants(QSize(8, 8))));
        } else if (change == "picture back") {
            Form1->setFrontPicture(pictures::picture(pictures::quadrants(QSize(8, 8))));
            Form1->RemovePictureAction->trigger();
        } else if (change == "entry") {
            Form2->Edit1->setText("typed, not entered");
        } else if (change == "editor") {
            QVERIFY(whileModal([] { Form1->button3->click(); }));
        } else if (change == "artist back") {
            Form2->Edit3->setText("Artist");
            Form2->Edit3->setText("Artist One");
        } else if (change == "track undone") {
            addTrack("B");
            Form2->UndoStack->undo();
        }
        QTest::qWait(20);
        QCOMPARE(Form1->isWindowModified(), modified);
        QCOMPARE(Form1->document().isModified(), modified);
    }

    // Before Open Cover, Open Recent or a drop replaces unsaved changes: Save saves them to
    // the current file first, Discard gives them up, Cancel keeps everything as it was.
    void questionBeforeReplacing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        for (const char *way : {"Open Cover", "Open Recent", "drop"}) {
            for (const char *answer : {"Save", "Discard", "Cancel"})
                QTest::addRow("%s, %s", way, answer) << way << answer;
        }
    }
    void questionBeforeReplacing()
    {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        const QString other = m_dir->filePath("other.quirewell");
        writeCoverFile(other, {{"1. Other"}, "Other Artist", "Other Title", "", false, false});
        RecentCovers::add(other);
        const QString current = m_dir->filePath("current.quirewell");
        enterTracks({"Mine"});
        Form1->saveCover(current);
        addTrack("Unsaved");
        const Cover unsaved = Form1->cover();

        QString asked = answerMessageBox(
            [&] {
                if (way == "Open Cover") {
                    QVERIFY(whileModal([] { Form1->OpenCoverAction->trigger(); },
                                       [&](QWidget *modal) { chooseFile(modal, other); }));
                } else if (way == "Open Recent") {
                    const QList<QAction *> entries = recentEntries();
                    QCOMPARE(entries.size(), 2);
                    QCOMPARE(entries[1]->text(), "&2 other.quirewell");
                    entries[1]->trigger();
                } else {
                    dropFiles(Form1, {other});
                }
            },
            answer);
        QCOMPARE(asked, "Save changes to the cover?");

        if (answer == "Cancel") {
            QCOMPARE(Form1->cover(), unsaved);
            QCOMPARE(Form1->document().fileName(), current);
            QVERIFY(Form1->document().isModified());
        } else {
            QCOMPARE(Form2->trackLines(), QStringList{"1. Other"});
            QCOMPARE(Form2->Edit3->text(), "Other Artist");
            QCOMPARE(Form1->document().fileName(), other);
            QVERIFY(titleBecomes("other.quirewell \u2014 Quirewell v1.0"));
        }
        QCOMPARE(readCoverFile(current).lines,
                 answer == "Save" ? unsaved.lines : QStringList{"1. Mine"});
    }

    // New (Ctrl+N) asks first while there are unsaved changes, then starts the blank cover with
    // no file, a history of its own and an empty entry field, drawn where the preview shows the
    // cover; Cancel keeps everything as it was.
    void newCover_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Save") << "Save";
        QTest::newRow("Discard") << "Discard";
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("nothing unsaved") << "";
    }
    void newCover()
    {
        QFETCH(QString, answer);
        const QString current = m_dir->filePath("current.quirewell");
        enterTracks({"Mine"});
        Form1->saveCover(current);
        if (!answer.isEmpty())
            addTrack("Unsaved");
        Form2->Edit1->setText("typed, not entered");
        const Cover before = Form1->cover();
        QVERIFY(titleBecomes(answer.isEmpty() ? "current.quirewell \u2014 Quirewell v1.0"
                                              : "current.quirewell* \u2014 Quirewell v1.0"));

        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        const QString asked = answerMessageBox(
            [] { QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier); }, answer);
        QCOMPARE(asked, answer.isEmpty() ? QString() : "Save changes to the cover?");
        QCOMPARE(readCoverFile(current).lines,
                 answer == "Save" ? before.lines : QStringList{"1. Mine"});

        if (answer == "Cancel") {
            QCOMPARE(Form1->cover(), before);
            QCOMPARE(Form1->document().fileName(), current);
            QVERIFY(Form1->document().isModified());
            QCOMPARE(Form2->Edit1->text(), "typed, not entered");
            return;
        }
        QCOMPARE(Form1->cover(), CoverModel::blank());
        QVERIFY(Form1->document().fileName().isEmpty());
        QVERIFY(titleBecomes("Quirewell v1.0"));
        QVERIFY(!Form1->isWindowModified());
        QVERIFY(!Form1->UndoAction->isEnabled());
        QVERIFY(Form2->trackLines().isEmpty());
        QCOMPARE(Form2->Edit3->text(), CoverModel::blank().artist);
        QCOMPARE(Form2->Edit1->text(), QString());
        QTRY_COMPARE(Form1->Image1->accessibleDescription(), "No tracks");
    }

    // With no current file, Save in the question asks for one; cancelling that replaces
    // nothing.
    void questionSaveWithoutAFile()
    {
        const QString other = m_dir->filePath("other.quirewell");
        writeCoverFile(other, {{"1. Other"}, "A", "T", "", false, false});
        addTrack("Unsaved");
        const Cover unsaved = Form1->cover();
        // The question is answered Save; the Save As dialog that follows is cancelled.
        QString asked;
        int dialogs = 0;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                asked = box->text();
                box->button(QMessageBox::Save)->click();
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                ++dialogs;
                dialog->reject();
            }
        });
        poll.start();
        dropFiles(Form1, {other});
        poll.stop();
        QCOMPARE(asked, "Save changes to the cover?");
        QCOMPARE(dialogs, 1);
        QCOMPARE(Form1->cover(), unsaved);
    }

    // Nothing is asked while nothing is unsaved, and a cover that cannot be read asks nothing.
    void noQuestionWhenNothingIsLost()
    {
        const QString other = m_dir->filePath("other.quirewell");
        writeCoverFile(other, {{"1. Other"}, "A", "T", "", false, false});
        QCOMPARE(answerMessageBox([&] { Form1->openCover(other); }, "Cancel"), QString());
        QCOMPARE(Form2->trackLines(), QStringList{"1. Other"});

        addTrack("Unsaved");
        const QString damaged = m_dir->filePath("damaged.quirewell");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"format\":");
        file.close();
        QString asked;
        Application::instance()->runHandler(
            [&] { asked = answerMessageBox([&] { Form1->openCover(damaged); }, "Discard"); });
        QCOMPARE(asked, QString());
        QCOMPARE(m_reports.size(), 1);
        m_reports.clear();
        QCOMPARE(Form2->trackLines(), (QStringList{"1. Other", "2. Unsaved"}));
    }

    // Newest first, ten at most; a cover that is gone is taken off with one message and
    // nothing else changes.
    void recentCovers()
    {
        QCOMPARE(recentTexts(), QStringList());
        QVERIFY(!Form1->RecentMenu->menuAction()->isEnabled());
        QStringList paths;
        for (int i = 1; i <= 12; ++i) {
            paths << m_dir->filePath(QStringLiteral("cover %1.quirewell").arg(i));
            Form1->saveCover(paths.last());
        }
        QStringList texts = recentTexts();
        QCOMPARE(texts.size(), 10);
        QCOMPARE(texts.first(), "&1 cover 12.quirewell");
        QCOMPARE(texts.last(), "1&0 cover 3.quirewell");
        QVERIFY(Form1->RecentMenu->menuAction()->isEnabled());

        // Opened again, a cover comes first, once.
        Form1->openCover(paths[4]);
        QCOMPARE(recentTexts().mid(0, 2),
                 (QStringList{"&1 cover 5.quirewell", "&2 cover 12.quirewell"}));
        QCOMPARE(recentTexts().size(), 10);

        QVERIFY(QFile::remove(paths[10]));
        const QString current = Form1->document().fileName();
        QAction *gone = recentEntries()[2];
        QCOMPARE(gone->text(), "&3 cover 11.quirewell");
        gone->trigger();
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains(paths[10]) && m_reports[0].contains("no longer there"),
                 qPrintable(m_reports[0]));
        m_reports.clear();
        QCOMPARE(recentTexts().size(), 9);
        QVERIFY(!recentTexts().contains("&3 cover 11.quirewell"));
        QCOMPARE(Form1->document().fileName(), current);

        emit Form1->RecentMenu->aboutToShow();
        Form1->RecentMenu->findChild<QAction *>("ClearRecentAction")->trigger();
        QCOMPARE(recentTexts(), QStringList());
    }

    // Covers of the same name are told apart by their folders; "&" in a name is shown as is.
    void recentNamesAreTellable()
    {
        QDir(m_dir->path()).mkdir("a");
        QDir(m_dir->path()).mkdir("b");
        Form1->saveCover(m_dir->filePath("a/same.quirewell"));
        Form1->saveCover(m_dir->filePath("b/same.quirewell"));
        Form1->saveCover(m_dir->filePath("Rock & Roll.quirewell"));
        QCOMPARE(recentTexts(), (QStringList{"&1 Rock && Roll.quirewell",
                                             "&2 " + m_dir->filePath("b/same.quirewell"),
                                             "&3 " + m_dir->filePath("a/same.quirewell")}));
    }

    // Each kind of file dialog starts where that kind was last chosen, not in the working
    // folder, and the kinds do not mix.
    void rememberedFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Open Cover") << "cover";
        QTest::newRow("Save as PDF") << "pdf";
        QTest::newRow("Add Tracks from File") << "import";
        QTest::newRow("Set Front Picture") << "picture";
    }
    void rememberedFolders()
    {
        QFETCH(QString, kind);
        QDir(m_dir->path()).mkdir("chosen");
        const QString folder = m_dir->filePath("chosen");
        QString chosen = folder + "/file.quirewell";
        if (kind == "pdf")
            chosen = folder + "/sheet.pdf";
        else if (kind == "import")
            chosen = folder + "/list.txt";
        else if (kind == "picture")
            chosen = folder + "/front.png";
        if (kind == "picture") {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pictures::encoded(pictures::quadrants(QSize(8, 8)), "png"));
        } else if (kind != "pdf") {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == "cover" ? coverFileBytes({{"1. X"}, "A", "T", "", false, false})
                                       : QByteArray("One\n"));
        }
        enterTracks({"A"});
        const auto open = [&] {
            if (kind == "cover")
                Form1->OpenCoverAction->trigger();
            else if (kind == "pdf")
                Form1->SavePdfAction->trigger();
            else if (kind == "picture")
                Form1->SetPictureAction->trigger();
            else
                Form1->AddTracksAction->trigger();
        };
        const auto startsIn = [&](const QString &path) {
            QString shown;
            whileModal(open, [&](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                QVERIFY(dialog);
                shown = dialog->directory().absolutePath();
                if (!path.isEmpty())
                    chooseFile(modal, path);
            });
            return shown;
        };
        // The typed track is given up for the opened cover.
        answerMessageBox([&] { QCOMPARE(startsIn(chosen), documentsFolder()); }, "Discard");
        QCOMPARE(startsIn({}), folder);
        // Another kind starts where it was last, not here.
        QCOMPARE(RememberedFolders::folder(kind == "pdf" ? RememberedFolders::Kind::Covers
                                                         : RememberedFolders::Kind::Pdf),
                 documentsFolder());
        // A folder that is gone is not where to start.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(startsIn({}), documentsFolder());
    }

private:
    std::unique_ptr<ProgramRun> m_run;
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_reports;
};

QUIREWELL_WINDOWS_TEST_MAIN(TestDocument)
#include "tst_windows_document.moc"
