/*
 * Checks the welcome dialog: its texts in two languages, and what each way of leaving or using it
 * does to the stored settings. Only Continue saves; ticking the box, the close box and the
 * tutorial button leave TutorialFlag unwritten. The dialog also keeps a shared flag in Trnx that
 * is set while it is shown and must be cleared however it closes.
 */
#include "core/ui/FrmTutorial.h"
#include "tests/core/ui/WindowFixture.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace velumo::testing {
namespace {

using WelcomeTest = WindowFixture;

TEST_F(WelcomeTest, ShowsItsTextsInTheCurrentLanguage)
{
    struct Case
    {
        int offset;
        QString welcome; // how the text begins
        QString view;
        QString cont;
        QString suppress;
    };
    const Case cases[] = {
            {0, QStringLiteral("Welcome to Velumo."), QStringLiteral("&View Tutorial..."),
             QStringLiteral("&Continue"), QStringLiteral("Suppress this dialog on start up")},
            {2000, QStringLiteral("Bienvenue dans Velumo."),
             QStringLiteral("&Voir le didacticiel..."), QStringLiteral("&Continuer"),
             QStringLiteral("Ne plus afficher cette bo\u00EEte au d\u00E9marrage")},
    };
    for (const Case &c : cases) {
        Trnx::setLanguageOffset(c.offset);
        FrmTutorial dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Velumo"));
        EXPECT_TRUE(text(&dialog, QStringLiteral("Label1")).startsWith(c.welcome));
        EXPECT_EQ(text(&dialog, QStringLiteral("Command1")), c.view);
        EXPECT_EQ(text(&dialog, QStringLiteral("Command2")), c.cont);
        EXPECT_EQ(text(&dialog, QStringLiteral("Check1")), c.suppress);
        EXPECT_FALSE(child<QCheckBox>(&dialog, QStringLiteral("Check1"))->isChecked());
    }
}

TEST_F(WelcomeTest, ContinueSavesEverySettingWithTheWelcomeFlag)
{
    struct Case
    {
        bool suppress;
        QString stored;
    };
    // The box means the opposite of the flag: ticked stores "0", so no welcome next time, and
    // unticked stores "-1", the stored form of true.
    for (const Case &c : {Case{true, QStringLiteral("0")}, Case{false, QStringLiteral("-1")}}) {
        // Set again in each round, so that the suppression of the first cannot carry over into the
        // second.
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
        // Clears what this round stored; otherwise the check before Continue would find "0" in the
        // second round.
        key().SetValue(QStringLiteral("TutorialFlag"), Registry::TypeString, QString());
    }
}

TEST_F(WelcomeTest, TheCloseBoxStoresNothingAndEscIsIgnored)
{
    FrmTutorial dialog;
    dialog.show();
    // The box is ticked so that a save on closing would leave a visible trace.
    child<QCheckBox>(&dialog, QStringLiteral("Check1"))->setChecked(true);
    // A QDialog closes on Esc by default, so the dialog has to swallow the key itself.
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
    // Two answers are queued, one for each click, since each attempt to open the help brings its
    // own message.
    user().answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    click(&dialog, QStringLiteral("Command1"));
    click(&dialog, QStringLiteral("Command1"));
    EXPECT_TRUE(dialog.isVisible());
    // Two messages show that the second click was not ignored after the first.
    EXPECT_EQ(user().messages().size(), 2);
    EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QString());
}

} // namespace
} // namespace velumo::testing
