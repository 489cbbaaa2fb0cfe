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
    const QCommandLineParser &parser() const { return m_parser; }

    // Before the application object is made. A wrong command line, help, version and a batch
    // run end the run here, with no display needed; the exit status is returned for them.
    std::optional<int> run(int argc, char **argv);

    // The files and folders to start with, in the order given; their names' bytes are kept
    // where run() read them.
    QStringList paths() const { return m_paths.value_or(m_parser.positionalArguments()); }
    // The encoding their text is read in: empty for the one it shows.
    QByteArray encoding() const;

private:
    QCommandLineParser m_parser;
    std::optional<QStringList> m_paths;
};

// After the windows are made: opens the covers and imports the files given, each that can be
// read, puts the options that describe the cover in place as the user's own changes, and draws
// the preview. What could not be read is reported and the program goes on with what it has.
void openCommandLine(const CommandLine &commandLine);
// The same for files and folders given without options.
void openCommandLinePaths(const QStringList &paths, const QByteArray &encoding = {});
