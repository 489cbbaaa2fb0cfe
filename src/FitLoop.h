#pragma once

#include "canvas/Font.h"

// Steps the font down one point at a time while measure() is at or above the limit, so a
// text that fits ends strictly under it. alsoStep() runs after every step, for a font that
// follows this one. A text that does not fit even at 1 point stays at 1 point.
// Returns the last measure. fitDownFrom starts from a measure already taken.
template <typename Measure, typename AlsoStep>
int fitDownFrom(int measured, Font &font, int limit, Measure measure, AlsoStep alsoStep)
{
    int m = measured;
    while (m >= limit && font.size() > 1) {
        stepDown(font);
        alsoStep();
        m = measure();
    }
    return m;
}

template <typename Measure, typename AlsoStep>
int fitDown(Font &font, int limit, Measure measure, AlsoStep alsoStep)
{
    return fitDownFrom(measure(), font, limit, measure, alsoStep);
}

template <typename Measure>
int fitDown(Font &font, int limit, Measure measure)
{
    return fitDown(font, limit, measure, [] {});
}
