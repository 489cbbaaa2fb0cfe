#include "cover/CoverState.h"

// Defined here, below the windows, so that the drawing code links without them.

QString Artist;
QString Title;
int TrackCount = 0;
int TrackBlockHeight = 0;
int WidestWidth = 0;

QString PrintArtist;
QString PrintTitle;
QString FontName;
std::vector<int> TrackWidths(41);
int LineHeight = 0;
int FrontLineHeight = 0;
bool Centered = false;
