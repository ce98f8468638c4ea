/*
 * Drives the About box, the credits window it opens and the middleware's information box as real
 * widgets, and checks their captions, click order and closing. The WindowFixture tests work
 * against a middleware whose next call can be made to fail and against prompts answered from a
 * script. Tests that install an information window or alter the communications data put them back
 * before they end, because that state outlives the test body. Windows that block in a modal loop
 * are reached by a zero-length timer queued before the call that opens them.
 */
#include "comms/CorvaneInterface.h"
#include "core/ui/MiddlewareInfo.h"
#include "core/ui/frmAboutBox.h"
#include "core/ui/frmGang.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"
#include "tests/core/ui/WindowFixture.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace velumo::testing {
namespace {

using AboutBoxTest = WindowFixture;

TEST_F(AboutBoxTest, ShowsItsCaptionsInTheCurrentLanguage)
{
    struct Case
    {
        // Added to a string's number to choose the language: the OK button's text 1 becomes 4001
        // in the second case.
        int offset;
        QString about;   // the middleware button
        QString warning; // how the legal warning begins
    };
    for (const Case &c :
         {Case{0, QStringLiteral("&About"), QStringLiteral("This program is protected")},
          Case{4000, QStringLiteral("In&fo"), QStringLiteral("Dieses Programm ist")}}) {
        // Set before the box is built, so the box has to come up in this language without being
        // told of a change.
        Trnx::setLanguageOffset(c.offset);
        frmAboutBox box;
        const StringTable &t = StringTable::builtIn();
        EXPECT_EQ(box.windowTitle(), QStringLiteral("About Velumo"));
        EXPECT_EQ(text(&box, QStringLiteral("lblLabels0")), QStringLiteral("Velumo"));
        // Looking the text up in the table checks which string number the control uses. The
        // literals further down check that the table really holds the expected language at that
        // offset.
        EXPECT_EQ(text(&box, QStringLiteral("cmdOK")), t.text(1 + c.offset));
        EXPECT_EQ(text(&box, QStringLiteral("Label1")), t.text(20 + c.offset));
        EXPECT_EQ(text(&box, QStringLiteral("Version")),
                  t.text(22 + c.offset) + QStringLiteral(VELUMO_VERSION));
        EXPECT_EQ(text(&box, QStringLiteral("LblPylonet")),
                  QStringLiteral("Pylonet ") + t.text(22 + c.offset) + QStringLiteral(" 1.0"));
        EXPECT_EQ(text(&box, QStringLiteral("CmdPylonet")), c.about);
        EXPECT_TRUE(text(&box, QStringLiteral("Label1")).startsWith(c.warning));
        // The literal is the same for both cases, so together with the lookup above it requires
        // texts 22 and 4022 to read the same.
        EXPECT_EQ(text(&box, QStringLiteral("Version")),
                  QStringLiteral("Version ") + QStringLiteral(VELUMO_VERSION));
        EXPECT_FALSE(text(&box, QStringLiteral("LblCright")).isEmpty());
    }
}

TEST_F(AboutBoxTest, TheNoticeOfRightsShowsEveryLine)
{
    frmAboutBox box;
    auto *notice = box.findChild<QLabel *>(QStringLiteral("LblCright"));
    ASSERT_NE(notice, nullptr);
    // heightForWidth gives the height the wrapped text needs at the label's present width; a lower
    // label would cut off its last lines.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
}

TEST_F(AboutBoxTest, AFailedMiddlewareVersionLeavesABlank)
{
    // Queued before the box is built, because the version is asked for during construction.
    middleware().failNext(RlxCall::Version, -1);
    frmAboutBox box;
    // The space ending the caption and the one before the number both remain, and a single blank
    // stands in for "1.0", which makes three spaces in all.
    EXPECT_EQ(text(&box, QStringLiteral("LblPylonet")), QStringLiteral("Pylonet Version   "));
}

TEST_F(AboutBoxTest, TheMiddlewareButtonShowsItsInformationAndStaysOpen)
{
    int shown = 0;
    // The callback refers to the local counter, so it has to be removed before the test returns; a
    // later call would otherwise reach a dead variable.
    middleware().setInfoWindow([&] { ++shown; });
    frmAboutBox box;
    box.show();
    click(&box, QStringLiteral("CmdPylonet"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(box.isVisible());
    middleware().setInfoWindow(nullptr);
}

// A middleware that cannot start shows nothing of its own; the failure is told only while the
// communications messages are switched on.
TEST_F(AboutBoxTest, AMiddlewareThatCannotStartIsReportedOnlyWithCommsMessagesOn)
{
    int shown = 0;
    middleware().setInfoWindow([&] { ++shown; });
    CorvaneInterface::ModuleData &comms = CorvaneInterface::data();
    // Kept so that later tests find the middleware in the state this one found it.
    const bool wasInitialised = comms.bMiddlewareInitialised;
    for (const bool messagesOn : {true, false}) {
        SCOPED_TRACE(messagesOn);
        // Cleared on each pass so that the click has to start the middleware again and meets the
        // failure queued below.
        comms.bMiddlewareInitialised = false;
        comms.bShowCommsErrors = messagesOn;
        middleware().failNext(RlxCall::Initialize, -1);
        // An answer is queued only for the pass that expects a message; with messages off no
        // prompt should appear to use it.
        if (messagesOn)
            user().answer(MsgAnswer::Ok);
        frmAboutBox box;
        box.show();
        click(&box, QStringLiteral("CmdPylonet"));
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(user().messages(),
                  messagesOn ? QStringList{QStringLiteral("Project Initialize Fail (Pylonet)")}
                             : QStringList{});
        // Fresh prompts keep the first pass's message out of the second pass's list. The reset
        // comes first because a plain assignment would build the new object while the old one
        // still exists.
        m_prompts.reset();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
    comms.bShowCommsErrors = true;
    comms.bMiddlewareInitialised = wasInitialised;
    middleware().setInfoWindow(nullptr);
}

// The state counts how far the order Icon, Notice, Icon, Notice has been followed. The handlers
// are called directly, so the box need not be shown, and no case makes the fourth correct click,
// which would open the credits.
TEST_F(AboutBoxTest, ClickSequence)
{
    enum Click { Icon, Notice, Background };
    struct Case
    {
        std::vector<Click> clicks;
        int state;
    };
    // A wrong click sets the count back to 0 and does not count as a new first step: the second
    // Icon in {Icon, Icon} leaves 0, not 1. A Notice at 0 changes nothing, so {Notice, Icon} still
    // ends at 1.
    const Case cases[] = {{{Icon}, 1},
                          {{Icon, Icon}, 0},
                          {{Icon, Notice}, 2},
                          {{Notice, Icon}, 1},
                          {{Icon, Notice, Icon}, 3},
                          {{Icon, Notice, Notice}, 0},
                          {{Icon, Notice, Icon, Background}, 0},
                          {{Icon, Background, Notice}, 0}};
    for (const Case &c : cases) {
        frmAboutBox box;
        for (Click k : c.clicks) {
            if (k == Icon)
                box.picIcon_Click();
            else if (k == Notice)
                box.LblCright_Click();
            else
                box.Form_Click();
        }
        EXPECT_EQ(box.clickState(), c.state);
    }
}

TEST_F(AboutBoxTest, FourClicksOpenTheCreditsEachTime)
{
    frmAboutBox box;
    box.show();
    int creditsShown = 0;
    auto closeCredits = [&] {
        // The timer fires inside the credits window's own event loop, which is the one place it
        // can be closed from, since the click that opened it has not returned yet.
        QTimer::singleShot(0, [&] {
            if (QWidget *credits = shownWindow(QStringLiteral("frmGang"))) {
                ++creditsShown;
                click(credits, QStringLiteral("cmdClose"));
            }
        });
    };
    // The second round shows that opening the credits puts the count back to 0, so the same four
    // clicks work again.
    for (int round = 1; round <= 2; ++round) {
        QTest::mouseClick(child<QWidget>(&box, QStringLiteral("picIcon")), Qt::LeftButton);
        QTest::mouseClick(child<QWidget>(&box, QStringLiteral("LblCright")), Qt::LeftButton);
        QTest::mouseClick(child<QWidget>(&box, QStringLiteral("picIcon")), Qt::LeftButton);
        // Queued just before the last click; if the timer ran out earlier it would find no credits
        // window and leave the later one open.
        closeCredits();
        QTest::mouseClick(child<QWidget>(&box, QStringLiteral("LblCright")), Qt::LeftButton);
        EXPECT_EQ(creditsShown, round);
        EXPECT_EQ(box.clickState(), 0);
    }
    EXPECT_TRUE(box.isVisible());
}

TEST_F(AboutBoxTest, AnyCharacterKeyClosesTheBox)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_A}) {
        frmAboutBox box;
        box.show();
        EXPECT_TRUE(Trnx::values().fModalDialogShown);
        // The key goes to the button rather than the box, so the box must act on it even when a
        // child widget would receive it first.
        QTest::keyClick(child<QWidget>(&box, QStringLiteral("CmdPylonet")), key);
        EXPECT_FALSE(box.isVisible()) << key;
        EXPECT_FALSE(Trnx::values().fModalDialogShown);
    }
}

TEST(CreditsTest, TheLineScrollsAndStartsAgain)
{
    frmGang credits;
    const QString line = QStringLiteral("The Velumo team at Quelm");
    // The line is 24 characters, so with its blanks the text is 54 long. The window shows 20
    // characters of it, and the leading 20 blanks make it start out empty.
    const QString text = QString(20, u' ') + line + QString(10, u' ');
    EXPECT_EQ(credits.windowTitle(), QStringLiteral("More about Velumo ..."));
    EXPECT_EQ(credits.shownText(), QString(20, u' '));
    // The ticks are called by hand, without waiting for a timer. These 53 move the start from 0 to
    // 53, where a single character is left.
    for (int tick = 1; tick < text.size(); ++tick)
        credits.tmrTimer_Timer();
    EXPECT_EQ(credits.shownText(), text.right(1));
    credits.tmrTimer_Timer(); // just past the end: nothing
    EXPECT_EQ(credits.shownText(), QString());
    credits.tmrTimer_Timer(); // from the start again
    EXPECT_EQ(credits.shownText(), text.left(20));
}

} // namespace
} // namespace velumo::testing

namespace velumo::testing {
namespace {

// The middleware's information box is sized to its text and its title: neither is cut, and
// the box is no larger than they need.
TEST(MiddlewareInfoBox, IsSizedToItsTextAndTitle)
{
    // Makes the program's own box the one RLXShowInfo opens, so the real layout is measured.
    MiddlewareInfo::registerInfoWindow();
    bool shown = false;
    // Queued first because RLXShowInfo returns only after the modal box is closed; accept() at the
    // end lets it go on.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        shown = true;
        auto *text = box->findChild<QLabel *>(QStringLiteral("lblInfo"));
        ASSERT_TRUE(text);
        const QFontMetrics metrics(box->font());
        EXPECT_GE(text->width(), metrics.horizontalAdvance(text->text())) << "the text is whole";
        EXPECT_GE(box->width(),
                  metrics.horizontalAdvance(box->windowTitle()) + 3 * metrics.height())
                << "room for the title beside the title bar's buttons";
        EXPECT_EQ(box->size(), box->sizeHint()) << "no larger than it needs";
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "not resized to cut them";
        box->accept();
    });
    middleware().RLXShowInfo(0);
    // The checks above run inside the timer, so without this a box that never opened would go
    // unnoticed.
    EXPECT_TRUE(shown);
    middleware().setInfoWindow(nullptr);
}

} // namespace
} // namespace velumo::testing
