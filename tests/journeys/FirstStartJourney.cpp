// Journey: the very first start of the program, as a new user meets it.
#include "mainwindow/frmMDI.h"
#include "platform/ui/HelpBrowser.h"
#include "tests/journeys/Journey.h"

#include <QAbstractButton>
#include <QTest>
#include <QTextBrowser>

namespace velumo::journeys {
namespace {

class FirstStart : public Journey
{
};

// A missing button is recorded as a failure and ends only this helper; the calling handler goes
// on.
void clickChild(QWidget &window, const char *name)
{
    auto *button = window.findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(FirstStart, LanguageQuestionWelcomeOptionsAboutAndHelp)
{
    // Nothing stored yet: the program asks for the language, then welcomes the user.
    onDialog(QStringLiteral("Frmflags"), [](QWidget &flags) {
        QWidget *english = flags.findChild<QWidget *>(QStringLiteral("ImgFlag0"));
        ASSERT_NE(english, nullptr);
        QTest::mouseClick(english, Qt::LeftButton);
        clickChild(flags, "CmdOK");
    });
    // Set from inside the handler, so the test can tell that the welcome really appeared. Both
    // handlers are registered before startProgram because these dialogs belong to the start
    // itself.
    bool welcomed = false;
    onDialog(QStringLiteral("FrmTutorial"), [&](QWidget &welcome) {
        welcomed = true;
        clickChild(welcome, "Command2");
    });
    frmMDI *window = startProgram();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(waitUntil([&] { return welcomed; })) << "no welcome on the first start";
    // These settings are read back after the dialogs: the language must match the flag clicked
    // above.
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("GB"));
    EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QStringLiteral("-1"));
    screenshot(QStringLiteral("main-window"));

    // Tools > Options, looked at and left with Cancel.
    bool options = false;
    onDialog(QStringLiteral("frmOptions"), [&](QWidget &dialog) {
        options = true;
        clickChild(dialog, "cmdCancel");
    });
    menu(QStringLiteral("MenuToolsOptions"));
    // Both conditions are needed: the flag proves that the dialog opened, dialogsDone that the
    // journey is finished with it.
    EXPECT_TRUE(waitUntil([&] { return options && dialogsDone(); }));

    // Help > About.
    QString version;
    onDialog(QStringLiteral("frmAboutBox"), [&](QWidget &about) {
        // Read while the box is open, through the text property, so the widget's exact type does
        // not matter. Without such a widget the version stays empty and the check below fails.
        if (auto *label = about.findChild<QWidget *>(QStringLiteral("Version")))
            version = label->property("text").toString();
        clickChild(about, "cmdOK");
    });
    menu(QStringLiteral("MenuHelpAbout"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }));
    EXPECT_FALSE(version.isEmpty()) << "the About box shows the version";

    // F1 on the main window opens the help on its page.
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_F1);
    QWidget *help = nullptr;
    // The assignment inside the condition keeps the window found by the last poll; it stays null
    // if none appears in time.
    EXPECT_TRUE(waitUntil([&] { return (help = shownWindow(QStringLiteral("HelpBrowser"))); }));
    if (auto *browser = qobject_cast<HelpBrowser *>(help)) {
        // Only the end of the page is compared, so the folder it is in does not matter.
        EXPECT_TRUE(browser->page().endsWith(QLatin1String("VLMOGB.html")))
                << browser->page().toStdString();
        // The page's name alone would not show that its content was loaded, so the visible text is
        // checked too.
        EXPECT_FALSE(browser->view()->toPlainText().trimmed().isEmpty());
        screenshot(QStringLiteral("help"));
    }
}

} // namespace
} // namespace velumo::journeys
