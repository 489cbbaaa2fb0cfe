#include "gui/Recovery.h"

#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "cover/TrackLines.h"
#include "gui/Forms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

const QString CopySuffix = QStringLiteral(".quirewell");

QString lockPathOf(const QString &copyPath)
{
    return copyPath.chopped(CopySuffix.size()) + QStringLiteral(".lock");
}

// The process id alone could come round again while an old copy with it is still there.
QString newCopyPath()
{
    return QStringLiteral("%1/copy-%2-%3%4")
        .arg(RecoveryCopy::folder())
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(CopySuffix);
}

// Where the cover belongs, as the copy notes it; copies of older runs have no note.
namespace Note {
const QString File = QStringLiteral("file");
const QString Modified = QStringLiteral("fileModified"); // ms since the epoch; absent: no file
const QString Size = QStringLiteral("fileSize");
} // namespace Note

QJsonObject notesOf(const std::optional<FileOnDisk> &file)
{
    if (!file)
        return {};
    QJsonObject notes{{Note::File, file->path}, {Note::Size, double(file->size)}};
    if (file->modified.isValid())
        notes[Note::Modified] = double(file->modified.toMSecsSinceEpoch());
    return notes;
}

// Notes that a copy's reader cannot trust are no file at all: the cover is restored unnamed.
std::optional<FileOnDisk> fileOf(const QJsonObject &notes)
{
    const QJsonValue path = notes.value(Note::File);
    const QJsonValue size = notes.value(Note::Size);
    const QJsonValue modified = notes.value(Note::Modified);
    if (!path.isString() || !QFileInfo(path.toString()).isAbsolute() || !size.isDouble() ||
        !(modified.isUndefined() || modified.isDouble()))
        return std::nullopt;
    FileOnDisk file{path.toString(), {}, qint64(size.toDouble())};
    if (modified.isDouble())
        file.modified = QDateTime::fromMSecsSinceEpoch(qint64(modified.toDouble()));
    return file;
}

// "14:02" today, with the date on other days.
QString when(const QDateTime &time)
{
    const QLocale locale;
    if (time.date() == QDate::currentDate())
        return locale.toString(time.time(), QLocale::ShortFormat);
    return locale.toString(time, QLocale::ShortFormat);
}

// "lanterns.quirewell (in /home/me/Covers), 12 tracks, not saved since 14:02; a copy was kept
// at 14:20."
QString describe(const Cover &cover, const std::optional<FileOnDisk> &file, const QDateTime &kept)
{
    // A disc's heading is a line of the list but no track.
    qsizetype count = 0;
    for (qsizetype i = 0; i < cover.lines.size(); ++i)
        count += !isHeading(cover, i);
    const QString tracks =
        count == 1 ? QStringLiteral("1 track") : QStringLiteral("%1 tracks").arg(count);
    QString text;
    if (file) {
        const QFileInfo info(file->path);
        text = QStringLiteral("%1 (in %2), %3")
                   .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), tracks);
        if (file->modified.isValid())
            text += QStringLiteral(", not saved since ") + when(file->modified);
    } else {
        text = QStringLiteral("A cover never saved, %1, \u201c%2\u201d")
                   .arg(tracks, spineText(cover.artist, cover.title));
    }
    return text + QStringLiteral("; a copy was kept at %1.").arg(when(kept));
}

} // namespace

FileOnDisk FileOnDisk::now(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {path, {}, -1};
    return {path, info.lastModified(), info.size()};
}

RecoveryCopy::RecoveryCopy() : m_path(newCopyPath()), m_lock(lockPathOf(m_path))
{
    // Only the lock's owner being gone makes a copy left behind, never its age.
    m_lock.setStaleLockTime(0);
}

RecoveryCopy::~RecoveryCopy()
{
    remove();
}

QString RecoveryCopy::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

void RecoveryCopy::write(const Cover &cover, const std::optional<FileOnDisk> &file)
{
    QDir().mkpath(folder());
    // Locked before the copy is there, so that no start ever sees the copy unowned.
    if (!m_lock.isLocked() && !m_lock.tryLock(0)) {
        qWarning("Cannot lock the recovery copy %s", qPrintable(m_path));
        return;
    }
    try {
        writeCoverFile(m_path, cover, notesOf(file));
    } catch (const CoverFileError &error) {
        // Running on in the background: a message box each second would be worse than none.
        qWarning("%s", qPrintable(error.message()));
    }
}

void RecoveryCopy::remove()
{
    if (!m_lock.isLocked())
        return;
    QFile::remove(m_path);
    m_lock.unlock();
}

void RecoveryCopy::leave()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

std::optional<LeftCopy> takeLeftCopy()
{
    const QFileInfoList copies =
        QDir(RecoveryCopy::folder())
            .entryInfoList({QStringLiteral("*") + CopySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo &copy : copies) {
        auto lock = std::make_unique<QLockFile>(lockPathOf(copy.filePath()));
        lock->setStaleLockTime(0);
        // Held by a running program: its copy, not one left behind.
        if (lock->tryLock(0))
            return LeftCopy{copy.filePath(), copy.lastModified(), std::move(lock)};
    }
    return std::nullopt;
}

void dropLeftCopy(LeftCopy &copy)
{
    QFile::remove(copy.path);
    copy.lock->unlock();
}

void offerRecovery(
    QWidget *parent,
    const std::function<void(const Cover &, const std::optional<FileOnDisk> &)> &restore)
{
    std::optional<LeftCopy> left = takeLeftCopy();
    if (!left)
        return;
    Cover cover;
    QJsonObject notes;
    try {
        cover = readCoverFile(left->path, &notes);
    } catch (const CoverFileError &error) {
        // Set aside, so that it is not offered again at every start.
        const QString aside = left->path + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(left->path, aside);
        left->lock->unlock();
        throw Error(QStringLiteral("The copy of an unsaved cover kept by the last run cannot be "
                                   "read and was set aside (%1)")
                        .arg(error.message()));
    }

    QMessageBox box(QMessageBox::Question, Forms::AppTitle,
                    QStringLiteral("Quirewell did not end normally last time. Restore the cover "
                                   "it had not saved?"),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("RecoveryQuestion"));
    const std::optional<FileOnDisk> file = fileOf(notes);
    box.setInformativeText(describe(cover, file, left->changed));
    QPushButton *restoreButton = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    QPushButton *discardButton =
        box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restoreButton);
    box.exec();
    if (box.clickedButton() == restoreButton) {
        restore(cover, file);
        dropLeftCopy(*left);
    } else if (box.clickedButton() == discardButton) {
        dropLeftCopy(*left);
    }
}
