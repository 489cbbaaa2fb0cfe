#include "CommandLine.h"

#include "Application.h"
#include "CoverImport.h"

#include <QCoreApplication>

#include <cstdlib>

CommandLine::CommandLine()
{
    m_parser.setApplicationDescription(
        QStringLiteral("Lays out and prints the inlays of a CD jewel case. Track lists are "
                       "read from cue sheets, audio files, folders of audio files and text "
                       "lists."));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addPositionalArgument(QStringLiteral("FILE|FOLDER"),
                                   QStringLiteral("Cue sheets, audio files, folders or text "
                                                  "lists to start with."),
                                   QStringLiteral("[FILE|FOLDER...]"));
}

void CommandLine::prepare(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own options (-platform, -style) are unknown here, so a failed parse is not yet an
    // error: process() decides once the application object has taken them out. Without a
    // display, though, that object could not even be made to report it.
    const bool parsed = m_parser.parse(arguments);
    const bool printsOnly = m_parser.isSet(QStringLiteral("help")) ||
                            m_parser.isSet(QStringLiteral("help-all")) ||
                            m_parser.isSet(QStringLiteral("version"));
    const bool noDisplay =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (printsOnly || (!parsed && noDisplay))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void CommandLine::process(const QCoreApplication &app)
{
    m_parser.process(app);
}

void openCommandLinePaths(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (Application *application = Application::instance())
        application->runHandler([&] { importAndDraw(paths); });
    else
        importAndDraw(paths);
}
