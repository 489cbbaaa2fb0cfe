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

// The same loop, ending at the same size with the same last measure, where `least` gives what
// measure() cannot go under at the current size without making a font for it (0 where it is
// not known): a size whose least already reaches the limit cannot fit, so it is stepped past
// unmeasured. Building a font for every size on the way down is what a fit spends its time on.
// `taken` tells whether `measured` was measured or only ruled out.
template <typename Least, typename Measure, typename AlsoStep>
int fitDownPastFrom(int measured, bool taken, Font &font, int limit, Least least, Measure measure,
                    AlsoStep alsoStep)
{
    int m = measured;
    while (m >= limit && fitStep(font)) {
        alsoStep();
        const int l = least();
        taken = l <= 0 || l < limit; // 0: nothing known
        m = taken ? measure() : limit;
    }
    // Stopped at the floor by sizes that were only ruled out: it ends measured there.
    return taken ? m : measure();
}

template <typename Least, typename Measure, typename AlsoStep>
int fitDownPast(Font &font, int limit, Least least, Measure measure, AlsoStep alsoStep)
{
    const int l = least();
    const bool taken = l <= 0 || l < limit;
    return fitDownPastFrom(taken ? measure() : limit, taken, font, limit, least, measure, alsoStep);
}

template <typename Least, typename Measure>
int fitDownPast(Font &font, int limit, Least least, Measure measure)
{
    return fitDownPast(font, limit, least, measure, [] {});
}
