#pragma once

#include <QString>
#include <QStringList>

// Everything a sheet is made from: the editor's lines verbatim, its artist and title fields, the
// face chosen for the cards, the alignment and the spine check box. The windows give it, the
// cover file keeps it, the batch run builds it, and the sheet is drawn from it.
struct Cover
{
    QStringList lines{};
    QString artist{};
    QString title{};
    QString fontName{}; // empty: no face chosen
    bool centered = false;
    bool swapSpines = false;

    bool operator==(const Cover &) const = default;
};
