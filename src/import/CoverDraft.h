#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// What a source gives for a cover: the track titles in order (without numbers), and the
// artist and title where the source has them, with what the caps left out. Callers build
// drafts in this order, so new fields go at the end.
struct CoverDraft
{
    QStringList tracks;
    std::optional<QString> artist;
    std::optional<QString> title;
    int skipped = 0;         // files that could not be read
    bool cut = false;        // a cap was reached and the rest was left out: any of the three below
    int tracksLeftOut = 0;   // tracks or lines past the track cap
    bool textCut = false;    // a list or sheet was read only up to the text cap
    int titlesShortened = 0; // titles, artists included, cut to the title cap
    // The sources that may carry a front picture, in the order given; their pictures are read
    // only when a cover wants one (offerFrontPictures).
    QStringList pictureSources{};
    // The files counted in `skipped`, as they were given or found, in the order met.
    QStringList skippedFiles{};
    // By position beside `tracks`: each track's length in milliseconds where the source gives
    // it, and its disc where the source numbers its discs (0: none). Lists shorter than the
    // tracks leave the rest without.
    QList<std::optional<int>> lengths{};
    QList<int> discs{};
    QMap<int, QString> discSubtitles{}; // by disc, where a tag names one
    // The tracks of cue sheets that start after their audio file ends, so have no length.
    struct ShortAudio
    {
        QString sheet; // the cue sheet's path, once the importer knows it
        int track = 0; // as the sheet numbers it
        QString audio; // the FILE, as the sheet names it
        qint64 startMs = 0;
        qint64 audioMs = 0;
    };
    QList<ShortAudio> shortAudio{};
};
