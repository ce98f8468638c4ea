/*
 * Fills a menu bar model with a fixed set of bands: the main menu, its popups and two tool bars.
 * One helper adds a band and looks up each listed name in the model, creating a tool only when the
 * name is new. A command listed in several bands is therefore one shared tool, and a change to it
 * counts in all of them. New tools are numbered in the order they are first named, so the order of
 * the calls and of the names decides the ids.
 */
#include "tests/mainwindow/MainMenuLayout.h"

#include "platform/menubar/MenuBarModel.h"

#include <initializer_list>

namespace velumo::testing {

namespace {

// Adds one band with its tools. Names are matched across the whole model, not just this band, so a
// misspelt name creates a separate tool instead of failing.
void band(MenuBarModel &model, const char *name, BandKind kind,
          std::initializer_list<const char *> tools)
{
    MenuBand *made = model.addBand(QLatin1String(name), {}, kind);
    for (const char *toolName : tools) {
        MenuTool *tool = model.tool(QLatin1String(toolName));
        // The id is the number of tools so far plus one. Starting from an empty model, the seven
        // main menu entries get 1 to 7 and MenuFileNew, the first new name after them, gets 8.
        if (!tool)
            tool = model.addTool(int(model.tools().size()) + 1, QLatin1String(toolName));
        // Reached for found and new tools alike: MenuFileImportFromFile, created for FileMenu,
        // goes into EditMenu as the same object.
        made->insertTool(-1, tool);
    }
}

} // namespace

// Inserting a name early in these lists shifts the id of each tool first created after it, so look
// tools up by name rather than by number.
void buildMainMenuLayout(MenuBarModel &model)
{
    // These entries and the popups below are separate: nothing here ties MenuFile to the band
    // FileMenu.
    band(model, "Menu", BandKind::MenuBar,
         {"MenuFile", "MenuEdit", "MenuView", "MenuTools", "MenuOnLine", "MenuWindow", "MenuHelp"});
    band(model, "FileMenu", BandKind::Popup,
         {"MenuFileNew", "MenuFileOpen", "MenuFileCloseFile", "MenuFileCloseProject",
          "MenuFileImportFromFile", "MenuFileExportToFile", "MenuFileSaveFile",
          "MenuFileSaveFileAs", "MenuFileSaveProject", "MenuFileSaveProjectAs", "MenuFilePrint",
          "MenuFileProperties", "MenuFileExit"});
    band(model, "FileNewMenu", BandKind::Popup,
         {"MenuFileNewProject", "MenuFileNewProgram", "MenuFileNewParameters",
          "MenuFileNewPositions", "MenuFileNewScript"});
    // Of the 24 names, only MenuFileImportFromFile exists already, so this band adds 23 tools;
    // from an empty model they take ids 26 to 48.
    band(model, "EditMenu", BandKind::Popup, {"MenuEditUndo",           "MenuEditCut",
                                              "MenuEditCopy",           "MenuEditPaste",
                                              "MenuEditClear",          "MenuEditSelectAll",
                                              "MenuEditNewPLC",         "MenuEditNewMC",
                                              "MenuEditAddJob",         "MenuEditAddFile",
                                              "MenuFileImportFromFile", "MenuEditCopyNode",
                                              "MenuEditCutNode",        "MenuEditPasteNode",
                                              "MenuEditRemove",         "MenuEditFind",
                                              "MenuEditCopySet",        "MenuEditPasteSet",
                                              "MenuEditCopyAxis",       "MenuEditPasteAxis",
                                              "MenuEditResetAxis",      "MenuEditResetAllAxes",
                                              "MenuEditCopyWindow",     "MenuEditPasteWindow"});
    // Creates no tools: each name was already made for FileMenu or EditMenu, so this band must
    // follow them if the ids are to stay.
    band(model, "ProjectEditMenu", BandKind::Popup,
         {"MenuEditNewPLC", "MenuEditNewMC", "MenuFileProperties", "MenuFileImportFromFile",
          "MenuFileExportToFile", "MenuEditRemove", "MenuEditCutNode", "MenuEditCopyNode",
          "MenuEditPasteNode"});
    band(model, "ViewMenu", BandKind::Popup,
         {"MenuViewProjectPanel", "MenuViewToolBar", "MenuViewStatusBar", "MenuViewNavigator"});
    band(model, "ToolsMenu", BandKind::Popup,
         {"MenuToolsRenumber", "MenuToolsCompile", "MenuToolsOptions", "MenuPXAxis", "MenuPYAxis",
          "MenuPZAxis", "MenuPUAxis", "MenuPMinSet", "MenuPParamRestore", "MenuPOpenAllSet",
          "MenuPCloseParamSet", "MenuPValid", "MenuPInValid"});
    band(model, "OnLineMenu", BandKind::Popup,
         {"MenuOnLineDownload", "MenuOnLineUpload", "MenuOnLineVerify",
          "MenuOnLineMonitorPositionData", "MenuOnLineMonitorProgram", "MenuOnLineMonitorIO",
          "MenuOnLineMonitorFAL", "MenuOnLineDododArida", "MenuOnLineErrorLog", "MenuOnLineEEPROM",
          "MenuOnLineDeleteProgram", "MenuOnLineAutoDownload"});
    // Start and Stop are tools of their own, distinct from MenuOnLineAutoDownload in the band
    // before.
    band(model, "AutoDownLoadMenu", BandKind::Popup,
         {"MenuOnLineAutoDownloadStart", "MenuOnLineAutoDownloadStop"});
    band(model, "WindowMenu", BandKind::Popup,
         {"MenuWindowCascade", "MenuWindowTileHorizontal", "MenuWindowTileVertical",
          "MenuWindowArrangeIcons", "MenuWindowCloseAll", "MenuWindowProject"});
    band(model, "HelpMenu", BandKind::Popup,
         {"MenuHelpContents", "MenuHelpSearch", "MenuHelpGCode", "MenuHelpWeb", "MenuHelpAbout",
          "MenuHelpMCErrors"});
    // Reuses tools from four earlier popups, for instance MenuHelpGCode from HelpMenu, and adds
    // none.
    band(model, "GCodeMenu", BandKind::Popup,
         {"MenuEditCopy", "MenuEditUndo", "MenuEditCut", "MenuEditPaste", "MenuEditClear",
          "MenuEditSelectAll", "MenuEditFind", "MenuToolsRenumber", "MenuToolsCompile",
          "MenuHelpGCode", "MenuFileProperties"});
    // MenuEditSetProject is the only name here that no popup lists, so it is the one tool this
    // band creates.
    band(model, "ToolBar", BandKind::ToolBar,
         {"MenuFileNew",
          "MenuFileOpen",
          "MenuFileSaveProject",
          "MenuFileImportFromFile",
          "MenuFileExportToFile",
          "MenuEditUndo",
          "MenuEditCut",
          "MenuEditCopy",
          "MenuEditPaste",
          "MenuEditFind",
          "MenuEditNewPLC",
          "MenuEditNewMC",
          "MenuEditAddJob",
          "MenuEditAddFile",
          "MenuEditSetProject",
          "MenuEditRemove",
          "MenuEditCopyAxis",
          "MenuEditPasteAxis",
          "MenuEditCopyWindow",
          "MenuEditPasteWindow",
          "MenuToolsRenumber",
          "MenuToolsCompile",
          "MenuOnLineDownload",
          "MenuOnLineUpload",
          "MenuOnLineVerify",
          "MenuOnLineMonitorPositionData",
          "MenuOnLineMonitorProgram",
          "MenuOnLineMonitorIO",
          "MenuOnLineMonitorFAL",
          "MenuOnLineErrorLog",
          "MenuOnLineDododArida",
          "MenuHelpContents",
          "MenuHelpGCode"});
    // The first seven names, up to cboParameterSets, are new; the ten from MenuPXAxis on are
    // shared with ToolsMenu, so disabling one there disables it here too.
    band(model, "bndParameterNavigator", BandKind::ToolBar,
         {"MenuPUnitParameters", "MenuPMachineParameters", "MenuPCoordinateParameters",
          "MenuPFeedRateParameters", "MenuPZoneParameters", "MenuPServoParameters",
          "cboParameterSets", "MenuPXAxis", "MenuPYAxis", "MenuPZAxis", "MenuPUAxis", "MenuPMinSet",
          "MenuPParamRestore", "MenuPOpenAllSet", "MenuPCloseParamSet", "MenuPValid",
          "MenuPInValid"});
}

} // namespace velumo::testing
