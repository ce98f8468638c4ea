#include "mainwindow/MonitorMenuCommands.h"

#include "comms/CorvaneInterface.h"
#include "core/ProjectFlags.h"
#include "core/Waiting.h"
#include "core/ui/Menus.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/frmMDI.h"
#include "online/ui/FrmDododArida.h"
#include "online/ui/frmErrorLog.h"
#include "online/ui/frmFALStatus.h"
#include "online/ui/frmIOStatus.h"
#include "online/ui/frmMCErrCodes.h"
#include "platform/Prompts.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Opens an on-line window modally with the On-line commands off and the communications errors
// shown; afterwards the commands come back (the error log as it was) and the focus returns to the
// window that had it, else to the project tree.
template<typename Show>
void withOnlineWindow(frmMDI &main, Show show)
{
    const QPointer<QMdiSubWindow> active = main.mdiArea()->activeSubWindow();
    velumo::prompts().setBusy(true);
    Trnx::SetOnlineWindowOpen(true);
    velumo::prompts().setBusy(false);
    const velumo::MenuTool *errorLog = main.menuBar()->tool(QStringLiteral("OnLineMenu"),
                                                            QStringLiteral("MenuOnLineErrorLog"));
    const bool errorLogEnabled = errorLog && errorLog->enabled();
    main.SetOnlineMenus(false, false);
    bool &showErrors = CorvaneInterface::data().bShowCommsErrors;
    const bool shownBefore = showErrors;
    showErrors = true;
    show();
    main.SetOnlineMenus(true, errorLogEnabled);
    showErrors = shownBefore;
    if (active)
        active->setFocus();
    else if (QWidget *tree = main.TreeView1())
        tree->setFocus();
}

template<typename Window>
void showMonitor(frmMDI &main)
{
    withOnlineWindow(main, [&main] {
        Window window(&main);
        Menus::ShowMonitorWindow(&window);
    });
}

void showServoTrace(frmMDI &main)
{
    withOnlineWindow(main, [&main] {
        // The set-up dialog and the chart window clear the flag when they unload.
        Trnx::projectFlags().g_bDododAridaOpen = true;
        velumo::FrmDododArida dialog(&main);
        dialog.exec();
    });
}

} // namespace

void addMonitorMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    using velumo::MenuTool;
    using namespace velumo::online;
    table.add(QStringLiteral("MenuOnLineMonitorIO"),
              [&main](MenuTool &) { showMonitor<frmIOStatus>(main); });
    table.add(QStringLiteral("MenuOnLineMonitorFAL"),
              [&main](MenuTool &) { showMonitor<frmFALStatus>(main); });
    table.add(QStringLiteral("MenuOnLineErrorLog"),
              [&main](MenuTool &) { showMonitor<frmErrorLog>(main); });
    table.add(QStringLiteral("MenuOnLineDododArida"),
              [&main](MenuTool &) { showServoTrace(main); });
    table.add(QStringLiteral("MenuHelpMCErrors"), [&main](MenuTool &) {
        frmMCErrCodes browser(&main);
        browser.exec();
    });
}
