#include "gui/ProgramWindows.h"

#include "gui/CoverDocument.h"
#include "gui/Unit1.h"
#include "gui/Unit2.h"
#include "gui/Unit3.h"

ProgramWindows::ProgramWindows()
{
    Windows::link(this);
    m_form1 = std::make_unique<TForm1>();
    Form1 = m_form1.get();
    m_form2 = std::make_unique<TForm2>();
    Form2 = m_form2.get();
    m_form3 = std::make_unique<TForm3>();
    Form3 = m_form3.get();
    Form1->setUndoStack(Form2->UndoStack);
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
    Windows::link(nullptr);
}

void ProgramWindows::editTracks()
{
    Form2->exec();
}

void ProgramWindows::drawLeftAligned()
{
    Form2->Button1Click();
}

void ProgramWindows::drawEditorPreview()
{
    Form2->drawPreview();
}

QStringList ProgramWindows::trackLines()
{
    return Form2->trackLines();
}

Cover ProgramWindows::editorCover()
{
    return Form2->cover();
}

void ProgramWindows::setEditorContents(const Cover &cover)
{
    Form2->setContents(cover);
}

void ProgramWindows::appendDraft(const CoverDraft &draft)
{
    Form2->appendDraft(draft);
}

PreviewCards ProgramWindows::previewCards()
{
    return Form1->previewCards();
}

void ProgramWindows::drawCentered()
{
    DrawCentered();
}

void ProgramWindows::enableToolbar()
{
    Form1->enableToolbar();
}

void ProgramWindows::setCover(const Cover &cover)
{
    Form1->setCover(cover);
}

std::optional<CoverPicture> ProgramWindows::frontPicture()
{
    return Form1->frontPicture();
}

void ProgramWindows::setFrontPicture(const std::optional<CoverPicture> &picture)
{
    Form1->setFrontPicture(picture);
}

void ProgramWindows::coverOpened(const QString &path, const Cover &opened)
{
    Form1->document().setFile(path, opened);
}

bool ProgramWindows::confirmReplace()
{
    return Form1->confirmReplace();
}

void ProgramWindows::coverEdited()
{
    if (Form1)
        Form1->document().changed();
}

void ProgramWindows::showAbout()
{
    Form3->exec();
}
