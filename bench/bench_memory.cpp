#include "started_program.h"
#include "window_ready.h"

// The program as it starts, one "Continue" with 41 tracks, and out: its peak memory is the
// program's after one redraw.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    StartedProgram program(app);
    if (!waitUntilPainted(*Form1))
        return 1;
    StartedProgram::typeCover(41);
    Form2->Button1Click();
    return waitUntilPainted(*Form1) ? 0 : 1;
}
