#pragma once

#include <QCommandLineParser>
#include <QStringList>

class QCoreApplication;

// The program's command line: quirewell [FILE|FOLDER...], with --help and --version as Qt
// programs have them.
class CommandLine
{
public:
    CommandLine();

    QCommandLineParser &parser() { return m_parser; }

    // Before the application object is made: a run that only prints (help, version) needs no
    // display, so it goes offscreen.
    void prepare(int argc, char **argv);

    // Help and version are printed and end the run; a wrong option is reported on stderr and
    // ends it with a non-zero status.
    void process(const QCoreApplication &app);

    // The files and folders to start with, in the order given.
    QStringList paths() const { return m_parser.positionalArguments(); }

private:
    QCommandLineParser m_parser;
};

// After the windows are made: imports the files given and draws the preview. A failure is
// reported and the program goes on with what it has.
void openCommandLinePaths(const QStringList &paths);
