#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpBrowser.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace velumo;

// The help pages the build put into the program folder: every window's help context id must
// lead to a topic in each language the program ships, and the page's own contents list and the
// browser's contents and search must reach it.

namespace {

QDir programFolder()
{
    return QDir(QStringLiteral(VELUMO_PROGRAM_DIR));
}

QStringList builtPages()
{
    return programFolder().entryList({QStringLiteral("VLMO*.html")}, QDir::Files, QDir::Name);
}

QString readPage(const QString &name)
{
    QFile file(programFolder().filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The ids of every topic anchor of the page, as often as they occur.
QList<int> anchoredIds(const QString &html)
{
    QList<int> ids;
    static const QRegularExpression anchor(QStringLiteral("\\bid=\"h(\\d+)\""));
    for (const QRegularExpressionMatch &match : anchor.globalMatch(html))
        ids << match.captured(1).toInt();
    return ids;
}

QSet<int> listedIds()
{
    QSet<int> ids;
    for (const HelpTopic &topic : HelpTopics::all)
        ids.insert(topic.contextId);
    return ids;
}

QStringList topLevelTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

TEST(HelpTopicList, EveryContextIdIsListedOnce)
{
    EXPECT_EQ(listedIds().size(), qsizetype(HelpTopics::all.size()));
    for (const HelpTopic &topic : HelpTopics::all) {
        EXPECT_GT(topic.contextId, 0) << topic.name;
        EXPECT_STRNE(topic.name, "") << topic.contextId;
    }
}

TEST(HelpPages, TheShippedLanguagesHaveTheirPage)
{
    const QStringList pages = builtPages();
    for (const char *required : {"VLMOGB.html", "VLMOFR.html", "VLMODE.html", "VLMOES.html"})
        EXPECT_TRUE(pages.contains(QLatin1String(required))) << required;
}

TEST(HelpPages, EachPageHasOneTopicPerContextIdAndNoOther)
{
    const QSet<int> listed = listedIds();
    for (const QString &name : builtPages()) {
        const QList<int> anchored = anchoredIds(readPage(name));
        for (int id : listed)
            EXPECT_EQ(anchored.count(id), 1) << name.toStdString() << " topic " << id;
        for (int id : anchored)
            EXPECT_TRUE(listed.contains(id)) << name.toStdString() << " stray topic " << id;
    }
}

TEST(HelpPages, ThePageContentsListLinksEveryTopicBeforeTheFirst)
{
    for (const QString &name : builtPages()) {
        const QString html = readPage(name);
        const qsizetype firstTopic = html.indexOf(QStringLiteral("<h2 id=\"h"));
        ASSERT_GT(firstTopic, 0) << name.toStdString();
        const QString contents = html.left(firstTopic);
        for (const HelpTopic &topic : HelpTopics::all) {
            const QString link = QStringLiteral("href=\"#%1\"").arg(helpAnchor(topic.contextId));
            EXPECT_EQ(contents.count(link), 1) << name.toStdString() << " " << topic.name;
        }
    }
}

TEST(HelpPages, TheBrowserReachesEveryTopicByIdContentsAndSearch)
{
    for (const QString &name : builtPages()) {
        SCOPED_TRACE(name.toStdString());
        HelpBrowser browser;
        ASSERT_TRUE(browser.openPage(programFolder().filePath(name)));
        EXPECT_NE(browser.windowTitle(), QStringLiteral("Velumo")) << "the page has no title";

        const QStringList headings = topLevelTexts(browser.contents());
        EXPECT_EQ(headings.size(), qsizetype(HelpTopics::all.size()));
        for (const HelpTopic &topic : HelpTopics::all)
            EXPECT_TRUE(browser.goToTopic(topic.contextId)) << topic.name;
        // A topic's own heading, searched for, lists that topic.
        for (const QString &heading : headings) {
            browser.search(heading);
            bool listed = false;
            for (int i = 0; i < browser.results()->count(); ++i)
                listed = listed || browser.results()->item(i)->text() == heading;
            EXPECT_TRUE(listed) << heading.toStdString();
        }
    }
}
