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
    // A JPEG or PNG among them: the front picture the user chose, over what the rest bring.
    std::optional<CoverPicture> picture;
    QString coverPath; // the file it came from
    // Every other source, read as one import in the order given.
    CoverDraft draft;
    // Where each file counts on its own: why each that could not be read was passed over, one
    // message each; covers and pictures first, then the other sources, each in the order given.
    QStringList unreadable{};

    // Whether the files were pictures alone, which change nothing but the front card.
    bool onlyPicture() const { return picture && !cover && draft.tracks.isEmpty(); }
    // Whether any file given could be read.
    bool anyRead() const { return cover || picture || !draft.tracks.isEmpty(); }
};

// What becomes of a file that cannot be read: a drop is taken whole or not at all, so the first
// one throws; a command line takes every file it can and passes over the others.
enum class Unreadable { Throw, PassOver };

// Whether a path names a picture for the front card rather than a source to import, by its
// suffix.
bool isPictureFile(const QString &path);

// Reads every file before anything is changed: one that cannot be read throws, naming it, or is
// passed over and named in `unreadable`. Text is read in the encoding given, else in the one it
// shows.
Gathered gatherSources(const QStringList &paths, const QByteArray &encoding = {},
                       Unreadable unreadable = Unreadable::Throw);

// The text a field takes from an import: the imported one where the import names one and the
// field still holds its initial text or nothing; what the user typed stays.
std::optional<QString> importedText(const QString &current, const std::optional<QString> &imported,
                                    const QString &initial);

// The picture a cover takes from an import: its own when it has one, since an import never
// replaces a picture, else the first the sources carry that decodes, best first. Each that
// was passed over on the way, and why, goes to `leftOut`, as a part of a sentence.
std::optional<CoverPicture> importedPicture(const std::optional<CoverPicture> &current,
                                            const CoverDraft &draft, QString *leftOut = nullptr);

// The draft's tracks as numbered appends after the cover's lines, its artist and title where
// it names them and the cover has none of its own, and its picture where the cover has none:
// what an import does, in the windows and the batch run alike. Why the draft's picture was
// passed over goes to `pictureLeftOut`.
void appendDraft(Cover &cover, const CoverDraft &draft, QString *pictureLeftOut = nullptr);

// The cover the files make on their own: the saved cover, or an empty one, with a picture
// file's picture and the rest appended. Why the sources' picture was passed over goes to
// `pictureLeftOut`.
Cover gatheredCover(const Gathered &gathered, QString *pictureLeftOut = nullptr);
Cover gatherCover(const QStringList &paths, const QByteArray &encoding = {});
