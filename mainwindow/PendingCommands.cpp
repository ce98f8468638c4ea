#include "mainwindow/PendingCommands.h"

#include "platform/menubar/MenuBarModel.h"

namespace PendingCommands {

namespace {

const char *const kPending[] = {
        // File: new documents of a unit.
        "MenuFileNewProgram", "MenuFileNewPositions",
        // Edit: a new MC unit, a job of the script, and the tool bar's project button.
        "MenuEditNewMC", "MenuEditAddJob", "MenuEditSetProject",
        // Tools: the program editor's renumbering and check.
        "MenuToolsRenumber", "MenuToolsCompile",
        // On-line: transfer, verify, monitors, trace, flash write, program delete, the script.
        "MenuOnLineDownload", "MenuOnLineUpload", "MenuOnLineVerify",
        "MenuOnLineMonitorPositionData", "MenuOnLineMonitorProgram", "MenuOnLineMonitorIO",
        "MenuOnLineMonitorFAL", "MenuOnLineErrorLog", "MenuOnLineDododArida", "MenuOnLineEEPROM",
        "MenuOnLineDeleteProgram", "MenuOnLineAutoDownloadStart", "MenuOnLineAutoDownloadStop",
        // Help: the G-code reference card and the unit error-code browser.
        "MenuHelpGCode", "MenuHelpMCErrors",
        // The parameter navigator and the parameter windows' items.
        "MenuPUnitParameters", "MenuPMachineParameters", "MenuPCoordinateParameters",
        "MenuPFeedRateParameters", "MenuPZoneParameters", "MenuPServoParameters", "MenuPXAxis",
        "MenuPYAxis", "MenuPZAxis", "MenuPUAxis", "MenuPMinSet", "MenuPParamRestore",
        "MenuPOpenAllSet", "MenuPCloseParamSet", "MenuPValid", "MenuPInValid"};

} // namespace

void markUnavailable(velumo::MenuBarModel &model)
{
    for (const char *name : kPending) {
        if (velumo::MenuTool *tool = model.tool(QLatin1String(name)))
            tool->setAvailable(false);
    }
}

} // namespace PendingCommands
