#pragma once

// Timing a print until the CUPS test printer has written its PDF. Both print programs time
// the same way: from the start of printing until a new PDF is in the printer's folder and the
// queue is empty.

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <utility>

namespace printwait {

// Another job's PDF turned up during the measure, which is then worth nothing.
constexpr int ExitOtherJob = 3;

inline QString pdfDir()
{
    const QString dir = qEnvironmentVariable("QUIREWELL_PDF_DIR");
    return dir.isEmpty() ? QStringLiteral("/var/spool/cups-pdf/quirewell") : dir;
}

inline QStringList pdfs()
{
    return QDir(pdfDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

inline bool queueEmpty(const QString &queue)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    lpstat.waitForFinished(10000);
    return lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// Other users' jobs finish first, so a measure starts from an idle printer.
inline bool waitIdle(const QString &queue, int timeoutMs = 120000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!queueEmpty(queue)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

class Measure
{
public:
    explicit Measure(QString queue) : m_queue(std::move(queue)) {}

    // Waits for an idle queue, then starts the clock.
    bool start()
    {
        if (!waitIdle(m_queue)) {
            std::fprintf(stderr, "queue %s stays busy\n", qPrintable(m_queue));
            return false;
        }
        m_before = pdfs();
        m_clock.start();
        return true;
    }

    // Waits for the PDF and prints the time; returns the exit status.
    int finish(int timeoutMs = 120000)
    {
        QDeadlineTimer deadline(timeoutMs);
        QStringList found;
        bool done = false;
        while (!done && !deadline.hasExpired()) {
            found.clear();
            for (const QString &name : pdfs())
                if (!m_before.contains(name))
                    found << name;
            // The folder is cheap to look at; lpstat only runs once a file is there.
            done = !found.isEmpty() && queueEmpty(m_queue);
            if (!done)
                QThread::msleep(found.isEmpty() ? 5 : 10);
        }
        const qint64 ms = m_clock.elapsed();
        if (!done) {
            std::fprintf(stderr,
                         found.isEmpty() ? "no PDF from %s within %d ms\n"
                                         : "%s still busy after %d ms\n",
                         qPrintable(m_queue), timeoutMs);
            return 1;
        }
        if (found.size() > 1) {
            std::fprintf(stderr, "other jobs printed meanwhile: %s\n",
                         qPrintable(found.join(QStringLiteral(", "))));
            return ExitOtherJob;
        }
        std::printf("print_ms %lld %s\n", ms, qPrintable(QDir(pdfDir()).filePath(found[0])));
        return 0;
    }

private:
    QString m_queue;
    QStringList m_before;
    QElapsedTimer m_clock;
};

} // namespace printwait
