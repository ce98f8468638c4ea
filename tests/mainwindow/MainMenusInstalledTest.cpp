// The program's menu state and command handlers installed in the real main window.
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/frmMDI.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/KeyedTree.h"
#include "tests/core/ui/WindowFixture.h"

#include <QSignalSpy>

namespace velumo::testing {
namespace {

class MainMenusInstalled : public WindowFixture
{
protected:
    frmMDI *main = nullptr;

    void SetUp() override
    {
        WindowFixture::SetUp();
        Trnx::projectFlags() = Trnx::ProjectFlags();
        main = new frmMDI;
        installMainMenus(*main);
    }
    void TearDown() override
    {
        delete main;
        Trnx::projectFlags() = Trnx::ProjectFlags();
        WindowFixture::TearDown();
    }
    MenuTool *tool(const char *name) const { return main->menuBar()->tool(QLatin1String(name)); }
};

TEST_F(MainMenusInstalled, CommandsWithoutTheirWindowYetAreNotOffered)
{
    // Every pending tool of these menus has its command now: the registered ones are offered.
    for (const char *name : {"MenuFileExportToFile", "MenuFileNewProgram"})
        EXPECT_TRUE(tool(name)->enabled()) << name;
    EXPECT_TRUE(tool("MenuFileProperties")->enabled());
    EXPECT_TRUE(tool("MenuHelpAbout")->enabled());
    EXPECT_TRUE(tool("MenuToolsOptions")->enabled());

    // A recent-file entry opens its file.
    MenuTool *recent = main->menuBar()->band("HelpMenu")->addTool(3001, "/home/u/a.mci");
    EXPECT_TRUE(recent->enabled());
    // Ctrl+letter reaches only available tools: the program editor's Compile and Renumber
    // wait for it, and letters without a command do nothing.
    for (int key : {'B', 'M', 'R', 'Y'})
        EXPECT_EQ(main->menuHandlers().ProcessControlKey(key, 2), 0) << char(key);
}

TEST_F(MainMenusInstalled, TheContextSwitchRunsBehindTheMainWindow)
{
    QSignalSpy recalcs(main->menuBar(), &MenuBarModel::layoutRecalcRequested);
    main->menuState().resetContext();
    main->SetMenus(6);
    EXPECT_EQ(main->menuState().currentContext(), 6);
    main->SetMenus(6);
    EXPECT_EQ(recalcs.count(), 1);
    main->menuState().resetContext();
    main->SetMenus(6);
    EXPECT_EQ(recalcs.count(), 2);

    main->EnableFileMenu(false);
    main->SetMenus(0);
    EXPECT_EQ(main->menuState().currentContext(), 0);
    EXPECT_TRUE(Trnx::projectFlags().g_bProjectContextReady);
}

TEST_F(MainMenusInstalled, VerifyFollowsTheDocumentNodeSelectedInTheTree)
{
    // Images: 1 project, 2 PLC, 3 unit, 4 parameters, 5 program, 6 positions.
    KeyedTree &tree = main->projectTree();
    const struct
    {
        const char *key;
        int image;
        bool verify;
    } nodes[] = {{"P", 1, false}, {"C", 2, false}, {"U", 3, false},
                 {"U4", 4, true}, {"U5", 5, true}, {"U6", 6, true}};
    QString parent;
    for (const auto &node : nodes) {
        tree.Add(parent, QLatin1String(node.key), QLatin1String(node.key), node.image);
        // The documents hang under the unit; the others each under the one before.
        if (node.image <= 3)
            parent = QLatin1String(node.key);
    }
    for (const auto &node : nodes) {
        SCOPED_TRACE(node.key);
        tree.setSelectedKey(QLatin1String(node.key));
        main->SetOnlineMenus(true, true);
        EXPECT_EQ(tool("MenuOnLineVerify")->enabled(), node.verify);
    }
    main->SetOnlineMenus(false, false);
    EXPECT_FALSE(tool("MenuOnLineVerify")->enabled()) << "off line";
}

TEST_F(MainMenusInstalled, WindowProjectShowsTheProjectPanelOnceAProjectIsUp)
{
    main->show();
    main->PicPanel()->hide();
    Trnx::projectFlags().g_bProjectContextReady = true;
    main->DispatchToolClick(tool("MenuWindowProject"));
    EXPECT_TRUE(main->PicPanel()->isVisible());
}

} // namespace
} // namespace velumo::testing
