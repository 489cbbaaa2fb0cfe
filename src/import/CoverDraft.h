#pragma once
#include "base/CoverPicture.h"

#include <QString>
#include <QStringList>
#include <optional>

// What a source gives for a cover: the track titles in order (without numbers), and the
// artist and title where the source has them.
struct CoverDraft
{
    QStringList tracks;
    std::optional<QString> artist;
    std::optional<QString> title;
    int skipped = 0;  // files that could not be read
    bool cut = false; // a cap was reached and the rest was left out
    // The front picture the sources carry, and the file it came from.
    std::optional<CoverPicture> picture{};
    QString pictureOrigin{};
};
