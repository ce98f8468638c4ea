// The program as main() composes it: every seam its windows call, the hosts, services, hooks
// and listeners that higher parts connect at start-up, is connected; so are the hooks of the
// windows the program makes later, while they are open. A seam is declared next to what holds
// it (platform/Seams.h), so a new one is checked here without a list to keep.
#include "core/ui/ProgramServices.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/ProgramStart.h"
#include "model/MCClass.h"
#include "online/ui/FrmDododArida.h"
#include "online/ui/FrmTransfer1.h"
#include "platform/Prompts.h"
#include "platform/Seams.h"
#include "platform/middleware/Middleware.h"
#include "platform/ui/PlcEntryDialog.h"
#include "platform/ui/QtPrompts.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/LoadedMainWindow.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace velumo::testing {
namespace {

using ::testing::IsSupersetOf;

// The settings and program folder of a later run (language known, no welcome).
class ProgramComposition : public LoadedMainWindow
{
protected:
    void TearDown() override
    {
        // What the start installed (the middleware's PLC dialog among it) ended with the start.
        if (main)
            main->mdiArea()->closeAllSubWindows();
        LoadedMainWindow::TearDown();
    }

    // As main(): the program's start (its services already built), with the command line given.
    void startProgram(ProgramStart &start, const QStringList &commandLine = {})
    {
        // The user accepts the definition of the project's PLC that the middleware asks for.
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<PlcEntryDialog *>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        person.start(50);
        QEventLoop loop;
        QObject::connect(&start, &ProgramStart::mainWindowShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        start.setCommandLine(commandLine);
        start.run(programFolder());
        loop.exec();
        main = start.mainWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return main && !main->fStartingUp(); }, 5000));
    }

    void selectUnit()
    {
        main->projectTree().setSelectedKey(keyOfImage(3));
        main->treeController().ApplySelectedNode();
    }

    // The names of the seams connected now, sorted, each once.
    static QStringList connectedNow()
    {
        QStringList names = declaredSeams();
        for (const QString &name : unconnectedSeams())
            names.removeOne(name);
        names.sort();
        names.removeDuplicates();
        return names;
    }

    struct SeamsSeen
    {
        bool shown = false;
        QStringList declared;
        QStringList unconnected;
    };
    // The seams while the modal window of that class, shown by the command, is up; the window
    // is then closed.
    SeamsSeen seamsWhileShown(const char *command, const QMetaObject &windowClass)
    {
        SeamsSeen seen;
        QTimer::singleShot(0, main.get(), [&] {
            auto *window
                    = qobject_cast<QDialog *>(windowClass.cast(QApplication::activeModalWidget()));
            if (!window)
                return;
            seen = {true, declaredSeams(), unconnectedSeams()};
            window->reject();
        });
        click(command);
        return seen;
    }
};

TEST_F(ProgramComposition, EverySeamTheWindowsCallIsConnected)
{
    ProgramServices services;
    ProgramStart start;
    startProgram(start);
    ASSERT_NE(main, nullptr);

    // A few of every kind, so an empty registry cannot pass.
    EXPECT_THAT(declaredSeams(), IsSupersetOf({QStringLiteral("Shell"), QStringLiteral("Prompts"),
                                               QStringLiteral("ParamWindowHost"),
                                               QStringLiteral("MainMenuStateHost::lblOVRtext"),
                                               QStringLiteral("MainMenuStateHost::lblOVR"),
                                               QStringLiteral("NodeWindowOpeners::parameters"),
                                               QStringLiteral("OpenedFileViewers::positions"),
                                               QStringLiteral("DocumentBlocks::parameterSetMaker"),
                                               QStringLiteral("ProgramSelectionDialog"),
                                               QStringLiteral("Middleware::entryEditor"),
                                               QStringLiteral("Middleware::refusalLog"),
                                               QStringLiteral("ProgramValues::bShowMessages")}));
    EXPECT_EQ(unconnectedSeams(), QStringList());
}

TEST_F(ProgramComposition, TheWindowsTheProgramMakesLaterHaveTheirHooksConnected)
{
    ProgramServices services;
    ProgramStart start;
    startProgram(start, {savedProject(QStringLiteral("Line3.mci"))});
    ASSERT_NE(main, nullptr);
    selectUnit();

    struct Case
    {
        const char *command;
        const QMetaObject &window;
        const char *seamPrefix;
        qsizetype seams;
    };
    const Case cases[] = {
            {"MenuOnLineDownload", FrmTransfer1::staticMetaObject, "FrmTransfer1::", 8},
            {"MenuOnLineUpload", FrmTransfer1::staticMetaObject, "FrmTransfer1::", 8},
            {"MenuOnLineDododArida", FrmDododArida::staticMetaObject, "clsDododArida::", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const SeamsSeen seen = seamsWhileShown(c.command, c.window);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.declared.filter(QLatin1String(c.seamPrefix)).size(), c.seams);
        EXPECT_EQ(seen.unconnected, QStringList());
    }

    // The program editor stays open beside the main window.
    click("MenuFileNewProgram");
    QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(qobject_cast<frmGCodeProgram *>(active->widget()), nullptr);
    EXPECT_THAT(declaredSeams(), IsSupersetOf({QStringLiteral("frmGCodeProgram::panes"),
                                               QStringLiteral("frmGCodeProgram::host")}));
    EXPECT_EQ(unconnectedSeams(), QStringList());
    Trnx::values().bProjectChanged = false;
}

// Whatever the program connects belongs to the objects that connected it: once the program's
// start, its main window and its services have ended, nothing of theirs still reads as
// connected, so a later composition that installs nothing cannot pass on what this one left.
TEST_F(ProgramComposition, WhatTheProgramConnectedEndsWithItsOwners)
{
    const QStringList before = connectedNow();
    {
        ProgramServices services;
        ProgramStart start;
        startProgram(start, {savedProject(QStringLiteral("Line3.mci"))});
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(unconnectedSeams(), QStringList());
        Trnx::values().bProjectChanged = false;
        main->close();
        delete main.data();
    }
    EXPECT_EQ(connectedNow(), before);
}

// A main window that ends takes down only what it connected itself: once a later main window has
// loaded, the earlier one's end leaves every one of the later one's connections in place.
TEST_F(ProgramComposition, AnEarlierMainWindowThatEndsLeavesTheLaterOnesConnections)
{
    const QStringList before = connectedNow();
    load();
    QPointer<frmMDI> later = composeMainWindow({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return later && !later->fStartingUp(); }, 5000));
    const QStringList withBoth = connectedNow();
    // A few of every kind, so a composition that connects little cannot pass.
    EXPECT_THAT(withBoth, IsSupersetOf({QStringLiteral("ParamsMasterLink"),
                                        QStringLiteral("LanguageChangeListener"),
                                        QStringLiteral("ProgramValues::bShowMessages"),
                                        QStringLiteral("DocumentBlocks::parameterSetMaker"),
                                        QStringLiteral("OpenedFileViewers::positions"),
                                        QStringLiteral("OpenedFileViewers::parameters")}));
    main->close();
    delete main.data();
    EXPECT_EQ(connectedNow(), withBoth);
    later->close();
    delete later.data();
    EXPECT_EQ(connectedNow(), before);
}

TEST(Seams, AHookIsDeclaredWhileItLivesAndConnectedOnceSet)
{
    {
        Hook<void(int)> hook("Test::hook");
        EXPECT_TRUE(unconnectedSeams().contains(QStringLiteral("Test::hook")));
        hook = [](int) {};
        EXPECT_FALSE(unconnectedSeams().contains(QStringLiteral("Test::hook")));
        EXPECT_TRUE(declaredSeams().contains(QStringLiteral("Test::hook")));
    }
    EXPECT_FALSE(declaredSeams().contains(QStringLiteral("Test::hook")));
}

TEST(Seams, OnlyTheProgramsOwnDialogsConnectThePrompts)
{
    // A test's scripted user answers for a person; it does not stand for the program's dialogs.
    ScriptedPrompts scripted;
    setPrompts(&scripted);
    EXPECT_TRUE(unconnectedSeams().contains(QStringLiteral("Prompts")));
    {
        QtPrompts dialogs;
        EXPECT_FALSE(unconnectedSeams().contains(QStringLiteral("Prompts")));
    }
    setPrompts(nullptr);
    EXPECT_TRUE(unconnectedSeams().contains(QStringLiteral("Prompts")));
}

} // namespace
} // namespace velumo::testing
