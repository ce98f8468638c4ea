// The help's getting-started topic, which the welcome dialog opens, describes only commands the
// main window offers: each command it names is a menu tool, under that tool's own caption, in
// every language.
#include "mainwindow/MainMenus.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The topic's part of a built help page: from its heading to the next one.
QString topic(const QString &page, const QString &anchor)
{
    const qsizetype start = page.indexOf(QStringLiteral("<h2 id=\"%1\"").arg(anchor));
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(QStringLiteral("<h2"), start + 1);
    return page.mid(start, end < 0 ? -1 : end - start);
}

QString plainText(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return html.remove(tag).simplified();
}

TEST(WelcomePage, NamesOnlyCommandsTheMainWindowOffers)
{
    const struct
    {
        const char *code;
        int offset;
    } languages[] = {{"GB", 0}, {"FR", 2000}, {"DE", 4000}, {"ES", 6000}, {"IT", 8000}};
    static const QRegularExpression command(
            QStringLiteral("<span class=\"command\" data-tool=\"(\\w+)\">(.*?)</span>"),
            QRegularExpression::DotMatchesEverythingOption);
    for (const auto &language : languages) {
        SCOPED_TRACE(language.code);
        velumo::setLanguageOffset(language.offset);
        velumo::MenuBarModel menus;
        MainMenus::build(menus);
        QFile file(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMO%1.html").arg(language.code));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = topic(QString::fromUtf8(file.readAll()), QStringLiteral("h60"));
        ASSERT_FALSE(text.isEmpty()) << "the getting-started topic";
        int named = 0;
        for (auto match = command.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            ++named;
            const velumo::MenuTool *tool = menus.tool(found.captured(1));
            ASSERT_TRUE(tool) << "no command " << found.captured(1).toStdString();
            EXPECT_TRUE(tool->visible()) << found.captured(1).toStdString();
            const QString caption = QString(tool->caption()).remove(u'&');
            EXPECT_TRUE(plainText(found.captured(2)).contains(caption))
                    << plainText(found.captured(2)).toStdString() << " names "
                    << caption.toStdString();
        }
        EXPECT_GE(named, 1) << "the topic names the commands it describes";
        // Commands the main window does not offer are not described.
        for (const char *absent : {"New PLC", "Save Project", "OnLine"})
            EXPECT_FALSE(plainText(text).contains(QLatin1String(absent))) << absent;
    }
    velumo::setLanguageOffset(0);
}

} // namespace
