#pragma once

// Tiny audio files made at test time: a fraction of a second of silence in each format, made
// once by Debian's encoders, then copied and tagged with TagLib.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

class AudioFixtures
{
public:
    // The formats every machine with the test dependencies can make.
    static QStringList formats() { return {"wav", "flac", "ogg", "opus", "mp3"}; }

    // False, with the reason in error(), when an encoder is missing.
    bool make()
    {
        const QString wav = m_dir.filePath(QStringLiteral("silence.wav"));
        return run("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", wav, "trim", "0", "0.02"}) &&
               run("flac", {"-s", "-f", "-o", m_dir.filePath("silence.flac"), wav}) &&
               run("oggenc", {"-Q", "-o", m_dir.filePath("silence.ogg"), wav}) &&
               run("opusenc", {"--quiet", wav, m_dir.filePath("silence.opus")}) &&
               run("sox", {wav, m_dir.filePath("silence.mp3")});
    }
    QString error() const { return m_error; }

    // A copy of the format's file at path, with these tags (TITLE, ARTIST, ALBUMARTIST, ALBUM,
    // TRACKNUMBER, DISCNUMBER); an empty map leaves it untagged.
    bool copy(const QString &format, const QString &path,
              const QMap<QString, QString> &tags = {}) const
    {
        QFile::remove(path);
        if (!QFile::copy(m_dir.filePath("silence." + format), path))
            return false;
        if (tags.isEmpty())
            return true;
        TagLib::FileRef file(QFile::encodeName(path).constData());
        if (file.isNull())
            return false;
        TagLib::PropertyMap properties;
        for (auto it = tags.begin(); it != tags.end(); ++it)
            properties.insert(
                it.key().toStdString(),
                TagLib::StringList(TagLib::String(it.value().toStdString(), TagLib::String::UTF8)));
        file.file()->setProperties(properties);
        return file.save();
    }

private:
    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            return true;
        m_error = program + ": " + process.errorString() + " " + process.readAllStandardError();
        return false;
    }

    QTemporaryDir m_dir;
    QString m_error;
};
