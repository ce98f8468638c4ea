/*
 * Checks which address the web help command chooses and how it is opened: by the program set in
 * BrowserPath or, with none set, by the opener function passed in. Inputs go through the shared
 * program values, so each test sets those before it calls MenuHelpWeb. Results are read from a
 * file the started program writes, from the recorded prompts or from the opener's argument.
 */
#include "mainwindow/HelpWeb.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

class HelpWebTest : public ::testing::Test
{
protected:
    ScriptedPrompts prompts;
    QTemporaryDir dir;

    // The program values are one object for the whole process; resetting them on both sides keeps
    // a browser or language from leaking between tests.
    void SetUp() override { Trnx::values() = Trnx::ProgramValues(); }
    void TearDown() override { Trnx::values() = Trnx::ProgramValues(); }

    // Permissions are set last, after the text is written. Leaving out ExeOwner gives a file that
    // exists but cannot be started.
    QString writeFile(const QString &name, const QByteArray &text, QFile::Permissions perms)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        file.setPermissions(perms);
        return path;
    }
};

TEST_F(HelpWebTest, TheJapaneseLanguageHasItsOwnAddress)
{
    Trnx::ProgramValues &v = Trnx::values();
    for (const char *code : {"JP", "jp", "Jp"})
        EXPECT_EQ(HelpWeb::webAddress(QLatin1String(code)), v.WebAddressJP) << code;
    for (const char *code : {"GB", "FR", "DE", "ES", "IT", ""})
        EXPECT_EQ(HelpWeb::webAddress(QLatin1String(code)), v.WebAddress) << code;
    // If both addresses were equal, the loops above would pass whichever one was chosen.
    EXPECT_NE(v.WebAddress, v.WebAddressJP);
}

TEST_F(HelpWebTest, TheBrowserSettingAndTheAddressAreJoinedByOneBlank)
{
    EXPECT_EQ(HelpWeb::commandLine("browser", "https://a/"), "browser https://a/");
    // A blank that ends the setting is kept, so two blanks stand before the address.
    EXPECT_EQ(HelpWeb::commandLine("browser ", "https://a/"), "browser  https://a/");
}

TEST_F(HelpWebTest, TheSettingStartsAProgramWithoutAShell)
{
    // The script writes a mark only when it runs with the address as its argument; shell
    // syntax in the setting is handed over as plain words, never run.
    const QString mark = dir.filePath("mark");
    // The script writes to a .part file and renames it, so the mark never appears half written to
    // the loop that waits for it.
    const QString browser = writeFile(
            "browser",
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1.part' && mv '%1.part' '%1'\n")
                    .arg(mark)
                    .toUtf8(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A path with blanks is quoted in the setting, as on a command line.
    Trnx::values().BrowserPath = '"' + browser + "\" ;touch " + dir.filePath("injected");
    Trnx::values().currentUnitLanguage = "GB";

    HelpWeb::MenuHelpWeb([](const QUrl &) {
        ADD_FAILURE() << "the desktop opener ran although a browser is set";
        return true;
    });

    // The browser runs as a separate process, so the test polls for up to 100 times 20 ms, about
    // two seconds.
    for (int i = 0; i < 100 && !QFile::exists(mark); ++i)
        QThread::msleep(20);
    QFile written(mark);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The quoted path is used up as the program; "$*" joins the remaining words, ";touch", the
    // path and the address, with single blanks.
    EXPECT_EQ(written.readAll(),
              (";touch " + dir.filePath("injected") + " " + Trnx::values().WebAddress).toUtf8());
    EXPECT_FALSE(QFile::exists(dir.filePath("injected")));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(HelpWebTest, AFailedStartSaysWhy)
{
    struct Case
    {
        QString browser;
        int text;
    };
    const QString notExecutable = writeFile("plain", "text", QFile::ReadOwner | QFile::WriteOwner);
    // A program that is not found gives text 1500, with or without arguments; a file lacking
    // execute permission gives 1269.
    const Case cases[] = {{dir.filePath("no-such-browser"), 1500},
                          {"no-such-browser-anywhere --new-window", 1500},
                          {'"' + notExecutable + '"', 1269}};
    for (const Case &c : cases) {
        Trnx::values().BrowserPath = c.browser;
        // The answer must be queued first, because the message is shown inside the call.
        prompts.answer(MsgAnswer::Ok);
        HelpWeb::MenuHelpWeb();
        ASSERT_FALSE(prompts.asked().empty());
        const auto &shown = prompts.asked().back().message;
        EXPECT_EQ(shown.text, LoadResString(c.text)) << c.browser.toStdString();
        EXPECT_EQ(shown.title, LoadResString(380));
        EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
    }
}

TEST_F(HelpWebTest, WithoutABrowserSetTheDesktopOpensTheAddress)
{
    Trnx::values().currentUnitLanguage = "jp";
    QUrl opened;
    HelpWeb::MenuHelpWeb([&](const QUrl &url) {
        opened = url;
        return false; // a failure of the desktop's opener shows nothing
    });
    EXPECT_EQ(opened, QUrl(Trnx::values().WebAddressJP));
    EXPECT_TRUE(prompts.asked().empty());
}

} // namespace
} // namespace velumo::testing
