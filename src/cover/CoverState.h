#pragma once

// The state one cover is made from, shared by the windows and the drawing code. Every
// variable lives for the whole run and starts empty; nothing of it is saved. The track lines
// themselves live only in the track editor's list.

#include <QString>
#include <vector>

// The track editor's share.
extern QString Artist; // as the last left-aligned redraw took it from the editor
extern QString Title;
extern int TrackCount;       // numbered appends so far: the tracks drawn and printed
extern int TrackBlockHeight; // pixels: one track line's height times TrackCount
extern int WidestWidth;      // pixels: the widest track line on the back card

// The main window's share.
extern QString PrintArtist; // as the last Print took it from the editor
extern QString PrintTitle;
extern QString FontName; // face chosen for the cards; empty: none chosen
// Pixels, by list position; at least 41 entries, and grows with the list.
extern std::vector<int> TrackWidths;
extern int LineHeight;      // pixels from one track line to the next
extern int FrontLineHeight; // pixels: one text line on the front card
extern bool Centered;       // track lines centred (true) or left-aligned
