#include "mainwindow/MonitorMenuCommands.h"

#include "core/ui/Menus.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/frmMDI.h"
#include "online/ui/FrmDododArida.h"
#include "online/ui/frmErrorLog.h"
#include "online/ui/frmFALStatus.h"
#include "online/ui/frmIOStatus.h"
#include "online/ui/frmMCErrCodes.h"
#include "online/ui/frmPVDisplay.h"
#include "online/ui/frmTaskMonitor2.h"
#include "platform/menubar/MenuTool.h"

namespace {

// The On-line menu's dispatch turns the unit commands off and the communications errors on
// around each of these windows.
template<typename Window>
void showMonitor(frmMDI &main)
{
    Window window(&main);
    Menus::ShowMonitorWindow(&window);
}

} // namespace

void addMonitorMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    using velumo::MenuTool;
    using namespace velumo::online;
    table.add(QStringLiteral("MenuOnLineMonitorPositionData"),
              [&main](MenuTool &) { showMonitor<frmPVDisplay>(main); });
    table.add(QStringLiteral("MenuOnLineMonitorProgram"),
              [&main](MenuTool &) { showMonitor<frmTaskMonitor2>(main); });
    table.add(QStringLiteral("MenuOnLineMonitorIO"),
              [&main](MenuTool &) { showMonitor<frmIOStatus>(main); });
    table.add(QStringLiteral("MenuOnLineMonitorFAL"),
              [&main](MenuTool &) { showMonitor<frmFALStatus>(main); });
    table.add(QStringLiteral("MenuOnLineErrorLog"),
              [&main](MenuTool &) { showMonitor<frmErrorLog>(main); });
    table.add(QStringLiteral("MenuOnLineDododArida"), [&main](MenuTool &) {
        // The set-up dialog and the chart window clear the servo trace flag when they unload.
        velumo::FrmDododArida dialog(&main);
        dialog.exec();
    });
    table.add(QStringLiteral("MenuHelpMCErrors"), [&main](MenuTool &) {
        frmMCErrCodes browser(&main);
        browser.exec();
    });
}
