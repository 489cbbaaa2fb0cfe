#pragma once

#include <QStringList>

class QWidget;

// Asks for the files to add tracks from: cue sheets, audio files and text lists, or a folder
// of audio files. Empty when cancelled.
QStringList chooseImportSources(QWidget *parent);
