#include "print_wait.h"
#include "started_program.h"

#include <cstdio>

// "Print" in the main window with 41 tracks, timed from the click until the default printer
// (the queue named on the command line) has written the PDF. The first Print of a run, as a
// user meets it: the printer is looked up and set up inside the click.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_print QUEUE\n");
        return 1;
    }
    QString report;
    app.setReporter([&](const QString &text) { report = text; });
    StartedProgram program(app);
    StartedProgram::typeCover(41);
    Form2->Button1Click();

    printwait::Measure measure(QString::fromLocal8Bit(argv[1]));
    if (!measure.start())
        return 1;
    app.runHandler([] { Form1->Button4Click(); });
    if (!report.isEmpty()) {
        std::fprintf(stderr, "Print reported: %s\n", qPrintable(report));
        return 1;
    }
    return measure.finish();
}
