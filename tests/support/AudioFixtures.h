#pragma once

// Tiny audio files made at test time: a fraction of a second of silence in each format, made
// once by Debian's encoders, then copied and tagged with TagLib.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/xiphcomment.h>

#include <utility>
#include <vector>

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

    // A file of the format at path holding `seconds` of silence, made anew by the encoders,
    // with these tags.
    bool makeLasting(const QString &format, double seconds, const QString &path,
                     const QMap<QString, QString> &tags = {})
    {
        return encodeLasting(format, seconds, path) && tag(path, tags);
    }

    // A copy of the format's file at path, with these tags (TITLE, ARTIST, ALBUMARTIST, ALBUM,
    // TRACKNUMBER, DISCNUMBER); an empty map leaves it untagged.
    bool copy(const QString &format, const QString &path,
              const QMap<QString, QString> &tags = {}) const
    {
        QFile::remove(path);
        return QFile::copy(m_dir.filePath("silence." + format), path) && tag(path, tags);
    }

    // Sets these tags on the file; an empty map leaves it as it is.
    static bool tag(const QString &path, const QMap<QString, QString> &tags)
    {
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

    // Embeds pictures in a FLAC, Ogg or MP3 file, in this order, each with its kind as the
    // formats number them (3 the front cover, 4 the back, 0 other).
    static bool addPictures(const QString &path,
                            const std::vector<std::pair<QByteArray, int>> &pictures)
    {
        TagLib::FileRef file(QFile::encodeName(path).constData());
        if (file.isNull())
            return false;
        for (const auto &[bytes, kind] : pictures) {
            const TagLib::ByteVector data(bytes.constData(), unsigned(bytes.size()));
            const auto flacPicture = [&] {
                auto *picture = new TagLib::FLAC::Picture;
                picture->setData(data);
                picture->setType(TagLib::FLAC::Picture::Type(kind));
                picture->setMimeType("image/jpeg"); // whatever it is: the bytes tell
                return picture;
            };
            if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file.file())) {
                flac->addPicture(flacPicture());
            } else if (auto *ogg = dynamic_cast<TagLib::Ogg::File *>(file.file())) {
                dynamic_cast<TagLib::Ogg::XiphComment *>(ogg->tag())->addPicture(flacPicture());
            } else if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file.file())) {
                auto *frame = new TagLib::ID3v2::AttachedPictureFrame;
                frame->setPicture(data);
                frame->setType(TagLib::ID3v2::AttachedPictureFrame::Type(kind));
                frame->setMimeType("image/jpeg");
                mpeg->ID3v2Tag(true)->addFrame(frame);
            } else {
                return false;
            }
        }
        return file.save();
    }

private:
    bool encodeLasting(const QString &format, double seconds, const QString &path)
    {
        const QString wav = m_dir.filePath(QStringLiteral("lasting.wav"));
        if (!run("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", wav, "trim", "0",
                         QString::number(seconds)}))
            return false;
        QFile::remove(path);
        if (format == "wav")
            return QFile::copy(wav, path);
        if (format == "flac")
            return run("flac", {"-s", "-f", "-o", path, wav});
        if (format == "ogg")
            return run("oggenc", {"-Q", "-o", path, wav});
        if (format == "opus")
            return run("opusenc", {"--quiet", wav, path});
        return format == "mp3" && run("sox", {wav, path});
    }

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
