#pragma once

// The program's windows as start-up makes them, and a cover typed into the editor.

#include "Application.h"
#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QLineEdit>
#include <memory>

class ProgramWindows
{
public:
    explicit ProgramWindows(Application &app)
    {
        app.setTitle(Forms::AppTitle);
        app.setApplicationName(QStringLiteral("quirewell"));
        app.setDesktopFileName(QStringLiteral("quirewell"));
        m_form1 = std::make_unique<TForm1>();
        Form1 = m_form1.get();
        m_form2 = std::make_unique<TForm2>();
        Form2 = m_form2.get();
        m_form3 = std::make_unique<TForm3>();
        Form3 = m_form3.get();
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
    // Destroyed in reverse order, the main window last, as at the end of a run.
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
};
