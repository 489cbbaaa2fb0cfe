#pragma once

#include "cover/Cover.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

// Making a sheet from the command line with no window: the options that shape it, and
// --pdf / --print, which make a run a batch run.
void addBatchOptions(QCommandLineParser &parser);
bool isBatchRun(const QCommandLineParser &parser);

// The encoding --encoding names, empty when it is not given; what is wrong with it, if anything.
QByteArray givenEncoding(const QCommandLineParser &parser);
std::optional<QString> encodingFault(const QCommandLineParser &parser);

// The options that describe the cover (--artist, --title, --font, --centered, --swap-spines,
// --picture, --no-picture, and --encoding for the files), for the batch run and the window
// alike: what is wrong with them, if anything; the picture --picture names, read (throws when
// it cannot be); and the cover as they shape it, over what the files gave.
std::optional<QString> coverOptionsFault(const QCommandLineParser &parser);
std::optional<CoverPicture> givenPicture(const QCommandLineParser &parser);
void applyCoverOptions(const QCommandLineParser &parser, const std::optional<CoverPicture> &picture,
                       Cover &cover);

// Makes the sheet from the files given (.quirewell covers and whatever the importer reads),
// with the options over what they give, and writes it to the PDF and/or the default
// printer. Returns the exit status; a failure is one line on standard error.
int runBatch(const QCommandLineParser &parser, const QStringList &paths);
