#pragma once

// The program's windows as start-up makes them, and a cover typed into the editor.

#include "gui/Application.h"
#include "gui/Forms.h"
#include "gui/ProgramWindows.h"
#include "gui/Unit1.h"
#include "gui/Unit2.h"
#include "gui/Unit3.h"

#include <QLineEdit>
#include <memory>

class ProgramRun
{
public:
    explicit ProgramRun(Application &app)
    {
        app.setTitle(Forms::AppTitle);
        Forms::nameProgram();
        app.setDesktopFileName(QStringLiteral("org.example.quirewell"));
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
    ProgramWindows m_windows;
};
