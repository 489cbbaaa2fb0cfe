/*
 * Ties the model's cover to a file, the window title and a recovery copy. A change in the model
 * only starts a timer; update() then compares the cover with m_saved, sets the title and either
 * schedules the copy or removes it. Opening and saving both end in setFile(), which records what
 * the file holds, while startNew() and offerRecovery() set the same fields by hand before they
 * call update(). New and Open go through askToSave() before they replace the cover. At the end of
 * the run, endOfRun() reads m_endSettled and m_givenUp to decide whether the copy stays.
 */
#include "gui/CoverDocument.h"

#include "cover/CoverFile.h"
#include "cover/CoverModel.h"
#include "gui/Application.h"
#include "gui/FileDialogs.h"
#include "gui/Forms.h"
#include "gui/UserSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QWidget>

namespace {

// How long after a change the copy is kept: often enough to lose little, seldom enough that
// typing is not slowed by writing.
constexpr int CopyDelayMs = 1000;

// Dialogs go over the editor while it is open (a drop on it asks too), else over the window.
QWidget *dialogParent(QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : window;
}

// A file name as a menu shows it: "&" marks a mnemonic there.
QString menuText(const QString &text)
{
    // QString::replace() works in place, so it runs on a copy: "Rock & Pop" becomes "Rock && Pop"
    // and the caller's text stays as it is.
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

} // namespace

CoverDocument::CoverDocument(QWidget *window, CoverModel &model,
                             std::function<void(const Cover &)> put)
    : QObject(window), m_window(window), m_model(model), m_put(std::move(put))
{
    connect(&model, &CoverModel::changed, this, &CoverDocument::changed);
    // Typing changes the cover key by key: one look once the keys have been handled.
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, &CoverDocument::update);
    m_copyDue.setSingleShot(true);
    m_copyDue.setInterval(CopyDelayMs);
    connect(&m_copyDue, &QTimer::timeout, this, &CoverDocument::keepCopy);
    // The normal ends of a run: the close box and "Close" end the event loop, and a desktop
    // that logs out asks first.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QCoreApplication::aboutToQuit, this, &CoverDocument::endOfRun);
        connect(
            application, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &manager) {
                // Asking is asked for only where something would be lost.
                const bool mayAsk = isModified() && manager.allowsInteraction();
                const bool goOn = mayEndSession(mayAsk);
                // Interaction granted by allowsInteraction() has to be given back, and it was
                // requested only if the cover is modified, since && stops before the call
                // otherwise.
                if (mayAsk)
                    manager.release();
                if (!goOn)
                    manager.cancel();
            },
            Qt::DirectConnection);
    }
}

const Cover &CoverDocument::cover() const
{
    return m_model.cover();
}

void CoverDocument::start()
{
    // Until m_started is set, changed() is ignored and isModified() is false, so the building of
    // the windows leaves no mark; update() is called directly to set the first title.
    m_saved = cover();
    m_started = true;
    update();
}

bool CoverDocument::isModified() const
{
    // An empty m_saved counts as modified whatever the cover holds, as after a restore with no
    // readable file.
    return m_started && (!m_saved || cover() != *m_saved);
}

void CoverDocument::changed()
{
    if (m_started)
        m_settle.start();
}

void CoverDocument::setFile(const QString &path, const Cover &saved)
{
    m_path = QFileInfo(path).absoluteFilePath();
    m_saved = saved;
    // Taken after the file was read or written, so that it describes the file belonging to this
    // cover. Clearing m_checkDisk lets later saves replace the file without a question.
    m_onDisk = FileOnDisk::now(m_path);
    m_checkDisk = false;
    RecentCovers::add(m_path);
    update();
}

bool CoverDocument::save()
{
    if (m_path.isEmpty())
        return saveAs();
    switch (mayOverwrite()) {
    case Overwrite::Replace:
        saveTo(m_path);
        return true;
    case Overwrite::SaveAs:
        return saveAs();
    case Overwrite::Cancel:
        break;
    }
    return false;
}

CoverDocument::Overwrite CoverDocument::mayOverwrite()
{
    // The question comes only after a restore, and only if the file now differs from the state
    // recorded with the kept copy.
    if (!m_checkDisk || !m_onDisk || FileOnDisk::now(m_path) == *m_onDisk)
        return Overwrite::Replace;
    QMessageBox box(QMessageBox::Question, Forms::AppTitle,
                    QStringLiteral("\u201c%1\u201d has changed on disk since this cover was last "
                                   "opened or saved. Replace it with this cover?")
                        .arg(shownName()),
                    QMessageBox::Cancel, dialogParent(m_window));
    box.setObjectName(QStringLiteral("ChangedOnDiskQuestion"));
    box.setInformativeText(QStringLiteral("Another program, or another Quirewell, may have "
                                          "written it since. Save As keeps both."));
    QPushButton *replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    QPushButton *saveAs = box.addButton(QStringLiteral("Save As\u2026"), QMessageBox::AcceptRole);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Replace and Save As are buttons of our own without a standard code, so the clicked button is
    // compared and not the result of exec().
    if (box.clickedButton() == replace)
        return Overwrite::Replace;
    if (box.clickedButton() == saveAs)
        return Overwrite::SaveAs;
    return Overwrite::Cancel;
}

bool CoverDocument::saveAs()
{
    const QString path =
        askSavePath(dialogParent(m_window), QStringLiteral("Save Cover As"), CoverFilter,
                    QStringLiteral("quirewell"), RememberedFolders::Kind::Covers, m_path);
    if (path.isEmpty())
        return false;
    saveTo(path);
    return true;
}

void CoverDocument::saveTo(const QString &path)
{
    // One copy serves both calls, so m_saved is exactly what was written. The file is written
    // first: if that throws, the path and m_saved still describe the old file.
    const Cover saved = cover();
    writeCoverFile(path, saved);
    setFile(path, saved);
}

void CoverDocument::openChosen()
{
    const QString path = askOpenPath(dialogParent(m_window), QStringLiteral("Open Cover"),
                                     CoverFilter, RememberedFolders::Kind::Covers);
    if (!path.isEmpty())
        open(path);
}

void CoverDocument::open(const QString &path)
{
    const Cover opened = readCoverFile(path);
    if (!maySubstitute())
        return;
    // The cover must be in place before setFile(), whose update() compares it with `opened`; the
    // old cover would show up as modified.
    m_put(opened);
    setFile(path, opened);
}

void CoverDocument::openRecent(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        RecentCovers::remove(path);
        throw CoverFileError(
            QStringLiteral(
                "The cover \"%1\" is no longer there; it was taken off the recent covers")
                .arg(path));
    }
    open(path);
}

void CoverDocument::fillRecentMenu(QMenu *menu)
{
    menu->clear();
    const QStringList paths = RecentCovers::list();
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    for (int i = 0; i < paths.size(); ++i) {
        // Covers of the same name are told apart by their folders.
        const QString shown = names.count(names[i]) > 1 ? paths[i] : names[i];
        // The first nine get their digit as mnemonic; the tenth shows 10 with 0 as its mnemonic,
        // which fits a list of up to ten.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("1&0 ");
        QAction *entry = menu->addAction(number + menuText(shown));
        entry->setToolTip(paths[i]);
        // The path is copied into the handler, because the list is local and gone when the entry
        // is chosen.
        connect(entry, &QAction::triggered, this, [this, path = paths[i]] {
            if (Application *application = Application::instance())
                application->runHandler([&] { openRecent(path); });
            else
                openRecent(path);
        });
    }
    menu->addSeparator();
    QAction *clear = menu->addAction(QStringLiteral("&Clear Recent Covers"));
    clear->setObjectName(QStringLiteral("ClearRecentAction"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentCovers::clear(); });
    menu->menuAction()->setEnabled(!paths.isEmpty());
}

void CoverDocument::offerRecovery()
{
    ::offerRecovery(m_window, [this](const Cover &kept, const std::optional<FileOnDisk> &file) {
        m_put(kept);
        // Not done by setFile(), which would count the restored cover as saved, take the file's
        // present state and switch off the check in mayOverwrite().
        m_path = file ? file->path : QString();
        m_onDisk = file;
        m_checkDisk = file.has_value();
        // Unsaved is what differs from the file as it stands, if it can be read.
        m_saved.reset();
        if (file) {
            try {
                m_saved = readCoverFile(file->path);
            } catch (const CoverFileError &) {
            }
        }
        // For a modified cover update() only starts the delay; keepCopy() stops it and writes at
        // once.
        update();
        keepCopy();
    });
}

QString CoverDocument::shownName() const
{
    return QFileInfo(m_path).fileName();
}

void CoverDocument::update()
{
    m_settle.stop();
    const bool modified = isModified();
    // "[*]" is where the mark shows; without a file and unchanged, the title is the
    // program's alone.
    QString title = Forms::AppTitle;
    // Qt shows "[*]" as an asterisk while the window is modified and hides it otherwise:
    // "mix.quirewell* — Quirewell v1.0" becomes "mix.quirewell — Quirewell v1.0" once saved.
    if (!m_path.isEmpty())
        title = shownName() + QStringLiteral("[*] \u2014 ") + Forms::AppTitle;
    else if (modified)
        title += QStringLiteral("[*]");
    // The title goes first, since setWindowModified() expects the placeholder to be in it.
    m_window->setWindowTitle(title);
    m_window->setWindowModified(modified);

    // Saving, or undoing back to the saved cover, ends here and drops the copy. Otherwise, with
    // changes at 0, 400 and 800 ms, the copy is written about 1000 ms after the first and holds
    // all three.
    if (!modified) {
        m_copyDue.stop();
        m_copy.remove();
    } else if (!m_copyDue.isActive()) {
        // Not restarted by every change, so that steady typing still gets its copy.
        m_copyDue.start();
    }
}

void CoverDocument::keepCopy()
{
    m_copyDue.stop();
    if (isModified())
        m_copy.write(cover(), m_path.isEmpty() ? std::nullopt : m_onDisk);
}

void CoverDocument::endOfRun()
{
    m_settle.stop();
    m_copyDue.stop();
    // Changes nobody chose to lose outlive the run: the next start offers them.
    if (isModified() && !(m_givenUp && m_endSettled == cover())) {
        // Also reached when the cover was changed again after Discard, because m_endSettled no
        // longer equals it.
        m_copy.write(cover(), m_path.isEmpty() ? std::nullopt : m_onDisk);
        m_copy.leave();
    } else {
        m_copy.remove();
    }
}

bool CoverDocument::maySubstitute()
{
    return askToSave() != Answer::Cancel;
}

bool CoverDocument::startNew()
{
    if (!maySubstitute())
        return false;
    m_model.restart(CoverModel::blank());
    m_path.clear();
    // The blank cover becomes the saved state, so update() finds nothing modified and removes the
    // old cover's copy.
    m_saved = cover();
    m_onDisk.reset();
    m_checkDisk = false;
    update();
    return true;
}

bool CoverDocument::mayEnd()
{
    // An empty m_endSettled equals no cover, so the first call goes on to ask. After Discard,
    // further calls pass silently until the cover changes.
    if (m_endSettled == cover())
        return true;
    switch (askToSave()) {
    case Answer::Save:
        return true;
    case Answer::Discard:
        m_endSettled = cover();
        m_givenUp = true;
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool CoverDocument::mayEndSession(bool mayAsk)
{
    if (!isModified())
        return true;
    if (mayAsk)
        return mayEnd();
    keepCopy();
    // The windows closed after this must not ask: there is no one to answer.
    m_endSettled = cover();
    // Resets an earlier Discard; left true, it would make endOfRun() remove the copy just kept.
    m_givenUp = false;
    return true;
}

CoverDocument::Answer CoverDocument::askToSave()
{
    if (!isModified())
        return Answer::Save;
    QMessageBox box(
        QMessageBox::Question, Forms::AppTitle, QStringLiteral("Save changes to the cover?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, dialogParent(m_window));
    box.setObjectName(QStringLiteral("SaveChangesQuestion"));
    const QString cover = m_path.isEmpty() ? QStringLiteral("The cover")
                                           : QStringLiteral("\u201c%1\u201d").arg(shownName());
    box.setInformativeText(cover + QStringLiteral(" has changes that are not saved. Without "
                                                  "saving, they are lost."));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A save given up in its own dialog counts as Cancel, so the caller does not go on and
        // lose the changes.
        return save() ? Answer::Save : Answer::Cancel;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}
