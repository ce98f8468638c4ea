// The parameter set windows as the running program shows them: from the tree into the main
// window's area, driven by the navigator, and closed by the exit.
#include "core/ui/frmOptions.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamWindowHost.h"
#include "paramwindows/ParameterSetDocument.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/StringTable.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

namespace velumo::testing {
namespace {

class ParamWindowsInMain : public MainWindowWithProject
{
protected:
    // Puts a PLC with one unit whose parameter set is titled `title` into the open project and
    // returns the set's node.
    QString projectWithASet(const QString &title)
    {
        Trnx::values().currentUnitDatabase = databasePath();
        auto set = std::make_unique<clsParameters>();
        set->setMCType(QStringLiteral("RN700-MV481"));
        EXPECT_TRUE(set->NewParameters());
        set->setTitle(title);
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        plc->PLCname = QStringLiteral("PLCnRN700-CPU01");
        plc->PLCtitle = QStringLiteral("PLCtPress");
        auto unit = std::make_shared<MCClass>();
        unit->MCid = 1;
        unit->setName(QStringLiteral("RN700-MV481"));
        unit->MCName = QStringLiteral("McNaRN700-MV481");
        unit->MCTitle = QStringLiteral("McTiSpindle");
        unit->MCUnitNumber = QStringLiteral("McUn01");
        unit->setObMCParameter(std::make_shared<ParameterSetDocument>(std::move(set)));
        plc->colMCunit.Add(unit, QStringLiteral("1"));
        std::shared_ptr<TreeClass> project = currentProject();
        project->colPLCs().Add(plc, QStringLiteral("1"));
        project->SetTree(tree(), 1, true);
        const QString unitKey = firstChild(firstChild(tree().firstKey()));
        return tree().children(unitKey).first();
    }
    void openFromTree(const QString &key)
    {
        tree().setSelectedKey(key);
        main->treeController().ApplySelectedNode();
        main->treeController().OpenNodeWindow();
    }
    clsParamsMaster &master() const { return *clsParamsMaster::instance(); }
};

TEST_F(ParamWindowsInMain, ASetOpensFromTheTreeAndTheNavigatorDrivesIt)
{
    load();
    const QString setKey = projectWithASet(QStringLiteral("Spindle set"));
    openFromTree(setKey);
    ASSERT_EQ(childWindows(), QStringList{QStringLiteral("frmUnitParameters")});
    EXPECT_EQ(main->mdiArea()->subWindowList().first()->widget()->windowTitle(),
              QStringLiteral("Spindle: Spindle set ") + LoadResString(1455))
            << "the caption begins with the unit's node text";
    EXPECT_EQ(main->menuState().currentContext(), 2);
    EXPECT_EQ(master().SetCount(), 1);

    click("MenuPServoParameters");
    EXPECT_EQ(childWindows(), (QStringList{QStringLiteral("frmUnitParameters"),
                                           QStringLiteral("frmServoParameters")}));
    MenuTool *combo = &tool("cboParameterSets");
    main->dispatch().ComboDropDown(combo);
    EXPECT_EQ(combo->comboItems(), QStringList{QStringLiteral("Spindle set")});

    // A second open from the tree brings the set forward instead of opening it again.
    openFromTree(setKey);
    EXPECT_EQ(childWindows().size(), 2);

    click("MenuPCloseParamSet");
    QTest::qWait(10);
    EXPECT_TRUE(childWindows().isEmpty());
    EXPECT_EQ(master().SetCount(), 0);
    EXPECT_EQ(main->menuState().currentContext(), 0) << "the last window hands back to the tree";
    Trnx::values().bProjectChanged = false;
    main->close();
}

TEST_F(ParamWindowsInMain, AnAbandonedExitLeavesTheWindowsWorking)
{
    load();
    openFromTree(projectWithASet(QStringLiteral("Spindle set")));
    ASSERT_EQ(childWindows().size(), 1);
    Trnx::values().bProjectChanged = true;

    user().answer(MsgAnswer::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(childWindows().size(), 1);
    EXPECT_FALSE(paramWindowHost().fShuttingDown) << "the windows behave as before the question";
    click("MenuPFeedRateParameters");
    EXPECT_EQ(childWindows().size(), 2);

    user().answer(MsgAnswer::No);
    EXPECT_TRUE(main->close());
}

// The captions a window shows: its labels, buttons, frames and page tabs. (Its title is the
// set's to give, with the set's names.)
QStringList captions(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QGroupBox *box : window->findChildren<QGroupBox *>())
        texts << box->title();
    for (const QTabBar *tabs : window->findChildren<QTabBar *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    return texts;
}

// A language chosen in Options while a set's six windows are open turns each of them to it, as
// if it had been opened in that language.
TEST_F(ParamWindowsInMain, OpenWindowsFollowALanguageChosenInOptions)
{
    addProgramFile(QStringLiteral("VLMODE.html"), "<html></html>");
    load();
    const QString setKey = projectWithASet(QStringLiteral("Spindle set"));
    openFromTree(setKey);
    click("MenuPOpenAllSet");
    auto shown = [&] {
        std::map<QString, QStringList> texts;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            texts[sub->widget()->objectName()] = captions(sub->widget());
        return texts;
    };
    const auto english = shown();
    ASSERT_EQ(english.size(), 6u);

    frmOptions options(main);
    options.show();
    child<QComboBox>(&options, QStringLiteral("CboLanguage"))->setCurrentIndex(2);
    WindowFixture::click(&options, QStringLiteral("cmdOK"));
    ASSERT_EQ(languageOffset(), 4000);
    const auto followed = shown();

    click("MenuPCloseParamSet");
    QTest::qWait(10);
    openFromTree(setKey);
    click("MenuPOpenAllSet");
    const auto german = shown();
    ASSERT_EQ(german.size(), 6u);
    for (const auto &[window, texts] : german) {
        EXPECT_NE(english.at(window), texts) << window.toStdString() << " has German captions";
        EXPECT_EQ(followed.at(window), texts) << window.toStdString();
    }
    click("MenuPCloseParamSet");
    QTest::qWait(10);
    Trnx::values().bProjectChanged = false;
    main->close();
}

} // namespace
} // namespace velumo::testing
