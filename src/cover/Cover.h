#pragma once

#include "base/CoverPicture.h"

#include <QString>
#include <QStringList>
#include <optional>

// Everything a sheet is made from: the editor's lines verbatim, its artist and title fields, the
// face chosen for the cards, the alignment, the spine check box and the front picture. The
// windows give it, the cover file keeps it, the batch run builds it, and the sheet is drawn
// from it.
struct Cover
{
    QStringList lines{};
    QString artist{};
    QString title{};
    QString fontName{}; // empty: no face chosen
    bool centered = false;
    bool swapSpines = false;
    std::optional<CoverPicture> picture{}; // the front card shows it alone

    bool operator==(const Cover &) const = default;
};
