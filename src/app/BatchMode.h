#pragma once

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

// Makes the sheet from the files given (.quirewell covers and whatever the importer reads),
// with the options over what they give, and writes it to the PDF and/or the default
// printer. Returns the exit status; a failure is one line on standard error.
int runBatch(const QCommandLineParser &parser, const QStringList &paths);
