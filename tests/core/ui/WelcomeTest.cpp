#include "core/ui/FrmTutorial.h"
#include "platform/StringTable.h"
#include "tests/core/ui/WindowFixture.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace velumo::testing {
namespace {

using WelcomeTest = WindowFixture;

TEST_F(WelcomeTest, ShowsItsTextsInTheCurrentLanguage)
{
    for (const int offset : {0, 2000}) {
        Trnx::setLanguageOffset(offset);
        FrmTutorial dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Velumo"));
        const StringTable &t = StringTable::builtIn();
        EXPECT_EQ(text(&dialog, QStringLiteral("Label1")), t.text(494 + offset));
        EXPECT_EQ(text(&dialog, QStringLiteral("Command1")), t.text(491 + offset));
        EXPECT_EQ(text(&dialog, QStringLiteral("Command2")), t.text(492 + offset));
        EXPECT_EQ(text(&dialog, QStringLiteral("Check1")), t.text(493 + offset));
        EXPECT_FALSE(child<QCheckBox>(&dialog, QStringLiteral("Check1"))->isChecked());
    }
    EXPECT_NE(StringTable::builtIn().text(2492), StringTable::builtIn().text(492));
}

TEST_F(WelcomeTest, ContinueSavesEverySettingWithTheWelcomeFlag)
{
    struct Case
    {
        bool suppress;
        QString stored;
    };
    for (const Case &c : {Case{true, QStringLiteral("0")}, Case{false, QStringLiteral("-1")}}) {
        Trnx::values().TutorialFlag = true;
        FrmTutorial dialog;
        dialog.show();
        EXPECT_TRUE(Trnx::values().fModalDialogShown);
        child<QCheckBox>(&dialog, QStringLiteral("Check1"))->setChecked(c.suppress);
        // Ticking the box alone stores nothing.
        EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QString());
        click(&dialog, QStringLiteral("Command2"));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(Trnx::values().fModalDialogShown);
        EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), c.stored);
        // Every setting is written, not only the flag.
        EXPECT_FALSE(stored(QStringLiteral("GreenText")).isEmpty());
        key().SetValue(QStringLiteral("TutorialFlag"), Registry::TypeString, QString());
    }
}

TEST_F(WelcomeTest, TheCloseBoxStoresNothingAndEscIsIgnored)
{
    FrmTutorial dialog;
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check1"))->setChecked(true);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(Trnx::values().fModalDialogShown);
    EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QString());
}

TEST_F(WelcomeTest, ViewTutorialOpensHelpEachTimeAndStaysOpen)
{
    FrmTutorial dialog;
    dialog.show();
    user().answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    click(&dialog, QStringLiteral("Command1"));
    click(&dialog, QStringLiteral("Command1"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(user().messages().size(), 2);
    EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QString());
}

} // namespace
} // namespace velumo::testing
