/*
 * Follows a request for help from the key, button or menu call to the help service, and checks
 * which page and topic are asked for. The topic comes from the help id set on a widget or on one
 * around it, and the page from the HelpFile setting. Most tests put a RecordingHelp in place,
 * which notes the calls for as long as it lives and can be told to fail. The last test uses the
 * real browser on a page written to the program folder.
 */
#include "core/ui/FrmTutorial.h"
#include "core/ui/Frmflags.h"
#include "core/ui/HelpKey.h"
#include "core/ui/Menus.h"
#include "core/ui/frmAboutBox.h"
#include "core/ui/frmOptions.h"
#include "platform/ui/BrowserHelp.h"
#include "platform/ui/HelpBrowser.h"
#include "tests/core/ui/WindowFixture.h"
#include "tests/support/RecordingHelp.h"

#include <QDialog>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <functional>

namespace velumo::testing {
namespace {

using Call = RecordingHelp::Call;

// Gives each test a known help page path, so that recorded calls can be compared whole: kind of
// call, file and topic.
class HelpTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Only the path is set; no page is written here. The browser test relies on that to get
        // its "File not found" before it adds the page.
        Trnx::values().HelpFile = programFolder() + QStringLiteral("VLMOGB.html");
    }
    QString helpFile() const { return Trnx::values().HelpFile; }

    // The key is sent straight to the given widget, so the test does not depend on which window
    // has the focus.
    static void pressF1(QWidget *on) { QTest::keyClick(on, Qt::Key_F1); }
};

// Each window's Help button (or F1 where it has none) asks for the topic of its own id.
TEST_F(HelpTest, EveryHelpControlOpensItsWindowsTopic)
{
    struct Case
    {
        const char *window;
        // A function rather than a window, so that each window is created in its own pass, after
        // the recorder is in place.
        std::function<QWidget *()> open;
        const char *control;
        bool byF1;
        int topic;
    };
    // Topics follow the window, not the control: Options asks for 40 from its button and from F1
    // in a text box. The language and welcome windows share topic 60.
    const Case cases[] = {
            {"language", [] { return new Frmflags([] {}); }, "CmdHelp", false, 60},
            {"welcome", [] { return new FrmTutorial; }, "Command1", false, 60},
            {"options", [] { return new frmOptions; }, "cmdHelp", false, 40},
            {"about", [] { return new frmAboutBox; }, "CmdPylonet", true, 30},
            {"options by F1", [] { return new frmOptions; }, "txtBrowser", true, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // A new recorder for each case starts with an empty list, so the comparison below also
        // proves that exactly one call was made.
        RecordingHelp help;
        QWidget *window = c.open();
        window->show();
        auto *control = child<QWidget>(window, QLatin1String(c.control));
        ASSERT_TRUE(control);
        if (c.byF1)
            pressF1(control);
        else
            click(window, QLatin1String(c.control));
        EXPECT_EQ(help.calls, (std::vector<Call>{{Call::Topic, helpFile(), c.topic}}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(user().messages().isEmpty());
        // Asking for help leaves the window open, so it is still the test's to delete.
        delete window;
    }
}

TEST_F(HelpTest, F1TakesTheNearestHelpIdFromTheFocusOutwards)
{
    QDialog dialog;
    dialog.setProperty(HelpContextIdProperty, 6000);
    auto *plain = new QLineEdit(&dialog);
    auto *own = new QLineEdit(&dialog);
    own->setProperty(HelpContextIdProperty, 6001);
    // Neither this dialog nor its text box carries an id, so the search outwards ends at the
    // window without finding one.
    QDialog noId;
    auto *inNoId = new QLineEdit(&noId);
    struct Case
    {
        QWidget *control;
        // The widget HelpWindowFor must return: the nearest one with an id, which may be the
        // control itself, or else the window.
        QWidget *window;
        int topic;
    };
    const Case cases[] = {{plain, &dialog, 6000},
                          {own, own, 6001},
                          {&dialog, &dialog, 6000},
                          // A window without an id gets the page at its contents.
                          {inNoId, &noId, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(Menus::HelpWindowFor(c.control), c.window);
        RecordingHelp help;
        pressF1(c.control);
        EXPECT_EQ(help.calls, (std::vector<Call>{{Call::Topic, helpFile(), c.topic}}));
    }
    // F1 with a modifier is some other command's.
    RecordingHelp help;
    QTest::keyClick(plain, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(help.calls.empty());
}

TEST_F(HelpTest, ContentsAndSearchOpenTheHelpFileInUse)
{
    // Contents and search carry no topic, so 0 is recorded for both, in the order of the calls.
    RecordingHelp help;
    QWidget main;
    Menus::ShowHelpContents(&main);
    Menus::ShowHelpSearch(&main);
    EXPECT_EQ(help.calls,
              (std::vector<Call>{{Call::Contents, helpFile(), 0}, {Call::Search, helpFile(), 0}}));
}

// Help that cannot be reached gives one warning with the system's text, whichever the call.
TEST_F(HelpTest, UnreachableHelpIsReportedOnceWithTheSystemsText)
{
    struct Case
    {
        const char *why;
        std::optional<Error> failure; // nothing: no help browser installed at all
        QString text;
    };
    const Case cases[] = {
            {"no help browser", std::nullopt, QStringLiteral("Error in loading DLL")},
            {"page missing", Error{53, QStringLiteral("File not found")},
             QStringLiteral("File not found")},
    };
    // The three calls take the same argument, so each failure can be tried on them in turn and
    // must give the same warning.
    const std::function<void(QWidget *)> calls[]
            = {Menus::ShowFormHelp, Menus::ShowHelpContents, Menus::ShowHelpSearch};
    QDialog window;
    window.setProperty(HelpContextIdProperty, 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Left empty for the first case, so no help service exists at all. In the second it has to
        // live through the calls, which is why it is declared outside the if.
        std::optional<RecordingHelp> help;
        if (c.failure) {
            help.emplace();
            help->failWith(c.failure);
        }
        for (const auto &call : calls) {
            user().answer(MsgAnswer::Ok);
            call(&window);
        }
        // One warning for each of the three calls; a call that warned twice or kept silent would
        // change the count.
        ASSERT_EQ(user().asked().size(), 3u);
        for (const ScriptedPrompts::Asked &a : user().asked()) {
            EXPECT_EQ(a.text, c.text);
            EXPECT_EQ(a.message.icon, MsgIcon::Exclamation);
            EXPECT_EQ(a.message.buttons, MsgButtons::Ok);
            EXPECT_TRUE(a.message.title.isEmpty());
        }
        // The next case counts its own warnings, so it needs prompts that have recorded nothing.
        m_prompts.reset();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
}

// With the real help browser: the page of the language in use opens at the window's topic, and
// a missing page is reported by the browser's own error.
TEST_F(HelpTest, TheHelpBrowserShowsTheTopicOfTheWindow)
{
    // The anchors are "h" followed by the topic number, so topic 40 is the heading with the id
    // h40.
    QByteArray page = "<html><head><title>Velumo Help</title></head><body>"
                      "<h1 id=\"h1000\">Getting started</h1>";
    for (const auto &[id, heading] :
         {std::pair{60, "Choosing the language"}, std::pair{40, "The Options dialog"}}) {
        page += QByteArray("<h2 id=\"h") + QByteArray::number(id) + "\">" + heading + "</h2>";
        // The text after a heading lets the view scroll far enough to bring that heading to the
        // top, even for the last one on the page.
        for (int i = 0; i < 60; ++i)
            page += "<p>Some words about this window.</p>";
    }
    page += "</body></html>";
    BrowserHelp browserHelp;

    // The first request comes before the page exists: it ends in one warning and must not leave a
    // browser behind.
    frmOptions options;
    options.show();
    user().answer(MsgAnswer::Ok);
    click(&options, QStringLiteral("cmdHelp"));
    EXPECT_EQ(user().messages(), QStringList{QStringLiteral("File not found")});
    EXPECT_EQ(browserHelp.browser(), nullptr);

    addProgramFile(QStringLiteral("VLMOGB.html"), page);
    click(&options, QStringLiteral("cmdHelp"));
    HelpBrowser *browser = browserHelp.browser();
    ASSERT_NE(browser, nullptr);
    // A known size, so that the line at the top says where the reader is; the browser stays.
    browser->resize(500, 300);
    // Asked again after the resize, so the view is placed afresh at the topic. The same browser
    // must be used, not a second one.
    click(&options, QStringLiteral("cmdHelp"));
    EXPECT_EQ(browserHelp.browser(), browser);
    // Lets pending layout and scrolling finish before the position is read.
    QApplication::processEvents();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->view()->cursorForPosition(QPoint(4, 4)).block().text(),
              QStringLiteral("The Options dialog"));
    // Still the one warning from the first click; neither of the later requests added another.
    EXPECT_EQ(user().messages().size(), 1);
    // The program's exit closes it.
    help().closeAll();
    EXPECT_EQ(browserHelp.browser(), nullptr);
}

} // namespace
} // namespace velumo::testing
