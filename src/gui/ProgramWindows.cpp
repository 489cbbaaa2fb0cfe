/*
 * Owns the cover model and the three windows, and carries requests between them. The constructor
 * registers this object with Windows; each override then forwards a call to the window that can
 * answer it, through Form1, Form2 or Form3.
 */
#include "gui/ProgramWindows.h"

#include "cover/CoverModel.h"
#include "gui/CoverDocument.h"
#include "gui/Unit1.h"
#include "gui/Unit2.h"
#include "gui/Unit3.h"

ProgramWindows::ProgramWindows() : m_model(std::make_unique<CoverModel>())
{
    // Linked before the first window is made, so the links exist while the constructors run. The
    // forwarders below use Form1 to Form3 unchecked, so none may be called before its window is
    // set.
    Windows::link(this, m_model.get());
    m_form1 = std::make_unique<TForm1>(*m_model);
    Form1 = m_form1.get();
    m_form2 = std::make_unique<TForm2>(*m_model);
    Form2 = m_form2.get();
    m_form3 = std::make_unique<TForm3>();
    Form3 = m_form3.get();
    // What the windows hold now is what the run starts with, unchanged.
    Form1->document().start();
}

ProgramWindows::~ProgramWindows()
{
    m_form3.reset();
    Form3 = nullptr;
    m_form2.reset();
    Form2 = nullptr;
    m_form1.reset();
    Form1 = nullptr;
    Windows::link(nullptr, nullptr);
}

void ProgramWindows::editTracks()
{
    Form2->exec();
}

void ProgramWindows::drawLeftAligned()
{
    Form2->Button1Click();
}

void ProgramWindows::clearEntry()
{
    Form2->clearEntry();
}

void ProgramWindows::drawPreview()
{
    Form1->drawPreview();
}

void ProgramWindows::drawPreviewIfShown()
{
    Form1->drawPreviewIfShown();
}

void ProgramWindows::enableToolbar()
{
    Form1->enableToolbar();
}

void ProgramWindows::setCover(const Cover &cover)
{
    Form1->setCover(cover);
}

void ProgramWindows::coverOpened(const QString &path, const Cover &opened)
{
    Form1->document().setFile(path, opened);
}

bool ProgramWindows::confirmReplace()
{
    return Form1->confirmReplace();
}

void ProgramWindows::showAbout()
{
    Form3->exec();
}
