#pragma once

#include <QByteArray>
#include <QStringList>

// A front picture as its file holds it: the original bytes, never re-encoded, so a cover prints
// the same wherever it is opened, and the format they are in ("jpeg" or "png").
struct CoverPicture
{
    QByteArray bytes;
    QByteArray format;

    bool operator==(const CoverPicture &) const = default;
};

// The largest picture file taken, from a folder, a tag or the user: more than any cover needs, and
// what a FLAC picture block can hold.
inline constexpr qsizetype MaxPictureBytes = 16 * 1024 * 1024;

namespace PictureFormat {

inline const QByteArray Jpeg = QByteArrayLiteral("jpeg");
inline const QByteArray Png = QByteArrayLiteral("png");

// The suffixes a picture file is known by, lower case, the likelier first.
inline const QStringList Suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("png")};

// The format the bytes are in by their first bytes, whatever a file's name or a tag's type
// says: "jpeg", "png", or empty for anything else.
inline QByteArray of(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return Png;
    return {};
}

} // namespace PictureFormat
