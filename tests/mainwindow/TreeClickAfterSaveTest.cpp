// Clicks on the project tree of the real main window after a project save has selected the
// project's node.
#include "project/TreeNodeKeys.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/LoadedMainWindow.h"

namespace velumo::testing {
namespace {

class TreeClickAfterSave : public LoadedMainWindow
{
protected:
    ProjectTreeView &view() const { return *main->treeController().view(); }
    // A left click on the node's label, as the user gives it.
    void clickNode(const QString &key)
    {
        const QRect at = view().nodeRect(key);
        ASSERT_FALSE(at.isEmpty()) << key.toStdString();
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, at.center());
        QCoreApplication::processEvents();
    }
    bool shownSelected(const QString &key) const
    {
        const QTreeWidgetItem *item = view().itemOf(key);
        return item && view().currentItem() == item && item->isSelected();
    }
};

// The save leaves the project's node selected; a click on the node that was selected before
// it selects that node again and applies it: the tree context's menus with the node's commands.
TEST_F(TreeClickAfterSave, TheNodeSelectedBeforeTheSaveTakesTheNextClick)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    const KeyedTree &tree = main->projectTree();
    const QString plc = keyOfImage(TreeNodeKeys::ImgPLC);
    const QString unit = keyOfImage(TreeNodeKeys::ImgMC);
    clickNode(unit);
    click("MenuFileNewPositions");
    main->mdiArea()->closeAllSubWindows();
    struct Case
    {
        const char *command;
        int image;
        const char *enabledTool; // on for that node, off for the project's
    } cases[] = {
            {"MenuFileSaveProjectAs", TreeNodeKeys::ImgMC, "MenuFileNewProgram"},
            {"MenuFileSaveProject", TreeNodeKeys::ImgMC, "MenuFileNewProgram"},
            {"MenuFileSaveProjectAs", TreeNodeKeys::ImgPositions, "MenuEditCopyNode"},
            {"MenuFileSaveProjectAs", TreeNodeKeys::ImgPLC, "MenuEditNewMC"},
    };
    int saves = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const QString node = keyOfImage(c.image);
        clickNode(node == plc ? unit : plc);
        clickNode(node);
        ASSERT_TRUE(shownSelected(node)) << c.image;

        if (QLatin1String(c.command).endsWith(QLatin1String("As")))
            user().answerFile(programFolder() + QStringLiteral("Copy%1.mci").arg(++saves));
        click(c.command);
        ASSERT_EQ(tree.SelectedKey(), tree.firstKey()) << "the save selects the project's node";
        EXPECT_TRUE(shownSelected(tree.firstKey()));
        // A document window brought its own menus meanwhile.
        main->SetMenus(3);

        clickNode(node);
        EXPECT_EQ(tree.SelectedKey(), node) << c.image;
        EXPECT_TRUE(shownSelected(node)) << c.image;
        EXPECT_EQ(Trnx::values().nMenuContext, 0) << c.image;
        EXPECT_TRUE(tool(c.enabledTool).enabled()) << c.image;
        EXPECT_FALSE(tool("MenuEditNewPLC").enabled()) << c.image;
    }
}

} // namespace
} // namespace velumo::testing
