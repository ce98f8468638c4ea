// The keys every editor window sees before its fields.
#include "paramwindows/ParamField.h"
#include "paramwindows/frmFeedRateParameters.h"
#include "paramwindows/frmServoParameters.h"
#include "platform/KeyboardState.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

#include <QTest>

namespace velumo::testing {
namespace {

// The keys reach the windows through the program's own services (the test main builds them as
// the program's main() does), the keyboard state recorder among them.
class Keys : public ParamWindowsFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it installs the coordinator and the host. The
        // keyboard state is then emptied, so a key recorded in an earlier test, such as a pressed
        // Insert, cannot decide how this one starts.
        ParamWindowsFixture::SetUp();
        setKeyboardState({});
    }
    void TearDown() override
    {
        setKeyboardState({});
        ParamWindowsFixture::TearDown();
    }
};

TEST_F(Keys, InsertSwitchesBetweenSelectingAndKeepingTheCaret)
{
    // Two fields are needed because the effect of Insert shows only when a field gains focus: the
    // key goes to BCV, then the focus moves to IP.
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *servo = qobject_cast<frmServoParameters *>(show(set, 5));
    QApplication::setActiveWindow(servo);
    ParamField *ip = servo->field(QStringLiteral("IP"));
    ParamField *bcv = servo->field(QStringLiteral("BCV"));
    // An empty field can never have selected text, so IP is filled to make the selection check
    // mean something.
    ip->setText(QStringLiteral("1234"));
    bcv->setFocus();

    const struct
    {
        // The first press expects the indicator text and selection on focus, the second an empty
        // indicator and no selection. fInsert is the inverse of selecting, so it goes false, then
        // true.
        QString indicator;
        bool selects;
    } presses[] = {{LoadResString(1723), true}, {QString(), false}};
    for (const auto &press : presses) {
        QTest::keyClick(bcv, Qt::Key_Insert);
        EXPECT_EQ(host.overwriteIndicator(), press.indicator);
        EXPECT_EQ(master->fInsert, !press.selects);
        ip->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(ip->hasSelectedText(), press.selects);
        // Focus goes back to BCV so that IP gains it afresh on the next pass.
        bcv->setFocus();
    }
}

TEST_F(Keys, CtrlLettersFireTheirEnabledToolAndNeverReachTheField)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *servo = qobject_cast<frmServoParameters *>(show(set, 5));
    QApplication::setActiveWindow(servo);
    QStringList fired;
    // The lambda only records the tool's name, so the test can count what fired before running
    // anything.
    QObject::connect(&bar, &MenuBarModel::toolClick, [&fired](MenuTool *t) { fired << t->name(); });
    ParamField *ip = servo->field(QStringLiteral("IP"));
    ip->setFocus();
    QTest::keyClick(ip, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(fired, QStringList({ParamToolNames::kCopyWindow}));
    tool(ParamToolNames::kUndo)->setEnabled(false);
    QTest::keyClick(ip, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fired.size(), 1) << "a disabled tool does not fire";

    // The main window's command handler runs the tool through the coordinator.
    EXPECT_TRUE(master->RunTool(fired.front()));
    EXPECT_EQ(master->UndoKind(), 1);
    // 5 is the id of the servo window shown above, the one the copy was taken from.
    EXPECT_EQ(master->CopiedWindow(), 5);
}

TEST_F(Keys, CtrlF4ClosesAWindowWithPagesButCtrlShiftF4DoesNot)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *feed = qobject_cast<frmFeedRateParameters *>(show(set, 1));
    QApplication::setActiveWindow(feed);
    ParamField *field = feed->field(QStringLiteral("MFR"));
    field->setFocus();
    // The combination that must be ignored is sent first, while window 1 is still open. After
    // Ctrl+F4 the window is gone and the check would prove nothing.
    QTest::keyClick(field, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(set->WinState(1));
    QTest::keyClick(field, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(set->WinState(1));
    EXPECT_EQ(master->SetCount(), 1) << "the unit window keeps the set open";
}

} // namespace
} // namespace velumo::testing
