#pragma once

// The program as start-up makes it: the application set up as the program's, then its
// windows, the main one shown; and a cover typed into the editor.

#include "gui/Application.h"
#include "gui/ProgramWindows.h"
#include "gui/Unit1.h"
#include "gui/Unit2.h"

#include <QLineEdit>
#include <memory>

class StartedProgram
{
public:
    explicit StartedProgram(Application &app)
    {
        app.setUpAsProgram();
        m_windows = std::make_unique<ProgramWindows>();
        Form1->show();
    }

    // Tracks of typical length, typed and inserted one by one, then the artist and title.
    static void typeCover(int tracks)
    {
        for (int i = 1; i <= tracks; ++i) {
            Form2->Edit1->setText(QStringLiteral("Song title number %1").arg(i));
            Form2->Button3Click();
        }
        Form2->Edit3->setText(QStringLiteral("The Artist"));
        Form2->Edit2->setText(QStringLiteral("The Title"));
    }

private:
    std::unique_ptr<ProgramWindows> m_windows;
};
