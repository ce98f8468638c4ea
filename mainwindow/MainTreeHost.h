#pragma once

#include "project/ui/TreeHost.h"

#include <QKeySequence>

class frmMDI;

// The main window as the project tree's handlers see it: its menu state, status and details
// labels, communications record, remove command and flags.
class MainTreeHost : public velumo::TreeHost
{
public:
    explicit MainTreeHost(frmMDI &main)
        : m_main(main)
    {}

    void SetMenus(int context) override;
    int menuContext() const override;
    velumo::MenuBarModel *menuBar() const override;
    bool ProcessControlKey(int keyCode) override;
    bool menuKeyDown(int keyCode, int shift) override;
    void SetOnlineMenus(bool enable, bool errorLog) override;

    void ClearMDILbls() override;
    void SetMDILbls() override;
    void RefreshNodeDetails(int unitNumber) override;
    int nShownUnit() const override;
    void SetCommsPLC() override;
    void SetCommsFromSelectedMC() override;
    bool SetPLC(const QString &plcNodeKey) override;
    void clearScriptStatus() override;
    void setUnitLabels(const QString &text) override;
    void setProjectLabel(const QString &text) override;
    int bottomTab() const override;

    void RemoveNode(const QString &key) override;

    bool treeReady() const override;
    bool scriptRunning() const override;
    bool commandDone() const override;
    bool suiteLinked() const override;
    // The coordinator opens or closes a whole set's windows.
    bool paramWindowsBusy() const override;
    bool childJustLoaded() const override;
    void setChildJustLoaded(bool loaded) override;
    bool enoughMemoryForNewWindow() override;

private:
    frmMDI &m_main;
};

// A key as the menu bar's shortcuts know it, from a virtual-key code and a shift state (1 Shift,
// 2 Ctrl, 4 Alt); an empty sequence for a key it cannot name.
QKeySequence shortcutOf(int keyCode, int shift);
