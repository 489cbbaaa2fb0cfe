#pragma once

#include <QtGlobal>

// Caps on what a source may bring in; reaching one marks the draft as cut.
namespace ImportLimits {

constexpr qint64 MaxTextBytes = 10 * 1024 * 1024; // of a text list or cue sheet
constexpr int MaxTracks = 10000;                  // in one import, all sources together
constexpr int MaxTitleLength = 1000;              // characters of one track title
constexpr int MaxDisc = 99; // the highest disc number a tag or a sheet gives that is one

} // namespace ImportLimits
