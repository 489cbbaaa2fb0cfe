#include "Application.h"
#include "BatchMode.h"
#include "Forms.h"
#include "ProgramWindows.h"
#include "Unit1.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

constexpr int UsageError = 2;

// A batch run's standard error carries its one line and nothing of Qt's chatter.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

// Qt's own options, which the application object takes out of the arguments later: known
// here so that parsing before it does not refuse them.
void addQtOptions(QCommandLineParser &parser)
{
    const auto add = [&](const char *name, const char *valueName) {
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

void describe(QCoreApplication &app)
{
    app.setApplicationName(QStringLiteral("quirewell"));
    app.setApplicationVersion(QStringLiteral("1.0"));
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lays out and prints CD jewel case inlays."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    addBatchOptions(parser);
    addQtOptions(parser);
    // As Qt takes its own: -platform is one option, not six letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Track lists or .quirewell covers."),
                                 QStringLiteral("[FILE|FOLDER...]"));
    // Parsed before any application object, so that no display is needed to refuse or to
    // run a batch.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "quirewell: %s\n", qUtf8Printable(parser.errorText()));
        return UsageError;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        QCoreApplication app(argc, argv);
        describe(app);
        if (parser.isSet(help))
            parser.showHelp();
        parser.showVersion();
    }
    if (isBatchRun(parser)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietHandler);
        QGuiApplication app(argc, argv);
        describe(app);
        return runBatch(parser, parser.positionalArguments());
    }

    Application app(argc, argv);
    app.setTitle(Forms::AppTitle);
    describe(app);
    app.setDesktopFileName(QStringLiteral("quirewell"));

    ProgramWindows windows;
    Form1->show();
    for (const QString &path : parser.positionalArguments()) {
        if (QFileInfo(path).suffix() == QStringLiteral("quirewell"))
            app.runHandler([&] { Form1->openCover(path); });
    }
    return app.exec();
}
