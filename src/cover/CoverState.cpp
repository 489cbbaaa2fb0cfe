#include "cover/CoverState.h"

#include <algorithm>

// Defined here, below the windows, so that the drawing code links without them; assigned here
// alone.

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

void followCover(const Cover &cover)
{
    TrackCount = int(cover.lines.size());
    FontName = cover.fontName;
    Centered = cover.centered;
}

void keepPreviewTexts(const QString &artist, const QString &title)
{
    Artist = artist;
    Title = title;
}

void keepPreviewMeasures(const PreviewMeasures &measures)
{
    if (measures.trackBlockHeight)
        TrackBlockHeight = *measures.trackBlockHeight;
    if (measures.trackWidths) {
        const std::vector<int> &widths = *measures.trackWidths;
        if (TrackWidths.size() < widths.size())
            TrackWidths.resize(widths.size());
        // Entries past the last track are 0, also where a removed track left its width.
        std::fill(std::copy(widths.begin(), widths.end(), TrackWidths.begin()), TrackWidths.end(),
                  0);
    }
    if (measures.widestWidth)
        WidestWidth = *measures.widestWidth;
    if (measures.lineHeight)
        LineHeight = *measures.lineHeight;
    if (measures.frontLineHeight)
        FrontLineHeight = *measures.frontLineHeight;
}

void keepPrintedTexts(const QString &artist, const QString &title)
{
    PrintArtist = artist;
    PrintTitle = title;
}
