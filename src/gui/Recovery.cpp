#include "gui/Recovery.h"

#include "cover/CoverFile.h"
#include "cover/CoverTexts.h"
#include "gui/Forms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString describe(const Cover &cover)
{
    const QString lines = cover.lines.size() == 1
                              ? QStringLiteral("1 track line")
                              : QStringLiteral("%1 track lines").arg(cover.lines.size());
    return QStringLiteral("%1, \u201c%2\u201d").arg(lines, spineText(cover.artist, cover.title));
}

} // namespace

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

void RecoveryCopy::write(const Cover &cover)
{
    QDir().mkpath(folder());
    // Locked before the copy is there, so that no start ever sees the copy unowned.
    if (!m_lock.isLocked() && !m_lock.tryLock(0)) {
        qWarning("Cannot lock the recovery copy %s", qPrintable(m_path));
        return;
    }
    try {
        writeCoverFile(m_path, cover);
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

void offerRecovery(QWidget *parent, const std::function<void(const Cover &)> &restore)
{
    std::optional<LeftCopy> left = takeLeftCopy();
    if (!left)
        return;
    Cover cover;
    try {
        cover = readCoverFile(left->path);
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
    box.setInformativeText(
        QStringLiteral("A copy was kept at %1: %2.")
            .arg(QLocale().toString(left->changed, QLocale::ShortFormat), describe(cover)));
    QPushButton *restoreButton = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    QPushButton *discardButton =
        box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restoreButton);
    box.exec();
    if (box.clickedButton() == restoreButton) {
        restore(cover);
        dropLeftCopy(*left);
    } else if (box.clickedButton() == discardButton) {
        dropLeftCopy(*left);
    }
}
