// The cover's one owner below the windows: each kind of edit as one step of undo, what typing
// makes of the steps, and the parts each change tells its views.

#include "ResetCoverState.h"
#include "cover/CoverModel.h"
#include "cover/CoverState.h"
#include "cover/CoverTexts.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Part = CoverModel::Part;
using Parts = CoverModel::Parts;

// What each change told, in order.
QList<Parts> told(QSignalSpy &spy)
{
    QList<Parts> parts;
    for (const QList<QVariant> &arguments : spy)
        parts << arguments.at(0).value<Parts>();
    spy.clear();
    return parts;
}

struct EditCase
{
    const char *name;
    std::function<void(Cover &)> change;
    Parts parts;
    std::function<void(Cover &)> start = [](Cover &) {};
};

class Model : public ::testing::Test
{
protected:
    void SetUp() override { resetCoverState(); }

    CoverModel model;
    QSignalSpy spy{&model, &CoverModel::changed};
};

} // namespace

// Each edit is one step named as given: undone, the cover is back as it was, redone, as the edit
// left it, and each time the views are told the same parts. The same edit again is no step.
TEST_F(Model, EachEditIsOneStepThatUndoAndRedoTellAlike)
{
    const EditCase cases[] = {
        {"a line", [](Cover &c) { c.lines = {"1. One"}; }, Part::Lines},
        {"a line's length",
         [](Cover &c) {
             c.lineInfo = {LineInfo{200000, false}};
         },
         Part::Lines, [](Cover &c) { c.lines = {"1. One"}; }},
        {"the artist", [](Cover &c) { c.artist = "Band"; }, Part::Artist},
        {"the title", [](Cover &c) { c.title = "Album"; }, Part::Title},
        {"the face", [](Cover &c) { c.fontName = "DejaVu Serif"; }, Part::Face},
        {"centred", [](Cover &c) { c.centered = true; }, Part::Alignment},
        {"the spines swapped", [](Cover &c) { c.swapSpines = true; }, Part::Spines},
        {"a picture",
         [](Cover &c) {
             c.picture = CoverPicture{"bytes", "png"};
         },
         Part::Picture},
        {"no lengths shown", [](Cover &c) { c.showLengths = false; }, Part::ShownLengths},
        {"the disc label", [](Cover &c) { c.disc = DiscLabel{}; }, Part::Disc},
        {"the case", [](Cover &c) { c.caseKind = CaseKind::Dvd; }, Part::Case},
        {"crop marks", [](Cover &c) { c.cropMarks = true; }, Part::Case},
        {"artist and face at once",
         [](Cover &c) {
             c.artist = "Band";
             c.fontName = "DejaVu Serif";
         },
         Part::Artist | Part::Face},
    };
    for (const EditCase &edit : cases) {
        SCOPED_TRACE(edit.name);
        CoverModel model;
        model.edit("Start", edit.start);
        model.undoStack()->clear();
        QSignalSpy spy(&model, &CoverModel::changed);
        const Cover first = model.cover();

        EXPECT_TRUE(model.edit(edit.name, edit.change));
        const Cover after = model.cover();
        EXPECT_NE(after, first);
        EXPECT_EQ(told(spy), QList<Parts>{edit.parts});
        ASSERT_EQ(model.undoStack()->count(), 1);
        EXPECT_EQ(model.undoStack()->text(0), edit.name);

        EXPECT_FALSE(model.edit("again", edit.change));
        EXPECT_EQ(model.undoStack()->count(), 1);
        EXPECT_TRUE(told(spy).isEmpty());

        model.undo();
        EXPECT_EQ(model.cover(), first);
        EXPECT_EQ(told(spy), QList<Parts>{edit.parts});
        model.redo();
        EXPECT_EQ(model.cover(), after);
        EXPECT_EQ(told(spy), QList<Parts>{edit.parts});
    }
}

// The module variables the drawing reads follow the cover through edits and undo.
TEST_F(Model, TheDrawingsVariablesFollowTheCover)
{
    model.edit("Tracks", [](Cover &c) {
        c.lines = {"1. One", "2. Two"};
        c.fontName = "DejaVu Serif";
        c.centered = true;
    });
    EXPECT_EQ(TrackCount, 2);
    EXPECT_EQ(FontName, "DejaVu Serif");
    EXPECT_TRUE(Centered);
    model.undo();
    EXPECT_EQ(TrackCount, 0);
    EXPECT_EQ(FontName, QString());
    EXPECT_FALSE(Centered);
}

// Typing follows every key at once and becomes one step when the field is left; the artist and
// the title typed before it is left are one step; undo first makes what was typed a step, and
// so does any other edit.
TEST_F(Model, TypingIsOneStepOnceLeft)
{
    model.type(&Cover::artist, "B");
    model.type(&Cover::artist, "Ba");
    model.type(&Cover::artist, "Ba");
    EXPECT_EQ(model.cover().artist, "Ba");
    EXPECT_EQ(told(spy), (QList<Parts>{Part::Artist, Part::Artist}));
    EXPECT_EQ(model.undoStack()->count(), 0);
    model.commitTyping();
    model.commitTyping();
    ASSERT_EQ(model.undoStack()->count(), 1);
    EXPECT_EQ(model.undoStack()->text(0), "Edit Artist");

    model.type(&Cover::artist, "Band");
    model.type(&Cover::title, "Album");
    model.commitTyping();
    ASSERT_EQ(model.undoStack()->count(), 2);
    EXPECT_EQ(model.undoStack()->text(1), "Edit Artist and Title");
    told(spy);
    model.undo();
    EXPECT_EQ(model.cover().artist, "Ba");
    EXPECT_EQ(model.cover().title, InitialTitle);
    EXPECT_EQ(told(spy), QList<Parts>{Part::Artist | Part::Title});

    // Not yet left: undo takes back what was typed, and redo brings it back.
    model.type(&Cover::title, "Typed");
    model.undo();
    EXPECT_EQ(model.cover().title, InitialTitle);
    EXPECT_EQ(model.undoStack()->text(model.undoStack()->count() - 1), "Edit Title");
    model.redo();
    EXPECT_EQ(model.cover().title, "Typed");

    // Another edit makes the typing a step of its own first.
    model.type(&Cover::title, "Typed again");
    model.edit("Center", [](Cover &c) { c.centered = true; });
    const QUndoStack *steps = model.undoStack();
    ASSERT_GE(steps->count(), 2);
    EXPECT_EQ(steps->text(steps->count() - 2), "Edit Title");
    EXPECT_EQ(steps->text(steps->count() - 1), "Center");
    model.undo();
    EXPECT_EQ(model.cover().title, "Typed again");
    EXPECT_FALSE(model.cover().centered);
}

// A whole cover put in place is one step, telling every part it changed at once.
TEST_F(Model, ReplaceIsOneStepOfEveryPartItChanged)
{
    Cover other = model.cover();
    other.lines = {"1. One"};
    other.title = "Other";
    other.caseKind = CaseKind::Slim;
    EXPECT_TRUE(model.replace("Open", other));
    EXPECT_EQ(told(spy), QList<Parts>{Part::Lines | Part::Title | Part::Case});
    EXPECT_FALSE(model.replace("Open", other));
    EXPECT_EQ(model.undoStack()->count(), 1);
}

// The oldest steps are let go past a hundred; undoing all of them stops at the oldest kept.
TEST_F(Model, AHundredStepsAreKept)
{
    for (int i = 1; i <= 101; ++i)
        model.edit("Add", [&](Cover &c) { c.lines << QString("%1. Song").arg(i); });
    EXPECT_EQ(model.undoStack()->count(), 100);
    while (model.undoStack()->canUndo())
        model.undo();
    EXPECT_EQ(model.cover().lines, QStringList{"1. Song"});
}
