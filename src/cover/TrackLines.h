#pragma once

#include "cover/Cover.h"

#include <QString>
#include <optional>

// Every change of a cover's track lines that moves, adds or takes lines goes through here, so
// that what each line carries (Cover::lineInfo) stays beside its line. A cover whose lines are
// all plain tracks without lengths keeps no line information at all, so it compares and saves
// as one that never had any.

// What the line at a position carries; a plain track where nothing is kept.
LineInfo lineInfo(const Cover &cover, qsizetype index);
bool isHeading(const Cover &cover, qsizetype index);

void insertLine(Cover &cover, qsizetype at, const QString &text, const LineInfo &info = {});
void appendLine(Cover &cover, const QString &text, const LineInfo &info = {});
void removeLine(Cover &cover, qsizetype index);
void moveLine(Cover &cover, qsizetype from, qsizetype to);
void clearLines(Cover &cover);
// A heading never takes a length.
void setLineLength(Cover &cover, qsizetype index, std::optional<int> lengthMs);
void insertHeading(Cover &cover, qsizetype at, const QString &text);

// Lines that begin with a number and ". " take their place among the tracks after the last
// heading above them (or from the top), counting from 1; headings and other lines keep their
// text.
void renumberLines(Cover &cover);
// The number a track appended now takes.
int nextTrackNumber(const Cover &cover);

// "Disc 2", or "Disc 2: Live" with the disc's subtitle.
QString discHeading(int disc, const QString &subtitle = {});

// Whether any track has a length, and whether the cover has any heading.
bool hasLengths(const Cover &cover);
bool hasHeadings(const Cover &cover);
// The sum of the tracks' lengths, when every track has one; none without tracks.
std::optional<qint64> totalLength(const Cover &cover);
