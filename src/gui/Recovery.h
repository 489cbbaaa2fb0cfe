#pragma once

#include "cover/Cover.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The file a cover was opened from or last saved to, as it stood on disk then: what a copy of
// the cover remembers, so that a restored cover is saved where it belongs, and a file changed
// since is not overwritten unasked.
struct FileOnDisk
{
    QString path;
    QDateTime modified; // invalid where there was no such file
    qint64 size = -1;

    // The file as it stands now.
    static FileOnDisk now(const QString &path);
    bool operator==(const FileOnDisk &) const = default;
};

// A copy of a cover with unsaved changes, kept in the user's data folder while the run lasts,
// so that a run that ends abnormally (a crash, a kill, a power cut) loses nothing. Each run
// keeps its own copy beside a lock file it holds; a copy whose lock no running program holds
// was left by a run that did not end normally.
class RecoveryCopy
{
public:
    RecoveryCopy();
    // The normal end of a run: the copy goes, unless it was left.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy &) = delete;
    RecoveryCopy &operator=(const RecoveryCopy &) = delete;

    // Replaces the copy whole, or leaves the last one whole when it cannot; `file` is where the
    // cover belongs, none for a cover never saved.
    void write(const Cover &cover, const std::optional<FileOnDisk> &file = std::nullopt);
    void remove();
    // The run ends with changes nobody chose to lose: the copy stays and its lock is let go, so
    // that the next start offers it.
    void leave();
    QString path() const { return m_path; }

    // Where every run keeps its copy.
    static QString folder();

private:
    QString m_path;
    QLockFile m_lock;
};

// A copy left by a run that did not end normally, held by this run so that no other
// program starting now offers it as well.
struct LeftCopy
{
    QString path;
    QDateTime changed;
    std::unique_ptr<QLockFile> lock;
};

// The newest copy left behind, if any; older ones stay for the starts after this one.
std::optional<LeftCopy> takeLeftCopy();
// Removes it for good, once restored or discarded.
void dropLeftCopy(LeftCopy &copy);

// At start: when a run left a copy, asks whether to restore it (Restore is the default) or
// discard it, naming the cover's file where it has one. `restore` puts the cover in place, with
// the file it belongs to; the copy goes only once that succeeded. Closing the question without
// an answer keeps the copy for the next start.
void offerRecovery(
    QWidget *parent,
    const std::function<void(const Cover &, const std::optional<FileOnDisk> &)> &restore);
