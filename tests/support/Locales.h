#pragma once

// Locales the system need not have, made for a test.

#include <QProcess>
#include <QString>

// A locale of the test's own, compiled from Debian's definitions into `folder`, which the
// program is given as LOCPATH: `source` in `charmap`, named "source.charmap". Returns what
// went wrong, empty when it was made.
inline QString compileLocale(const QString &folder, const QString &source, const QString &charmap)
{
    QProcess localedef;
    localedef.start("localedef", {"-i", source, "-f", charmap,
                                  folder + QLatin1Char('/') + source + QLatin1Char('.') + charmap});
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit ||
        localedef.exitCode() != 0)
        return "localedef: " + QString::fromLocal8Bit(localedef.readAllStandardError()) +
               localedef.errorString();
    return {};
}
