// Every menu of the real main window, in every language and menu context, shows each entry
// once: two entries of one caption leave the user guessing which of them acts.
#include "platform/StringTable.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/LoadedMainWindow.h"
#include "tests/support/Languages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velumo::testing {
namespace {

class MenuEntriesShownOnce : public LoadedMainWindow
{
protected:
    void TearDown() override
    {
        setLanguageOffset(0);
        LoadedMainWindow::TearDown();
    }
    // The captions a menu shows more than once, without their access keys.
    static QStringList shownTwice(const QWidget &menu)
    {
        QStringList shown;
        QStringList twice;
        for (const QAction *entry : menu.actions()) {
            if (!entry->isVisible() || entry->isSeparator())
                continue;
            const QString caption = QString(entry->text()).remove(u'&');
            if (shown.contains(caption))
                twice << caption;
            shown << caption;
        }
        return twice;
    }
};

TEST_F(MenuEntriesShownOnce, NoMenuShowsACaptionTwice)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    QStringList faults;
    for (const test::Language &language : test::kAllLanguages) {
        setLanguageOffset(language.offset);
        main->LoadRes();
        // The project, its PLC and its unit: the node decides what is enabled, not what shows.
        for (const int image : {1, 2, 3}) {
            main->projectTree().setSelectedKey(keyOfImage(image));
            main->treeController().ApplySelectedNode();
            for (int context = 0; context <= 7; ++context) {
                Trnx::values().nMenuContext = 8; // any other one, so the switch runs in full
                main->SetMenus(context);
                for (const QMenu *menu : main->findChildren<QMenu *>()) {
                    for (const QString &caption : shownTwice(*menu))
                        faults << QStringLiteral("%1 %2: %3 (context %4, node image %5)")
                                          .arg(QLatin1String(language.code), menu->objectName(),
                                               caption)
                                          .arg(context)
                                          .arg(image);
                }
            }
        }
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace velumo::testing
