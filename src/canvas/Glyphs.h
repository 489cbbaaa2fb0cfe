#pragma once

#include <QList>
#include <QString>

// The characters of a text that no installed face can draw, each once, in the order they first
// come. A face draws what it has and takes the rest from the other installed faces; what none
// of them has shows as an empty box; a glyph of a colour face that renders blank counts as not
// had. Controls and marks that are never drawn are passed over.
// Needs the application object.
QList<char32_t> undrawableCharacters(const QString &face, const QString &text);

// "夜" (U+591C), for a message that names characters.
QString characterName(char32_t c);
