#include "mainwindow/PendingCommands.h"

#include "platform/menubar/MenuBarModel.h"

namespace PendingCommands {

namespace {

const char *const kPending[] = {
        // File: new documents of a unit, and the import and export of documents.
        "MenuFileNewProgram", "MenuFileNewParameters", "MenuFileNewPositions",
        "MenuFileImportFromFile", "MenuFileExportToFile",
        // Edit: documents, the tree and the parameter windows.
        "MenuEditUndo", "MenuEditCut", "MenuEditCopy", "MenuEditPaste", "MenuEditClear",
        "MenuEditSelectAll", "MenuEditNewPLC", "MenuEditNewMC", "MenuEditAddJob", "MenuEditAddFile",
        "MenuEditCopyNode", "MenuEditCutNode", "MenuEditPasteNode", "MenuEditRemove",
        "MenuEditFind", "MenuEditCopySet", "MenuEditPasteSet", "MenuEditCopyAxis",
        "MenuEditPasteAxis", "MenuEditResetAxis", "MenuEditResetAllAxes", "MenuEditCopyWindow",
        "MenuEditPasteWindow", "MenuEditSetProject",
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
