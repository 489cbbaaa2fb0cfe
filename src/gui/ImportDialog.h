#pragma once

#include "gui/ImportSources.h"

class QWidget;

// Asks for the files to add tracks from: cue sheets, audio files and text lists, or a folder
// of audio files, and the encoding of their text: the one the selected file shows, or one of
// the common ones, with its first lines read back in it. Empty when cancelled.
ImportSources chooseImportSources(QWidget *parent);
