#include "app/CommandLine.h"
#include "gui/Application.h"
#include "gui/ProgramWindows.h"
#include "gui/Unit1.h"

int main(int argc, char **argv)
{
    CommandLine commandLine;
    if (const std::optional<int> status = commandLine.run(argc, argv))
        return *status;

    Application app(argc, argv);
    app.setUpAsProgram();

    ProgramWindows windows;
    Form1->show();
    // What a run that did not end normally left comes first; files and options given go over it.
    app.runHandler([] { Form1->offerRecovery(); });
    openCommandLine(commandLine);
    return app.exec();
}
