#include "Application.h"
#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <memory>

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setTitle(Forms::AppTitle);
    app.setApplicationName(QStringLiteral("quirewell"));
    app.setDesktopFileName(QStringLiteral("quirewell"));

    // The main window first: closing it ends the run. The others live hidden until then.
    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    auto form2 = std::make_unique<TForm2>();
    Form2 = form2.get();
    auto form3 = std::make_unique<TForm3>();
    Form3 = form3.get();

    Form1->show();
    return app.exec();
}
