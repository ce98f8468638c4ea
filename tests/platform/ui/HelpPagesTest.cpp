#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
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

// A text as help names the control that shows it: without access key, closing colon and edge
// blanks.
QString asNamed(QString text)
{
    text.remove(u'&');
    text = text.simplified();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// The texts of one language's table as help names them.
QSet<QString> namedTexts(int offset)
{
    QSet<QString> texts;
    for (int id = 0; id < 2000; ++id) {
        if (const auto text = StringTable::builtIn().find(id + offset))
            texts.insert(asNamed(*text));
    }
    return texts;
}

// The names a page gives controls: its bold terms, and the words it writes in capitals.
QStringList namesOnPage(const QString &html)
{
    QStringList names;
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &match : bold.globalMatch(html))
        names << asNamed(match.captured(1));
    QString plain = html;
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    static const QRegularExpression capitals(QStringLiteral("\\b[A-Z]{2,}\\b"));
    for (const QRegularExpressionMatch &match : capitals.globalMatch(plain))
        names << match.captured();
    return names;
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
    for (const char *required :
         {"VLMOGB.html", "VLMOFR.html", "VLMODE.html", "VLMOES.html", "VLMOIT.html"})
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

// A translated page names each control as the window shows it in that language, not by its
// English text.
TEST(HelpPages, ATranslatedPageNamesControlsInItsOwnLanguage)
{
    const QSet<QString> english = namedTexts(0);
    const struct
    {
        const char *page;
        int offset;
    } languages[] = {{"VLMOFR.html", 2000},
                     {"VLMODE.html", 4000},
                     {"VLMOES.html", 6000},
                     {"VLMOIT.html", 8000}};
    for (const auto &language : languages) {
        const QSet<QString> own = namedTexts(language.offset);
        QStringList englishNames;
        for (const QString &name : namesOnPage(readPage(QLatin1String(language.page)))) {
            if (english.contains(name) && !own.contains(name))
                englishNames << name;
        }
        englishNames.removeDuplicates();
        EXPECT_TRUE(englishNames.isEmpty())
                << language.page << ": " << englishNames.join(u", ").toStdString();
    }
}
