#include "mainwindow/PendingCommands.h"

#include "platform/menubar/MenuBarModel.h"

namespace PendingCommands {

namespace {

const char *const kPending[] = {
        // File: the project and document commands.
        "MenuFileNew", "MenuFileNewProject", "MenuFileNewProgram", "MenuFileNewParameters",
        "MenuFileNewPositions", "MenuFileNewScript", "MenuFileOpen", "MenuFileCloseFile",
        "MenuFileCloseProject", "MenuFileImportFromFile", "MenuFileExportToFile",
        "MenuFileSaveFile", "MenuFileSaveFileAs", "MenuFileSaveProject", "MenuFileSaveProjectAs",
        "MenuFilePrint", "MenuFileProperties", "MenuFileExit",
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

void holdRecentFiles(velumo::MenuBarModel &model)
{
    // Recent-file entries carry the ids 3001 and up (a File menu holds at most a few).
    QObject::connect(&model, &velumo::MenuBarModel::toolAdded, &model, [](velumo::MenuTool *tool) {
        if (tool->id() > 3000 && tool->id() < 3100)
            tool->setAvailable(false);
    });
}

} // namespace PendingCommands
