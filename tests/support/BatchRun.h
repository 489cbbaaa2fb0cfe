#pragma once

// The program itself, run from the command line for a batch run with no display.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace batch {

struct Result
{
    int exitCode = -1;
    QString err;
};

// No display of any kind: a batch run must not need one. Optionally another print service
// and a settings folder of the test's own.
inline QProcessEnvironment environment(const QString &cupsServer = {},
                                       const QString &configHome = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    if (!cupsServer.isEmpty())
        env.insert("CUPS_SERVER", cupsServer);
    if (!configHome.isEmpty())
        env.insert("XDG_CONFIG_HOME", configHome);
    return env;
}

inline QProcess *start(const QStringList &args, const QProcessEnvironment &env)
{
    auto *p = new QProcess;
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(QUIREWELL_BINARY), args);
    return p;
}

inline Result finish(QProcess *p)
{
    Result r;
    if (p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit)
        r.exitCode = p->exitCode();
    r.err = QString::fromUtf8(p->readAllStandardError());
    delete p;
    return r;
}

inline Result run(const QStringList &args, const QProcessEnvironment &env = environment())
{
    return finish(start(args, env));
}

} // namespace batch
