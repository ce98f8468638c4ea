#pragma once

#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/ParamToolNames.h"
#include "paramwindows/ParamWindowHost.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TextPrinter.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace velumo::testing {

// The main window as the parameter windows see it: it records the menu contexts and tree
// texts asked of it and answers the unit-model question from the test.
class RecordingHost final : public ParamWindowHost
{
public:
    void setMenus(int context) override
    {
        m_menuContext = context;
        contexts.push_back(context);
    }
    QString treeNodeText(const QString &key) const override { return nodes.value(key); }
    void setTreeNodeText(const QString &key, const QString &text) override
    {
        nodes.insert(key, text);
    }
    void focusProjectTree() override { ++treeFocus; }
    std::optional<QString> chooseUnitModel() override { return chosenModel; }

    std::vector<int> contexts;
    QMap<QString, QString> nodes;
    int treeFocus = 0;
    std::optional<QString> chosenModel;
};

// Sets built from the program's database, a menu bar with the bands the parameter context
// drives, and the program-wide coordinator, fresh for every test.
class ParamWindowsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString database = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        ASSERT_TRUE(QFile::exists(database)) << "build the velumo_data target first";
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        Trnx::values().currentUnitDatabase = database;
        setLanguageOffset(0);
        buildMenuBar();
        shell.setMenuBar(&bar);
        setParamWindowHost(&host);
        clsParamsMaster::install();
        GeneralCode::InitMDIObjects();
        master = clsParamsMaster::instance();
        ASSERT_NE(master, nullptr);
    }

    void TearDown() override
    {
        if (master)
            master->deregisterall();
        for (QWidget *w : QApplication::topLevelWidgets())
            delete w;
        sets.clear();
        GeneralCode::setParamsMasterFactory(nullptr);
        GeneralCode::InitMDIObjects();
        setParamWindowHost(nullptr);
        setLanguageOffset(0);
        Trnx::projectFlags() = Trnx::ProjectFlags{};
    }

    void buildMenuBar()
    {
        using namespace ParamToolNames;
        MenuBand *navigator = bar.addBand(QLatin1String(kNavigatorBand), {}, BandKind::ToolBar);
        MenuBand *edit = bar.addBand(QLatin1String(kEditBand), {}, BandKind::Popup);
        MenuBand *tools = bar.addBand(QLatin1String(kToolsBand), {}, BandKind::Popup);
        int id = 1;
        navigator->addTool(id++, QLatin1String(kSetCombo))->setStyle(ToolStyle::Combo);
        for (const char *name : kWindowTools)
            navigator->addTool(id++, QLatin1String(name));
        for (const char *name : kAxisTools)
            navigator->addTool(id++, QLatin1String(name));
        for (const char *name :
             {kMinimiseSet, kRestoreSet, kOpenAllSet, kCloseSet, kValid, kInvalid}) {
            navigator->addTool(id++, QLatin1String(name));
            tools->insertTool(-1, QLatin1String(name));
        }
        for (const char *name : {kCopyWindow, kPasteWindow, kCopyAxis, kPasteAxis, kResetAxis,
                                 kResetAllAxes, kCopySet, kPasteSet, kUndo, kEditCopy, kEditPaste})
            edit->addTool(id++, QLatin1String(name));
        bar.addTool(id++, QLatin1String(kViewNavigator));
        bar.addTool(id++, QStringLiteral("MenuFileProperties"));
    }

    MenuTool *tool(const char *name) const { return bar.tool(QLatin1String(name)); }
    bool enabled(const char *name) const { return tool(name)->enabled(); }

    // A set of the model with the given title, its unit window open and registered, as the
    // program opens a set from the project tree.
    clsParameters *openSet(const QString &model, const QString &title)
    {
        auto set = std::make_unique<clsParameters>();
        set->setMCType(model);
        EXPECT_TRUE(set->NewParameters());
        set->setTitle(title);
        set->setDirty(false);
        return keepOpen(std::move(set));
    }

    // The fixture keeps the set; its unit window is opened and registered and the project
    // starts unchanged.
    clsParameters *keepOpen(std::unique_ptr<clsParameters> set)
    {
        clsParameters *raw = set.get();
        sets.push_back(std::move(set));
        EXPECT_TRUE(master->windowsOf(*raw).Edit());
        raw->IsMyFormShown = true;
        EXPECT_TRUE(master->Register(raw));
        Trnx::values().bProjectChanged = false;
        return raw;
    }

    ParamSetWindows &windows(clsParameters *set) { return master->windowsOf(*set); }

    // Opens (or brings forward) window id of a set and makes it current as its focus would.
    ParamEditorWindow *show(clsParameters *set, int id)
    {
        master->makeCurrent(set);
        master->displaywindow(id);
        ParamEditorWindow *window = windows(set).window(id);
        EXPECT_NE(window, nullptr);
        if (window)
            master->SetWindow(window->handle());
        return window;
    }

    FakeShell shell;
    MenuBarModel bar;
    RecordingHost host;
    ScriptedPrompts prompts;
    clsParamsMaster *master = nullptr;
    std::vector<std::unique_ptr<clsParameters>> sets;
};

} // namespace velumo::testing
