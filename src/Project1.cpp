#include "Application.h"
#include "Forms.h"
#include "ProgramWindows.h"
#include "Unit1.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setTitle(Forms::AppTitle);
    app.setApplicationName(QStringLiteral("quirewell"));
    app.setDesktopFileName(QStringLiteral("org.example.quirewell"));

    ProgramWindows windows;
    Form1->show();
    return app.exec();
}
