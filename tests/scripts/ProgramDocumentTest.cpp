// A project's program entry closes the editor window that shows its program.
#include "gcode/ProgramPanes.h"
#include "gcode/clsGCodeProgram.h"
#include "scripts/UnitDocumentAdapters.h"

#include <gtest/gtest.h>

using namespace velumo;

TEST(ProgramDocument, ClosingTheEntrysWindowClosesTheProgramsEditor)
{
    MemoryPanes editor;
    auto program = std::make_unique<clsGCodeProgram>();
    program->setPanes(&editor);
    ProgramDocument entry(std::move(program));
    ASSERT_TRUE(entry.IsMyFormShown());
    entry.CloseMyForm();
    EXPECT_FALSE(editor.shown);
    EXPECT_FALSE(entry.IsMyFormShown());

    // A closer installed by the window is used instead.
    editor.shown = true;
    int closed = 0;
    entry.setFormCloser([&] { ++closed; });
    entry.CloseMyForm();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(editor.shown);
}
