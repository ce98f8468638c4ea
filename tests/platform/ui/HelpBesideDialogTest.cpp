// The help window beside modal dialogs and on screen: usable while a dialog is modal, as a help
// viewer of its own would be, wholly on screen, and back where the user left it.
#include "platform/SettingsStore.h"
#include "platform/ui/BrowserHelp.h"
#include "platform/ui/HelpBrowser.h"
#include "platform/ui/HelpPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// A page long enough to scroll.
QString longPage(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("VLMOGB.html"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<html><body><h1>Help</h1>");
    for (int i = 0; i < 400; ++i)
        file.write(QByteArray("<p>Line ") + QByteArray::number(i) + "</p>");
    file.write("</body></html>");
    return path;
}

// Records whether the window is blocked by a modal dialog, as Qt tells it.
struct BlockWatch : QObject
{
    bool blocked = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }
};

// Keys reach the help window as the user's would, through the window system; a window that a
// modal dialog blocks never sees them.
int scrollByKeys(HelpBrowser &browser)
{
    browser.view()->setFocus();
    QTest::keyClick(browser.windowHandle(), Qt::Key_PageDown);
    QTest::keyClick(browser.windowHandle(), Qt::Key_PageDown);
    return browser.view()->verticalScrollBar()->value();
}

class HelpBesideDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SettingsStore::setFolder(dir.filePath(QStringLiteral("config")));
        page = longPage(dir);
    }
    void TearDown() override { SettingsStore::setFolder(QString()); }

    // Runs `inside` while a modal dialog is open, then closes the dialog.
    void whileModal(const std::function<void()> &inside)
    {
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("ModalDialog"));
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            inside();
            ran = true;
            dialog.accept();
        });
        dialog.exec();
        EXPECT_TRUE(ran);
    }

    QTemporaryDir dir;
    QString page;
};

TEST_F(HelpBesideDialog, HelpOpenedFromAModalDialogCanBeScrolledAndClosed)
{
    BrowserHelp help;
    BlockWatch watch;
    whileModal([&] {
        ASSERT_TRUE(help.showContents(page));
        HelpBrowser *browser = help.browser();
        ASSERT_TRUE(browser);
        browser->installEventFilter(&watch);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
        QApplication::processEvents();
        EXPECT_FALSE(watch.blocked);
        EXPECT_GT(scrollByKeys(*browser), 0) << "the page scrolls while the dialog is modal";
        EXPECT_TRUE(browser->windowHandle()->close()) << "and the window closes";
    });
}

TEST_F(HelpBesideDialog, HelpAlreadyOpenStaysUsableWhenADialogTurnsModal)
{
    BrowserHelp help;
    ASSERT_TRUE(help.showContents(page));
    HelpBrowser *browser = help.browser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    BlockWatch watch;
    browser->installEventFilter(&watch);
    whileModal([&] {
        // The dialog blocked the help as it showed; the help follows it at the next turn of the
        // event loop, which a busy machine may give later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.blocked; }, 30000));
        EXPECT_GT(scrollByKeys(*browser), 0);
    });
}

TEST_F(HelpBesideDialog, TheWindowOpensWhollyOnScreenWhereItWasLeft)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        BrowserHelp help;
        ASSERT_TRUE(help.showContents(page));
        EXPECT_TRUE(screen.contains(help.browser()->geometry())) << "the first place is on screen";
        help.browser()->setGeometry(screen.left() + 20, screen.top() + 30, 400, 300);
        help.browser()->close();
    }
    {
        BrowserHelp help;
        ASSERT_TRUE(help.showContents(page));
        EXPECT_EQ(help.browser()->geometry(),
                  QRect(screen.left() + 20, screen.top() + 30, 400, 300))
                << "where the user left it";
        // Left partly off screen (a screen that has since shrunk): brought wholly back on it.
        help.browser()->setGeometry(screen.right() - 100, screen.bottom() - 50, 400, 300);
        help.browser()->close();
    }
    BrowserHelp help;
    ASSERT_TRUE(help.showContents(page));
    EXPECT_TRUE(screen.contains(help.browser()->geometry())) << help.browser()->geometry().x();
    EXPECT_EQ(help.browser()->size(), QSize(400, 300));
}

TEST(HelpPlace, AnyRectangleIsFittedOntoTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const struct
    {
        QRect wanted;
        QRect fitted;
    } cases[] = {
            {{100, 100, 400, 300}, {100, 100, 400, 300}},
            {{900, 700, 400, 300}, {600, 500, 400, 300}},
            {{-50, -20, 400, 300}, {0, 0, 400, 300}},
            {{-50, 600, 2000, 900}, {0, 0, 1000, 800}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpPlacement::fitted(c.wanted, screen), c.fitted) << c.wanted.x();
}

// Help asked from a dialog stands beside it on the screen, never over its controls.
TEST(HelpPlace, HelpOverADialogStandsBesideIt)
{
    const QRect screen(0, 0, 1000, 800);
    const struct
    {
        const char *what;
        QRect help;
        QRect dialog;
        QRect place;
    } cases[] = {
            {"clear of the dialog: stays",
             {600, 400, 300, 300},
             {50, 50, 200, 200},
             {600, 400, 300, 300}},
            {"room on the right", {100, 100, 400, 300}, {50, 100, 300, 200}, {350, 100, 400, 300}},
            {"room only on the left",
             {500, 150, 400, 300},
             {650, 100, 300, 200},
             {250, 100, 400, 300}},
            {"room only below", {0, 250, 900, 200}, {50, 300, 900, 200}, {50, 500, 900, 200}},
            {"no side has room: the largest, shrunk",
             {0, 0, 900, 600},
             {100, 300, 800, 200},
             {100, 500, 900, 300}},
            {"a dialog as large as the screen: nowhere else",
             {100, 100, 400, 300},
             {0, 0, 1000, 800},
             {100, 100, 400, 300}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpPlacement::besideOf(c.help, c.dialog, screen), c.place) << c.what;
}

} // namespace
