// Menu commands registered by tool name.
#include "mainwindow/MenuCommandTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

TEST(MenuCommandTable, RunsTheCommandRegisteredUnderTheToolsNameInAnyCase)
{
    MenuBarModel model;
    MenuTool *download = model.addTool(1, "MenuOnLineDownload");
    MenuTool *upload = model.addTool(2, "MenuOnLineUpload");

    MenuCommandTable table;
    QStringList ran;
    table.add("menuonlinedownload", [&](MenuTool &tool) { ran << tool.name(); });
    EXPECT_TRUE(table.has("MenuOnLineDownload"));
    EXPECT_FALSE(table.has("MenuOnLineUpload"));

    EXPECT_TRUE(table.run(*download));
    EXPECT_FALSE(table.run(*upload)) << "an unregistered tool is left to the menu handlers";
    EXPECT_EQ(ran, QStringList{"MenuOnLineDownload"});

    // A later registration replaces the first; an empty one counts as none.
    table.add("MenuOnLineDownload", [&](MenuTool &) { ran << "again"; });
    table.run(*download);
    EXPECT_EQ(ran.last(), "again");
    table.add("MenuOnLineUpload", {});
    EXPECT_FALSE(table.run(*upload));
}

} // namespace
} // namespace velumo::testing
