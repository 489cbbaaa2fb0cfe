#pragma once

#include "cover/Cover.h"
#include "import/CoverDraft.h"

#include <QStringList>
#include <optional>

// What the files of a command line or a drop make, for the batch run and the windows alike.
struct Gathered
{
    // The saved cover among them; each opens as "Open Cover" does, so the last one given stays.
    std::optional<Cover> cover;
    QString coverPath; // the file it came from
    // Every other source, read as one import in the order given.
    CoverDraft draft;
};

// Reads every file before anything is changed: one that cannot be read throws, naming it.
Gathered gatherSources(const QStringList &paths);

// The text a field takes from an import: the imported one where the import names one and the
// field still holds its initial text or nothing; what the user typed stays.
std::optional<QString> importedText(const QString &current, const std::optional<QString> &imported,
                                    const QString &initial);

// The draft's tracks as numbered appends after the cover's lines, and its artist and title
// where it names them and the cover has none of its own: what the editor does with an import.
void appendDraft(Cover &cover, const CoverDraft &draft);

// The cover the files make on their own: the saved cover, or an empty one, with the rest
// appended.
Cover gatherCover(const QStringList &paths);
