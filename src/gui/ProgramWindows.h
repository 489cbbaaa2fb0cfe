#pragma once

#include <memory>

class TForm1;
class TForm2;
class TForm3;

// The program's three windows, made in start-up order: the main window first, since closing
// it ends the run, then the editor and the about box, hidden. They are destroyed in reverse,
// the main window last; Form1, Form2 and Form3 point at them while they live.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

private:
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
};
