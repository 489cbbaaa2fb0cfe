#pragma once

#include "gui/Windows.h"

#include <memory>

class CoverModel;
class TForm1;
class TForm2;
class TForm3;

// The program's three windows, made in start-up order: the main window first, since closing
// it ends the run, then the editor and the about box, hidden. They are destroyed in reverse,
// the main window last; Form1, Form2 and Form3 point at them while they live. The cover they
// show is made before them and outlives them. This is the one place that knows all three, and
// answers what one window asks of another.
class ProgramWindows : public Windows::Links
{
public:
    ProgramWindows();
    ~ProgramWindows() override;
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    void editTracks() override;
    void drawLeftAligned() override;
    void clearEntry() override;
    void drawPreview() override;
    void drawPreviewIfShown() override;
    void enableToolbar() override;
    void setCover(const Cover &cover) override;
    void coverOpened(const QString &path, const Cover &opened) override;
    bool confirmReplace() override;
    void showAbout() override;

private:
    std::unique_ptr<CoverModel> m_model;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
};
