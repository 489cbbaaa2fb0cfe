#pragma once

#include <QString>

// The attributes of a font object, as read back from a handle and used to make a new one.
// Lengths are in the logical units of the canvas the font is used on (pixels on screen,
// 0.1 mm on the printed page).
struct FontRecord
{
    int height = 0;      // em height, positive
    int escapement = 0;  // direction of the text, tenths of a degree counterclockwise
    int orientation = 0; // angle of the characters, tenths of a degree counterclockwise
    int weight = 400;    // 400 regular, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;

    bool operator==(const FontRecord &) const = default;
};
