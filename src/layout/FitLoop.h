#pragma once

#include "canvas/Font.h"

// Steps the font down one point at a time while measure() is at or above the limit, so a
// text that fits ends strictly under it. Below 1 point it goes on one unit of height at a
// time (fitStep), so on paper long lists still fit; a text that does not fit even at 1 unit
// stays there. alsoStep() runs after every step, for a font that follows this one.
// Returns the last measure. fitDownFrom starts from a measure already taken.
template <typename Measure, typename AlsoStep>
int fitDownFrom(int measured, Font &font, int limit, Measure measure, AlsoStep alsoStep)
{
    int m = measured;
    while (m >= limit && fitStep(font)) {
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

template <typename Measure> int fitDown(Font &font, int limit, Measure measure)
{
    return fitDown(font, limit, measure, [] {});
}
