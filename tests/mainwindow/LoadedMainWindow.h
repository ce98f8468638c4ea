#pragma once

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "tests/core/ui/WindowFixture.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace velumo::testing {

// The program's main window with its own menus, loaded over a copy of the program's database
// in a fresh program folder, with the default project it makes at start-up.
class LoadedMainWindow : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        store(QStringLiteral("Language"), QStringLiteral("GB"));
        store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
        addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
        database = programFolder() + QStringLiteral("VLMOGB.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override
    {
        delete main.data();
        setCurrentProject(nullptr);
        setObCurrentPLC(nullptr);
        clearObCurrentMC();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        WindowFixture::TearDown();
    }

    frmMDI *load(const QStringList &commandLine = {})
    {
        main = new frmMDI;
        installMainMenus(*main);
        main->setCommandLine(commandLine);
        main->Load();
        EXPECT_TRUE(QTest::qWaitFor([&] { return main && !main->fStartingUp(); }, 5000));
        return main;
    }
    MenuTool *tool(const char *name) const { return main->menuBar()->tool(QLatin1String(name)); }
    void click(const char *name)
    {
        MenuTool *t = tool(name);
        ASSERT_NE(t, nullptr) << name;
        main->DispatchToolClick(t);
    }
    QStringList childWindows() const
    {
        QStringList names;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            names << (sub->widget() ? sub->widget()->objectName() : QString());
        return names;
    }
    KeyedTree &tree() const { return main->projectTree(); }
    // The first child node of a node, empty when it has none.
    QString firstChild(const QString &key) const
    {
        const QStringList children = tree().children(key);
        return children.isEmpty() ? QString() : children.first();
    }

    QString database;
    QPointer<frmMDI> main;
};

} // namespace velumo::testing
