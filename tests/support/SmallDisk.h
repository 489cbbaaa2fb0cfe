#pragma once

// A small file system that is all but full, for what a program does when a write fails half-way.
// It is a tmpfs mounted in a mount namespace of the test's own main thread, so that the mount goes
// with the test whatever the test does, a crash included; programs the test starts from that
// thread see it too. Only root can mount it: where it cannot be had, a CI run fails and any other
// run skips.

#include "PrintedSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

class SmallDisk
{
public:
    // The whole file system holds 64 KiB; `room` bytes of it stay free once `keep` is written.
    SmallDisk(qint64 room, const QString &keepName, const QByteArray &keep)
    {
        // Mounts made from here on are the namespace's alone, and never reach the system's.
        if (!s_unshared && (unshare(CLONE_NEWNS) != 0 ||
                            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)) {
            m_fault = QStringLiteral("no mount namespace of the test's own: ") + strerror(errno);
            return;
        }
        s_unshared = true;
        const QByteArray where = QFile::encodeName(m_dir.path());
        if (mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            m_fault = QStringLiteral("cannot mount a tmpfs: ") + strerror(errno);
            return;
        }
        m_mounted = true;
        QFile kept(path(keepName));
        if (!kept.open(QIODevice::WriteOnly) || kept.write(keep) != keep.size() || !kept.flush()) {
            m_fault = QStringLiteral("cannot write the file to keep: ") + kept.errorString();
            return;
        }
        struct statvfs fs = {};
        statvfs(where.constData(), &fs);
        const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
        QFile filler(path(QStringLiteral("filler")));
        if (free < room || !filler.open(QIODevice::WriteOnly) ||
            filler.write(QByteArray(free - room, '\0')) != free - room || !filler.flush())
            m_fault = QStringLiteral("cannot fill the tmpfs to %1 bytes of room").arg(room);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Why the disk cannot be had; empty where it can.
    QString fault() const { return m_fault; }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Every file on it, by name.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    static inline bool s_unshared = false;
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_fault;
};

// Fails in CI, else skips, where the disk cannot be had.
#define QUIREWELL_REQUIRE_SMALL_DISK(disk)                                                         \
    do {                                                                                           \
        if (!(disk).fault().isEmpty()) {                                                           \
            if (printed::inCi())                                                                   \
                QFAIL(qPrintable((disk).fault()));                                                 \
            QSKIP(qPrintable((disk).fault()));                                                     \
        }                                                                                          \
    } while (false)
