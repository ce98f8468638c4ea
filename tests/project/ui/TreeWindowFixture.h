/*
 * Opens the base fixture's project in a real tree controller inside a window and replaces the main
 * window with a host that records calls. The controller asks the host for its state, which tests
 * set through plain fields, and its requests land in lists that tests read back. Set-up must add
 * the menu tools and make the project current before it builds the controller, fills the tree and
 * shows the window. The select, click and focus helpers then work on that tree, and tear-down
 * undoes the set-up with the controller first.
 */
#pragma once

#include "comms/CommsClass.h"
#include "core/ProgramValues.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/CurrentProgram.h"
#include "project/ui/TreeController.h"
#include "tests/project/TreeFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace velumo::testing {

// The main window as the tree sees it: it records what the tree asks of it.
class RecordingHost : public TreeHost
{
public:
    MenuBarModel menus;
    std::vector<int> contexts;
    QStringList removed;
    QStringList setPLCKeys;
    std::vector<int> refreshed;
    int shownUnit = 0;
    int onlineMenus = 0;
    // SetMenus overwrites this, so later questions from the controller see the context it last
    // asked for. A test can also set it to choose the starting context.
    int menuContextNow = 6;
    bool ready = true;
    bool running = false;
    bool linked = false;
    bool childLoaded = false;
    bool memory = true;
    QString projectLabel;
    QString unitLabels;
    std::vector<int> controlKeys;

    // Keeps the full sequence as well as the latest context, so tests can tell a repeated call
    // from none.
    void SetMenus(int context) override
    {
        contexts.push_back(context);
        menuContextNow = context;
    }
    int menuContext() const override { return menuContextNow; }
    // The method is const but must give out a changeable menu bar. The cast is valid because the
    // host in the fixture is not a const object.
    MenuBarModel *menuBar() const override { return const_cast<MenuBarModel *>(&menus); }
    // The key is recorded whether or not the host claims it; the return value tells the tree if a
    // shortcut has used it.
    bool ProcessControlKey(int keyCode) override
    {
        controlKeys.push_back(keyCode);
        return firesControlKeys;
    }
    bool firesControlKeys = false;
    bool busyParams = false;
    bool done = true;
    bool commandDone() const override { return done; }
    bool paramWindowsBusy() const override { return busyParams; }
    void SetOnlineMenus(bool, bool) override { ++onlineMenus; }
    void ClearMDILbls() override { shownUnit = 0; }
    // Sets the shown unit too, so nShownUnit agrees with the last refresh until ClearMDILbls puts
    // it back to 0.
    void RefreshNodeDetails(int unitNumber) override
    {
        refreshed.push_back(unitNumber);
        shownUnit = unitNumber;
    }
    int nShownUnit() const override { return shownUnit; }
    // Records the request and reports success without changing the current PLC.
    bool SetPLC(const QString &plcNodeKey) override
    {
        setPLCKeys.append(plcNodeKey);
        return true;
    }
    void setUnitLabels(const QString &text) override { unitLabels = text; }
    void setProjectLabel(const QString &text) override { projectLabel = text; }
    // The project and the tree stay as they are, so a test can go on using a node after its
    // removal was asked for.
    void RemoveNode(const QString &key) override { removed.append(key); }
    bool treeReady() const override { return ready; }
    bool scriptRunning() const override { return running; }
    bool suiteLinked() const override { return linked; }
    bool childJustLoaded() const override { return childLoaded; }
    void setChildJustLoaded(bool loaded) override { childLoaded = loaded; }
    bool enoughMemoryForNewWindow() override { return memory; }

    // A tool that is not in the menu bar counts as disabled.
    bool enabled(const char *tool) const
    {
        const MenuTool *t = menus.tool(QString::fromLatin1(tool));
        return t && t->enabled();
    }
};

// These names are added to the host's menu bar with ids from 100 upward. Tests fetch tools by
// name, so a tool they use has to be in this list.
inline const char *const nodeTools[]
        = {"MenuEditRemove",     "MenuEditNewPLC",         "MenuEditNewMC",
           "MenuFileProperties", "MenuFileImportFromFile", "MenuFileExportToFile",
           "MenuFileNewProgram", "MenuFileNewParameters",  "MenuFileNewPositions",
           "MenuFileNewScript",  "MenuEditCopyNode",       "MenuEditCutNode",
           "MenuEditPasteNode",  "MenuEditAddFile"};

// The fixture's project, open in a tree shown offscreen in a window of its own.
class TreeWindowFixture : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        int id = 100;
        for (const char *name : nodeTools)
            host.menus.addTool(id++, QString::fromLatin1(name));
        host.menus.addBand("EditMenu", "Edit", BandKind::Popup);
        host.menus.addBand("ProjectEditMenu", "Project", BandKind::Popup);
        // The project is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. Otherwise the last owner would delete an object it does not own.
        shared = std::shared_ptr<TreeClass>(&project, [](TreeClass *) {});
        setCurrentProject(shared);
        window = new QWidget;
        window->resize(300, 600);
        controller = std::make_unique<TreeController>(host, window);
        controller->view()->setGeometry(0, 0, 300, 600);
        // Done before the window is shown, so the nodes are there when their positions are needed.
        rebuild();
        window->show();
        // Mouse tests need a window that is really up. If this fails, the test body is skipped and
        // TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Cleared last, so a flag found set in a test comes from the test's own actions and not
        // from the set-up.
        Trnx::values().bProjectChanged = false;
    }
    void TearDown() override
    {
        // The controller was built on the window and goes first, while the window still exists.
        // The current project and program are global, so they are reset to keep them from leaking
        // into the next test.
        controller.reset();
        delete window;
        setCurrentProject(nullptr);
        setObCurrentProgram(nullptr);
        TreeFixture::TearDown();
    }

    KeyedTree &nodes() { return controller->tree(); }
    // Builds the tree again with every node open, so every node can be clicked.
    void rebuild()
    {
        project.SetTree(nodes(), 1, true);
        // Nodes count from 1, so the last index is Count itself.
        for (int i = 1; i <= nodes().Count(); ++i)
            nodes().setExpanded(nodes().nodeAt(i)->key, true);
    }
    QWidget *viewport() { return controller->view()->viewport(); }
    QPoint centre(const QString &key) { return controller->view()->nodeRect(key).center(); }
    // Changes the selection without a mouse event and applies it directly, so no click is counted
    // and no label editing can begin from it.
    void select(const QString &key)
    {
        nodes().setSelectedKey(key);
        controller->ApplySelectedNode();
    }
    void click(const QString &key, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(viewport(), button, {}, centre(key));
    }
    // Gives the tree the focus once, as the window's start does.
    void focusTree()
    {
        controller->view()->setFocus();
        // Called directly as well, so the result does not depend on the platform giving this
        // window the keyboard.
        controller->GotFocus();
    }

    ScriptedPrompts user;
    RecordingHost host;
    std::shared_ptr<TreeClass> shared;
    QWidget *window = nullptr;
    std::unique_ptr<TreeController> controller;
};

} // namespace velumo::testing
