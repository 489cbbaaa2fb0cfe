#pragma once

#include "cover/Cover.h"

#include <QStringList>

// One notice for each text of the cover that holds characters no installed face can draw, in
// the faces it is drawn in: each track line, the artist and the title, each named with those
// characters. Texts that every face draws give none.
QStringList undrawableNotices(const Cover &cover);
