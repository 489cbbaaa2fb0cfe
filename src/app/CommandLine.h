#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>

// The program's command line: quirewell [options] [FILE|FOLDER...], with --help and
// --version as Qt programs have them, and the batch options that make a sheet with no window.
class CommandLine
{
public:
    CommandLine();

    QCommandLineParser &parser() { return m_parser; }

    // Before the application object is made. A wrong command line, help, version and a batch
    // run end the run here, with no display needed; the exit status is returned for them.
    std::optional<int> run(int argc, char **argv);

    // The files and folders to start with, in the order given.
    QStringList paths() const { return m_parser.positionalArguments(); }
    // The encoding their text is read in: empty for the one it shows.
    QByteArray encoding() const;

private:
    QCommandLineParser m_parser;
};

// After the windows are made: opens the covers and imports the files given, and draws the
// preview. A failure is reported and the program goes on with what it has.
void openCommandLinePaths(const QStringList &paths, const QByteArray &encoding = {});
