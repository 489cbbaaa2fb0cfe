#include "Application.h"
#include "Forms.h"
#include "ProgramWindows.h"
#include "Unit1.h"

#include <QCommandLineParser>
#include <string_view>

namespace {

// Whether the run only prints and exits, so that it needs no display.
bool printsOnly(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (printsOnly(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    app.setTitle(Forms::AppTitle);
    app.setApplicationName(QStringLiteral("quirewell"));
    app.setApplicationVersion(QStringLiteral(QUIREWELL_VERSION));
    app.setDesktopFileName(QStringLiteral("org.example.quirewell"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lay out and print CD jewel-case inlays."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    ProgramWindows windows;
    Form1->show();
    return app.exec();
}
