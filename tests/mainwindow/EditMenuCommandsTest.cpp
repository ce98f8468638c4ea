// The Edit menu's commands in the real main window.
#include "platform/StringTable.h"
#include "tests/mainwindow/LoadedMainWindow.h"

namespace velumo::testing {
namespace {

class EditMenuCommands : public LoadedMainWindow
{
};

// Each clipboard command goes to the program or position editor in front; other windows'
// documents take none of them, and Cut never touches the tree.
TEST_F(EditMenuCommands, ClipboardCommandsGoToTheEditorInFront)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    const int nodes = main->projectTree().Count();
    struct Case
    {
        const char *window;
        const char *tool;
        QStringList calls;
    } cases[] = {
            {"frmGCodeProgram", "MenuEditUndo", {"Undo"}},
            {"frmGCodeProgram", "MenuEditCut", {"Cut"}},
            {"frmGCodeProgram", "MenuEditCopy", {"Copy"}},
            {"frmGCodeProgram", "MenuEditPaste", {"Paste"}},
            {"frmGCodeProgram", "MenuEditClear", {"Clear"}},
            {"frmGCodeProgram", "MenuEditSelectAll", {"SelectAll"}},
            {"frmGCodeProgram", "MenuEditFind", {"OpenFind"}},
            {"FRMPOSITIONS", "MenuEditUndo", {"Undo"}},
            {"frmPositions", "MenuEditCopy", {"Copy"}},
            {"frmPositions", "MenuEditPaste", {"Paste"}},
            {"frmPositions", "MenuEditCut", {}},
            {"frmPositions", "MenuEditFind", {}},
            {"FrmDododArida2", "MenuEditUndo", {}},
            {"FrmDododArida2", "MenuEditCopy", {}},
            {"frmScript", "MenuEditCut", {}},
    };
    for (const Case &c : cases) {
        RecordingDocumentWindow *doc = openDocument(c.window);
        main->SetMenus(4);
        click(c.tool);
        EXPECT_EQ(doc->commands(), c.calls) << c.window << ' ' << c.tool;
        doc->parentWidget()->close();
    }
    EXPECT_EQ(main->projectTree().Count(), nodes) << "no tree node was removed";
}

TEST_F(EditMenuCommands, RemoveAsksFirstAndDoesNothingWhileTheScriptPolls)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    main->SetMenus(0);
    const QString unit = keyOfImage(3);
    main->projectTree().setSelectedKey(unit);

    Trnx::values().fScriptPolling = true;
    click("MenuEditRemove");
    EXPECT_TRUE(user().messages().isEmpty());
    Trnx::values().fScriptPolling = false;

    user().answer(MsgAnswer::No);
    click("MenuEditRemove");
    EXPECT_TRUE(main->projectTree().contains(unit));
    EXPECT_EQ(user().asked().back().message.title, LoadResString(1718));
    EXPECT_EQ(user().messages().last(), LoadResString(967));

    main->projectTree().setSelectedKey(unit);
    user().answer(MsgAnswer::Yes);
    click("MenuEditRemove");
    EXPECT_FALSE(main->projectTree().contains(unit));
}

// The tool suite's target unit stays in a project linked to the suite; once the link is gone it
// is removed like any other unit.
TEST_F(EditMenuCommands, RemoveKeepsTheSuitesTargetUnitWhileLinked)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    main->SetMenus(0);
    const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
    plc->colMCunit.at(0)->bHalvon = true;
    const QString unit = keyOfImage(3);
    for (const bool linked : {true, false}) {
        Trnx::projectFlags().g_bLinkedToSuite = linked;
        main->projectTree().setSelectedKey(unit);
        user().answer(MsgAnswer::Yes);
        click("MenuEditRemove");
        EXPECT_EQ(main->projectTree().contains(unit), linked) << linked;
        EXPECT_EQ(plc->colMCunit.Count(), linked ? 1 : 0) << linked;
    }
}

// Cut Node takes only programs and position data sets, which can be pasted back; any other
// node stays where it is.
TEST_F(EditMenuCommands, CutNodeLeavesNodesThatCannotBePastedBack)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    main->SetMenus(0);
    for (int image : {2, 3}) {
        const QString key = keyOfImage(image);
        main->projectTree().setSelectedKey(key);
        click("MenuEditCutNode");
        EXPECT_TRUE(main->projectTree().contains(key)) << image;
    }
    EXPECT_TRUE(user().messages().isEmpty());
}

TEST_F(EditMenuCommands, AddFileImportsOutsideTheScriptAndGoesToTheScriptWindowInIt)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    // The script window's menus carry the tool.
    MenuTool *addFile = main->menuBar()
                                ->band(QStringLiteral("EditMenu"))
                                ->addTool(990, QStringLiteral("MenuEditAddFile"));
    ASSERT_NE(addFile, nullptr);
    main->projectTree().setSelectedKey(main->projectTree().firstKey());
    main->SetMenus(0);
    user().answerFile(QString());
    main->DispatchToolClick(addFile);
    ASSERT_FALSE(user().asked().empty());
    EXPECT_EQ(user().asked().back().kind, ScriptedPrompts::Asked::OpenFile);
    EXPECT_EQ(user().asked().back().file.title, LoadResString(1929));

    main->SetMenus(4);
    main->DispatchToolClick(addFile); // no child window: nothing
    RecordingDocumentWindow *script = openDocument("frmScript");
    main->SetMenus(4);
    main->DispatchToolClick(addFile);
    EXPECT_EQ(script->commands(), QStringList{QStringLiteral("AddFile")});
    EXPECT_TRUE(user().allAnswersUsed());
}

} // namespace
} // namespace velumo::testing
