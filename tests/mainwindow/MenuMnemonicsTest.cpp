// Every menu of the main window, in every context and language, opens each of its entries by a
// key of its own: no two entries shown together share an access key.
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuState.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/ui/MenuBarBinding.h"
#include "tests/mainwindow/BoundMainMenus.h"
#include "tests/support/Languages.h"
#include "tests/support/MnemonicClashes.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>

namespace velumo::testing {
namespace {

class MenuMnemonics : public BoundMainMenus
{
protected:
    static QStringList shownCaptions(const QWidget &menu)
    {
        QStringList captions;
        for (const QAction *entry : menu.actions()) {
            if (entry->isVisible() && !entry->isSeparator())
                captions << entry->text();
        }
        return captions;
    }
    // The clashes of the menu bar and of every menu as the menus show now.
    QStringList clashesShown() const
    {
        QStringList clashes;
        for (const QString &clash : test::sharedMnemonics(shownCaptions(*binding->menuBar())))
            clashes << QStringLiteral("menu bar: ") + clash;
        for (const QMenu *menu : window.findChildren<QMenu *>()) {
            for (const QString &clash : test::sharedMnemonics(shownCaptions(*menu)))
                clashes << menu->objectName() + QStringLiteral(": ") + clash;
        }
        return clashes;
    }
};

TEST_F(MenuMnemonics, NoTwoEntriesShownTogetherShareAnAccessKey)
{
    const char *const models[] = {"RN700-MV481", "LQ5W-MV281", "T310K-MV281"};
    QStringList clashes;
    for (const test::Language &language : test::kAllLanguages) {
        setLanguageOffset(language.offset);
        MainMenus::LoadRes(model);
        for (const char *unitModel : models) {
            host.currentModel = QLatin1String(unitModel);
            host.unitModels = {host.currentModel};
            // No node, and a unit's: the node decides what is enabled, not what is shown.
            for (const int image : {0, 3}) {
                host.nodeImage = image;
                for (int context = 0; context <= 7; ++context) {
                    Trnx::values().nMenuContext = 8; // any other one, so the switch runs in full
                    menus.SetMenus(context);
                    for (const QString &clash : clashesShown()) {
                        if (!test::givenByTheEnglishTexts(QLatin1String(language.code), clash))
                            clashes << QLatin1String(language.code) + u' ' + clash
                                               + QStringLiteral(" (context %1, node image %2, %3)")
                                                         .arg(context)
                                                         .arg(image)
                                                         .arg(QLatin1String(unitModel));
                    }
                }
            }
        }
    }
    clashes.removeDuplicates();
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
}

} // namespace
} // namespace velumo::testing
