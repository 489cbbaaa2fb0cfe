#pragma once

#include <QString>
#include <QStringList>

// The installed face that stands for a face the layout names. "MS Sans Serif" and "Arial" are
// seldom installed; the cards and the windows must agree on what shows in their place, and a
// face with Arial's widths keeps the texts about as wide as the layout was measured for (the
// system's own stand-in is often much wider). Any other face is returned as it is, for the
// system to match. Needs the application object.
QString installedFace(const QString &face);

// A face's measures as fractions of its em, from its design rather than from any device's
// rounding, so that a decision the screen and paper must share comes out the same on both.
struct EmMeasures
{
    double cell = 0;   // a line's height: ascent plus descent
    double widest = 0; // the widest of the texts measured
};
EmMeasures emMeasures(const QString &face, const QStringList &texts);
