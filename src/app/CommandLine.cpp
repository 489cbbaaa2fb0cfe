#include "app/CommandLine.h"

#include "app/BatchMode.h"
#include "app/ExitStatus.h"
#include "base/FileNames.h"
#include "gui/Application.h"
#include "gui/Windows.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

// A batch run's standard error carries its one line and nothing of Qt's chatter.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug, info and warning messages are dropped. A fatal one is written here first, since Qt
    // ends the process once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

// Qt's own options, which the application object takes out of the arguments later: known
// here so that parsing before it does not refuse them.
void addQtOptions(QCommandLineParser &parser)
{
    const auto add = [&](const char *name, const char *valueName) {
        // With a value name the option uses up the next word, so in "-platform offscreen" the
        // second word is not mistaken for a file to open.
        QCommandLineOption option(QString::fromLatin1(name), QString(),
                                  QString::fromLatin1(valueName));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
                             "stylesheet", "display", "session", "qmljsdebugger"})
        add(name, "value");
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        add(name, "");
}

} // namespace

CommandLine::CommandLine()
{
    m_parser.setApplicationDescription(
        QStringLiteral("Lays out and prints the inlays of a CD jewel case. Track lists are "
                       "read from cue sheets, audio files, folders of audio files and text "
                       "lists; .quirewell files are saved covers.\n\n"
                       "Without --pdf or --print the window opens with the files given, and "
                       "the options that describe the cover (--artist, --title, --centered, "
                       "--font, --swap-spines, --picture, --no-picture, --case, --crop-marks) "
                       "are put in place there "
                       "as unsaved changes, which Undo takes back; --offset, --scale and "
                       "--test-page serve --pdf and --print only.\n\n"
                       "Every file given that can be read is taken, and each one that cannot is "
                       "named; a batch run's exit status is 1 only when none of them could be "
                       "read, or when the sheet cannot be written or printed."));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    addBatchOptions(m_parser);
    addQtOptions(m_parser);
    // As Qt takes its own: -platform is one option, not eight letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Serves the help text only: the parser accepts any number of paths and does not check them
    // against this.
    m_parser.addPositionalArgument(QStringLiteral("FILE|FOLDER"),
                                   QStringLiteral("Cue sheets, audio files, folders, text "
                                                  "lists or .quirewell covers to start with."),
                                   QStringLiteral("[FILE|FOLDER...]"));
}

std::optional<int> CommandLine::run(int argc, char **argv)
{
    // The files and folders keep their names' bytes, UTF-8 or not; the options' texts are read
    // as UTF-8, as Qt reads them. The two split the same way.
    QStringList names;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        names << fileNameFromBytes(argv[i]);
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (m_parser.parse(names))
        m_paths = m_parser.positionalArguments();
    if (!m_parser.parse(arguments)) {
        std::fprintf(stderr, "quirewell: %s\n", qUtf8Printable(m_parser.errorText()));
        return ExitStatus::Usage;
    }
    const bool printsOnly = m_parser.isSet(QStringLiteral("help")) ||
                            m_parser.isSet(QStringLiteral("help-all")) ||
                            m_parser.isSet(QStringLiteral("version"));
    if (printsOnly) {
        QCoreApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("quirewell"));
        app.setApplicationVersion(QStringLiteral(QUIREWELL_VERSION));
        // Both print and end the process.
        if (m_parser.isSet(QStringLiteral("version")))
            m_parser.showVersion();
        m_parser.showHelp();
    }
    if (const std::optional<QString> fault = coverOptionsFault(m_parser);
        fault && !isBatchRun(m_parser)) {
        std::fprintf(stderr, "quirewell: %s\n", qUtf8Printable(*fault));
        return ExitStatus::Usage;
    }
    if (!isBatchRun(m_parser)) {
        // Qt would abort with a page about platform plugins; say what is wrong in one line.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            std::fprintf(stderr, "quirewell: no display to show the window on; --pdf and "
                                 "--print make the sheet without one\n");
            return ExitStatus::Failed;
        }
        return std::nullopt;
    }

    // No window is shown, so none is needed: a batch run works with no display at all.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quirewell"));
    return runBatch(m_parser, paths());
}

QByteArray CommandLine::encoding() const
{
    return givenEncoding(m_parser);
}

void openCommandLine(const CommandLine &commandLine)
{
    const QCommandLineParser &parser = commandLine.parser();
    // Captures by reference, so it must be run before this function returns.
    const auto open = [&] {
        // A picture that cannot be read is told with the files.
        QStringList unreadable;
        std::optional<CoverPicture> picture;
        try {
            // Read once, ahead of the files. On failure the picture stays empty, which
            // applyCoverOptions takes as "not given", so the cover keeps the picture from its
            // files and the window still opens.
            picture = givenPicture(parser);
        } catch (const Error &error) {
            unreadable << error.message();
        }
        Windows::startWith(
            commandLine.paths(), commandLine.encoding(),
            [&](Cover &cover) { applyCoverOptions(parser, picture, cover); }, unreadable);
    };
    // With an Application the work runs inside its runHandler, like the program's other handlers;
    // without one it is called directly.
    if (Application *application = Application::instance())
        application->runHandler(open);
    else
        open();
}

// For paths alone: no cover options are laid over them, and only the encoding is passed along.
void openCommandLinePaths(const QStringList &paths, const QByteArray &encoding)
{
    const auto open = [&] { Windows::startWith(paths, encoding); };
    if (Application *application = Application::instance())
        application->runHandler(open);
    else
        open();
}
