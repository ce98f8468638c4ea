/*
 * Drives the help window on a small test page and checks what a reader would see: the line at the
 * top, the contents tree, the search results and the error numbers of failed calls. In the
 * fixture, a BrowserHelp creates the HelpBrowser, and browser() hands that window out at a fixed
 * size. A show call therefore has to come before any look at the window.
 */
#include "platform/ui/HelpBrowser.h"
#include "platform/ui/BrowserHelp.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

const QString page = QStringLiteral(VELUMO_TEST_DATA "/help/VLMOGB.html");

// The text of the first line the reader sees.
QString topLine(const HelpBrowser *browser)
{
    // Pending layout and scroll events have to run first, or the line found would be the one from
    // before the jump.
    QApplication::processEvents();
    return browser->view()->cursorForPosition(QPoint(4, 4)).block().text();
}

QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

struct HelpWindow : ::testing::Test
{
    BrowserHelp service;

    // Null while the service has no window, so tests assert it or make a successful show call
    // first. The fixed size keeps line wrapping, and so the scroll positions, the same between
    // checks.
    HelpBrowser *browser()
    {
        HelpBrowser *shown = service.browser();
        if (shown)
            shown->resize(500, 300);
        return shown;
    }
};

} // namespace

TEST_F(HelpWindow, ATopicOpensAtItsAnchor)
{
    struct Case
    {
        int contextId;
        QString top;
    };
    const Case cases[] = {
            {4004, "I/O status"},
            {4000, "Present value monitor"},
            {1000, "Getting started"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contextId);
        ASSERT_TRUE(help().showTopic(page, c.contextId).ok());
        ASSERT_TRUE(browser());
        EXPECT_TRUE(browser()->isVisible());
        EXPECT_EQ(browser()->windowTitle(), "Velumo Help");
        // The resize in browser() may have rewrapped the text and moved the heading, so the topic
        // is sought again before its top line is read.
        ASSERT_TRUE(browser()->goToTopic(c.contextId));
        EXPECT_EQ(topLine(browser()), c.top);
    }
}

// A window whose topic the page lacks still gets the page, at its contents.
TEST_F(HelpWindow, AnUnknownTopicShowsTheContents)
{
    ASSERT_TRUE(service.showTopic(page, 4999).ok());
    EXPECT_FALSE(browser()->goToTopic(4999));
    EXPECT_EQ(browser()->view()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(browser()->findChild<QTabWidget *>()->currentIndex(), 0);
}

TEST_F(HelpWindow, ContentsFollowTheHeadings)
{
    ASSERT_TRUE(service.showContents(page).ok());
    const QTreeWidget *tree = browser()->contents();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    const QTreeWidgetItem *start = tree->topLevelItem(0);
    EXPECT_EQ(start->text(0), "Getting started");
    ASSERT_EQ(start->childCount(), 2);
    EXPECT_EQ(start->child(0)->text(0), "Present value monitor");
    EXPECT_EQ(start->child(1)->text(0), "I/O status");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Glossary");

    // A heading without an anchor is still reached from the contents.
    browser()->show();
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(1)).center());
    EXPECT_EQ(topLine(browser()), "Glossary");
}

TEST_F(HelpWindow, SearchListsTheSectionsHoldingTheWords)
{
    ASSERT_TRUE(service.showSearch(page).ok());
    EXPECT_EQ(browser()->findChild<QTabWidget *>()->currentIndex(), 1);
    struct Case
    {
        QString words;
        QStringList sections;
    };
    // Case and outer spaces don't matter: "AXIS" and "  driven motor " both find sections. The
    // last two cases follow a search with a hit, so they also show that old results are cleared.
    const Case cases[] = {
            // Text before the first heading belongs to no section.
            {"servo", {"Present value monitor"}},
            {"AXIS", {"Present value monitor", "I/O status", "Glossary"}},
            {"  driven motor ", {"Glossary"}},
            {"nowhere", {}},
            {"", {}},
    };
    for (const Case &c : cases) {
        browser()->searchBox()->setText(c.words);
        QTest::keyClick(browser()->searchBox(), Qt::Key_Return);
        EXPECT_EQ(texts(browser()->results()), c.sections) << c.words.toStdString();
    }
}

TEST_F(HelpWindow, FailuresComeBackToBeReported)
{
    const Result<void> missing = service.showTopic(VELUMO_TEST_DATA "/help/VLMOFR.html", 1000);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, 53);
    // A failed call leaves no window behind; the service is asked directly because nothing needs
    // resizing.
    EXPECT_EQ(service.browser(), nullptr);

    ASSERT_TRUE(service.showContents(page).ok());
    service.closeAll();
    EXPECT_EQ(service.browser(), nullptr);
}

TEST(NoHelpBrowser, EveryCallFailsAsAMissingHelpLibrary)
{
    // All three calls run while the list is built, before the first result is checked.
    for (const Result<void> &result :
         {velumo::help().showTopic(page, 1000), velumo::help().showContents(page),
          velumo::help().showSearch(page)}) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().number, 48);
    }
}
