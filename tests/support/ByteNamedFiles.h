#pragma once

// Files whose names are bytes that are not UTF-8, as old disks hold them: Qt can neither make
// nor remove them by name, so they are made here and removed when this goes.

#include <QByteArray>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

class ByteNamedFiles
{
public:
    ByteNamedFiles() = default;
    ByteNamedFiles(const ByteNamedFiles &) = delete;
    ByteNamedFiles &operator=(const ByteNamedFiles &) = delete;
    ~ByteNamedFiles()
    {
        std::error_code error;
        for (auto made = m_made.rbegin(); made != m_made.rend(); ++made)
            std::filesystem::remove_all(*made, error);
    }

    // Whether the file could be written.
    bool write(const QByteArray &path, const QByteArray &bytes)
    {
        std::FILE *file = std::fopen(path.constData(), "wb");
        if (!file)
            return false;
        m_made.push_back(path.toStdString());
        const bool written =
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
        return std::fclose(file) == 0 && written;
    }
    bool folder(const QByteArray &path)
    {
        if (mkdir(path.constData(), 0700) != 0)
            return false;
        m_made.push_back(path.toStdString());
        return true;
    }
    // A file made elsewhere, moved to this name.
    bool moveHere(const QByteArray &from, const QByteArray &path)
    {
        if (std::rename(from.constData(), path.constData()) != 0)
            return false;
        m_made.push_back(path.toStdString());
        return true;
    }

private:
    std::vector<std::string> m_made;
};
