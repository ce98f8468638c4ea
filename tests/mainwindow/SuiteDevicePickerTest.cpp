// The choice of the project's MC unit that stands for the tool suite's target device.
#include "mainwindow/frmSelHalvon.h"
#include "platform/StringTable.h"
#include "project/ui/ProjectTreeView.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QPushButton>

namespace velumo::testing {
namespace {

// Checks the dialog that picks a target unit from the project tree: a unit is accepted and its
// PLC's key comes with it, other nodes bring a message and keep the dialog open, and Cancel hands
// back no keys. SetUp loads a saved project and keeps its first PLC and that PLC's first unit,
// whose node keys the tests compare with the dialog's results.
class SuiteDevicePicker : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        load({savedProject(QStringLiteral("Line3.mci"))});
        plc = currentProject()->colPLCs().at(0);
        unit = plc->colMCunit.at(0);
    }
    // Selects the node in the window's tree as the user does.
    static void choose(frmSelHalvon &picker, const QString &key)
    {
        // A missing item ends this helper but not the calling test, since a fatal assertion
        // returns from its own function alone.
        QTreeWidgetItem *item = picker.DevTree->itemOf(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        picker.DevTree->setCurrentItem(item);
    }

    std::shared_ptr<clsPLC> plc;
    std::shared_ptr<MCClass> unit;
};

TEST_F(SuiteDevicePicker, OnlyAnMCUnitIsAcceptedAndItsPLCComesWithIt)
{
    frmSelHalvon picker(*currentProject(), main);
    picker.show();
    const KeyedTree &nodes = picker.DevTree->tree();
    ASSERT_EQ(nodes.Count(), 3) << "root, PLC and unit";
    // Node positions count from 1, so the loop runs up to and including Count().
    for (int i = 1; i <= nodes.Count(); ++i) {
        const TreeNode &node = *nodes.nodeAt(i);
        if (!nodes.children(node.key).isEmpty()) {
            EXPECT_TRUE(picker.DevTree->itemOf(node.key)->isExpanded()) << node.key.toStdString();
        }
        // Image 3 marks the unit's node. The root and the PLC go on to the refusal checks.
        if (node.image == 3)
            continue;
        SCOPED_TRACE(node.key.toStdString());
        choose(picker, node.key);
        // The answer is queued before the click because the message comes up while the click is
        // being handled.
        user().answer(MsgAnswer::Ok);
        QTest::mouseClick(picker.Command1, Qt::LeftButton);
        ASSERT_FALSE(user().asked().empty());
        EXPECT_EQ(user().asked().back().text, LoadResString(1130));
        EXPECT_EQ(user().asked().back().title, LoadResString(1131));
        EXPECT_TRUE(picker.isVisible());
        EXPECT_TRUE(picker.MCNodeKey.isEmpty());
    }
    choose(picker, unit->MCNodeKey);
    QTest::mouseClick(picker.Command1, Qt::LeftButton);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.MCNodeKey, unit->MCNodeKey);
    EXPECT_EQ(picker.PLCNodeKey, plc->PLCNodeKey);
}

TEST_F(SuiteDevicePicker, NoChoiceAtAllCountsAsNoUnitAndCancelLeavesBothKeysEmpty)
{
    frmSelHalvon picker(*currentProject(), main);
    picker.show();
    // Both the view's selection and the tree's own selected key are cleared, so neither can supply
    // a node to the OK button.
    picker.DevTree->clearSelection();
    picker.DevTree->tree().setSelectedKey(QString());
    user().answer(MsgAnswer::Ok);
    QTest::mouseClick(picker.Command1, Qt::LeftButton);
    EXPECT_EQ(user().asked().size(), 1u);
    EXPECT_TRUE(picker.isVisible());

    // A valid unit is selected before Cancel, which shows that the keys are filled on acceptance
    // and not on selection.
    choose(picker, unit->MCNodeKey);
    QTest::mouseClick(picker.CmdCancel, Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_TRUE(picker.MCNodeKey.isEmpty());
    EXPECT_TRUE(picker.PLCNodeKey.isEmpty());
}

} // namespace
} // namespace velumo::testing
