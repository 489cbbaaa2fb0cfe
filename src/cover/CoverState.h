#pragma once

// The state one cover is made from, shared by the windows and the drawing code. Every variable
// lives for the whole run and starts empty. Each is assigned in one place, the functions below:
// the cover's owner mirrors the cover into them, and the windows keep what a redraw or a print
// took and measured.

#include "cover/Cover.h"

#include <QString>
#include <optional>
#include <vector>

// The track editor's share.
extern QString Artist; // as the last left-aligned redraw took it from the editor
extern QString Title;
extern int TrackCount;       // the lines of the track list: the tracks drawn and printed
extern int TrackBlockHeight; // pixels: one track line's height times the lines of a column
extern int WidestWidth;      // pixels: the widest track line on the back card

// The main window's share.
extern QString PrintArtist; // as the last Print took it
extern QString PrintTitle;
extern QString FontName; // face chosen for the cards; empty: none chosen
// Pixels, by list position; at least 41 entries, and grows with the list.
extern std::vector<int> TrackWidths;
extern int LineHeight;      // pixels from one track line to the next
extern int FrontLineHeight; // pixels: one text line on the front card
extern bool Centered;       // track lines centred (true) or left-aligned

// What a redraw of the preview measured; what it did not measure stays as it was.
struct PreviewMeasures
{
    std::optional<int> trackBlockHeight; // not without tracks
    std::optional<std::vector<int>> trackWidths;
    std::optional<int> widestWidth;
    std::optional<int> lineHeight;      // not without tracks
    std::optional<int> frontLineHeight; // not with a picture
};

// The cover as its owner holds it: the lines' count, the face and the alignment.
void followCover(const Cover &cover);
// The artist and title a left-aligned redraw took from the editor.
void keepPreviewTexts(const QString &artist, const QString &title);
void keepPreviewMeasures(const PreviewMeasures &measures);
// The artist and title a print took.
void keepPrintedTexts(const QString &artist, const QString &title);
