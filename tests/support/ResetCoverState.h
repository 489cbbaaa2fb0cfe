#pragma once

#include "cover/CoverState.h"

// Puts the cover state back to how a run starts.
inline void resetCoverState()
{
    Artist.clear();
    Title.clear();
    PrintArtist.clear();
    PrintTitle.clear();
    FontName.clear();
    TrackCount = 0;
    TrackBlockHeight = 0;
    WidestWidth = 0;
    TrackWidths.assign(41, 0);
    LineHeight = 0;
    FrontLineHeight = 0;
    Centered = false;
}
