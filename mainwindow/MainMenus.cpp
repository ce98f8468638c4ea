/*
 * Lays out the main window's menus and tool bars from constant tables and puts the texts of the
 * string table on them. build creates the bands, walks the text table to create the tools and
 * place them, links the submenus, sets the pictures and finally calls LoadRes. LoadRes walks the
 * same text table again but creates nothing, so it can also run alone on a model that build has
 * filled. The tables refer to each other only by name, so a renamed band or tool has to be changed
 * in each of them.
 */
#include "mainwindow/MainMenus.h"

#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QIcon>

namespace MainMenus {

namespace {

using velumo::BandKind;

// How a text reaches its tool: the caption of the tool in its band, the caption of the tool in
// the collection of all tools (the File and Window menus), or the tool tip of a bar's button.
enum class Text { Caption, CollectionCaption, ToolTip };

// One row does two jobs: band and tool say where build places the tool, textId and kind say which
// text LoadRes gives it. Removing a row therefore takes the tool out of that band as well as
// dropping the text, and moving a row moves the entry in its menu.
struct ToolText
{
    // Has to match a name in kBands. If it does not, build still creates the tool but places it
    // nowhere for this row.
    const char *band;
    // The key that joins rows to one tool, and also the name under which commands are registered:
    // addItemMenuCommands adds its handler as "MenuEditNewMC", so renaming the tool here alone
    // would part the menu entry from its command.
    const char *tool;
    // Different tools may share an id, as MenuFileNewProject and MenuWindowProject do with 1181.
    // The caption rows of one tool all carry the same id, such as 1189 for MenuFileProperties in
    // its three bands; change them together, because the last row decides the caption.
    int textId;
    // Decides both how LoadRes finds the tool and whether it sets the caption or the tool tip.
    Text kind;
};

// Every band's tools in their order, with the string of each; the order is also the order in
// which the texts are set. One tool stands in several bands and keeps the text set last.
const ToolText kTexts[] = {
        {"Menu", "MenuFile", 80, Text::Caption},
        {"Menu", "MenuEdit", 85, Text::Caption},
        {"Menu", "MenuView", 370, Text::Caption},
        {"Menu", "MenuTools", 392, Text::Caption},
        {"Menu", "MenuOnLine", 1180, Text::Caption},
        {"Menu", "MenuWindow", 87, Text::Caption},
        {"Menu", "MenuHelp", 3, Text::Caption},
        {"FileMenu", "MenuFileNew", 81, Text::CollectionCaption},
        {"FileMenu", "MenuFileOpen", 1184, Text::CollectionCaption},
        {"FileMenu", "MenuFileCloseFile", 1611, Text::CollectionCaption},
        {"FileMenu", "MenuFileCloseProject", 1610, Text::CollectionCaption},
        {"FileMenu", "MenuFileImportFromFile", 1906, Text::CollectionCaption},
        {"FileMenu", "MenuFileExportToFile", 1907, Text::CollectionCaption},
        {"FileMenu", "MenuFileSaveFile", 1185, Text::CollectionCaption},
        {"FileMenu", "MenuFileSaveFileAs", 1186, Text::CollectionCaption},
        {"FileMenu", "MenuFileSaveProject", 1187, Text::CollectionCaption},
        {"FileMenu", "MenuFileSaveProjectAs", 1188, Text::CollectionCaption},
        {"FileMenu", "MenuFilePrint", 83, Text::CollectionCaption},
        {"FileMenu", "MenuFileProperties", 1189, Text::CollectionCaption},
        {"FileMenu", "MenuFileExit", 84, Text::CollectionCaption},
        {"FileNewMenu", "MenuFileNewProject", 1181, Text::Caption},
        {"FileNewMenu", "MenuFileNewProgram", 1182, Text::Caption},
        {"FileNewMenu", "MenuFileNewParameters", 578, Text::Caption},
        {"FileNewMenu", "MenuFileNewPositions", 1183, Text::Caption},
        {"FileNewMenu", "MenuFileNewScript", 1296, Text::Caption},
        {"EditMenu", "MenuEditUndo", 390, Text::Caption},
        {"EditMenu", "MenuEditCut", 391, Text::Caption},
        {"EditMenu", "MenuEditCopy", 7, Text::Caption},
        {"EditMenu", "MenuEditPaste", 8, Text::Caption},
        {"EditMenu", "MenuEditClear", 1244, Text::Caption},
        {"EditMenu", "MenuEditSelectAll", 86, Text::Caption},
        {"EditMenu", "MenuEditNewPLC", 1192, Text::Caption},
        {"EditMenu", "MenuEditNewMC", 1194, Text::Caption},
        {"EditMenu", "MenuEditAddJob", 1239, Text::Caption},
        {"EditMenu", "MenuFileImportFromFile", 1906, Text::Caption},
        {"EditMenu", "MenuEditCopyNode", 7, Text::Caption},
        {"EditMenu", "MenuEditCutNode", 391, Text::Caption},
        {"EditMenu", "MenuEditPasteNode", 8, Text::Caption},
        {"EditMenu", "MenuEditRemove", 1198, Text::Caption},
        {"EditMenu", "MenuEditFind", 1200, Text::Caption},
        {"EditMenu", "MenuEditCopySet", 1946, Text::Caption},
        {"EditMenu", "MenuEditPasteSet", 1947, Text::Caption},
        {"EditMenu", "MenuEditCopyAxis", 1201, Text::Caption},
        {"EditMenu", "MenuEditPasteAxis", 1203, Text::Caption},
        {"EditMenu", "MenuEditResetAxis", 1205, Text::Caption},
        {"EditMenu", "MenuEditResetAllAxes", 1207, Text::Caption},
        {"EditMenu", "MenuEditCopyWindow", 1691, Text::Caption},
        {"EditMenu", "MenuEditPasteWindow", 1692, Text::Caption},
        {"ProjectEditMenu", "MenuEditNewPLC", 1192, Text::Caption},
        {"ProjectEditMenu", "MenuEditNewMC", 1194, Text::Caption},
        {"ProjectEditMenu", "MenuFileProperties", 1189, Text::Caption},
        {"ProjectEditMenu", "MenuFileImportFromFile", 1906, Text::Caption},
        {"ProjectEditMenu", "MenuFileExportToFile", 1907, Text::Caption},
        {"ProjectEditMenu", "MenuEditRemove", 1198, Text::Caption},
        {"ProjectEditMenu", "MenuEditCutNode", 391, Text::Caption},
        {"ProjectEditMenu", "MenuEditCopyNode", 7, Text::Caption},
        {"ProjectEditMenu", "MenuEditPasteNode", 8, Text::Caption},
        {"ViewMenu", "MenuViewProjectPanel", 1209, Text::Caption},
        {"ViewMenu", "MenuViewToolBar", 1210, Text::Caption},
        {"ViewMenu", "MenuViewStatusBar", 1211, Text::Caption},
        {"ViewMenu", "MenuViewNavigator", 1652, Text::Caption},
        {"ToolsMenu", "MenuToolsRenumber", 393, Text::Caption},
        {"ToolsMenu", "MenuToolsCompile", 1213, Text::Caption},
        {"ToolsMenu", "MenuToolsOptions", 394, Text::Caption},
        {"ToolsMenu", "MenuPXAxis", 1616, Text::Caption},
        {"ToolsMenu", "MenuPYAxis", 1617, Text::Caption},
        {"ToolsMenu", "MenuPZAxis", 1618, Text::Caption},
        {"ToolsMenu", "MenuPUAxis", 1619, Text::Caption},
        {"ToolsMenu", "MenuPMinSet", 1612, Text::Caption},
        {"ToolsMenu", "MenuPParamRestore", 1613, Text::Caption},
        {"ToolsMenu", "MenuPOpenAllSet", 1614, Text::Caption},
        {"ToolsMenu", "MenuPCloseParamSet", 1615, Text::Caption},
        {"ToolsMenu", "MenuPValid", 1628, Text::Caption},
        {"ToolsMenu", "MenuPInValid", 1629, Text::Caption},
        {"OnLineMenu", "MenuOnLineDownload", 91, Text::Caption},
        {"OnLineMenu", "MenuOnLineUpload", 371, Text::Caption},
        {"OnLineMenu", "MenuOnLineVerify", 372, Text::Caption},
        {"OnLineMenu", "MenuOnLineMonitorPositionData", 1217, Text::Caption},
        {"OnLineMenu", "MenuOnLineMonitorProgram", 1219, Text::Caption},
        {"OnLineMenu", "MenuOnLineMonitorIO", 1221, Text::Caption},
        {"OnLineMenu", "MenuOnLineMonitorFAL", 1223, Text::Caption},
        {"OnLineMenu", "MenuOnLineDododArida", 1430, Text::Caption},
        {"OnLineMenu", "MenuOnLineErrorLog", 1225, Text::Caption},
        {"OnLineMenu", "MenuOnLineEEPROM", 1227, Text::Caption},
        {"OnLineMenu", "MenuOnLineDeleteProgram", 1238, Text::Caption},
        {"OnLineMenu", "MenuOnLineAutoDownload", 1241, Text::Caption},
        {"AutoDownLoadMenu", "MenuOnLineAutoDownloadStart", 1242, Text::Caption},
        {"AutoDownLoadMenu", "MenuOnLineAutoDownloadStop", 1243, Text::Caption},
        {"WindowMenu", "MenuWindowCascade", 88, Text::CollectionCaption},
        {"WindowMenu", "MenuWindowTileHorizontal", 89, Text::CollectionCaption},
        {"WindowMenu", "MenuWindowTileVertical", 1228, Text::CollectionCaption},
        {"WindowMenu", "MenuWindowArrangeIcons", 90, Text::CollectionCaption},
        {"WindowMenu", "MenuWindowCloseAll", 1229, Text::CollectionCaption},
        {"WindowMenu", "MenuWindowProject", 1181, Text::CollectionCaption},
        {"HelpMenu", "MenuHelpContents", 1230, Text::Caption},
        {"HelpMenu", "MenuHelpSearch", 1232, Text::Caption},
        {"HelpMenu", "MenuHelpGCode", 395, Text::Caption},
        {"HelpMenu", "MenuHelpWeb", 1233, Text::Caption},
        {"HelpMenu", "MenuHelpAbout", 1234, Text::Caption},
        {"HelpMenu", "MenuHelpMCErrors", 420, Text::Caption},
        {"ToolBar", "MenuFileNew", 1237, Text::ToolTip},
        {"ToolBar", "MenuFileSaveProject", 1928, Text::ToolTip},
        {"ToolBar", "MenuEditCut", 601, Text::ToolTip},
        {"ToolBar", "MenuEditCopy", 602, Text::ToolTip},
        {"ToolBar", "MenuFileImportFromFile", 1938, Text::ToolTip},
        {"ToolBar", "MenuFileExportToFile", 1937, Text::ToolTip},
        {"ToolBar", "MenuEditPaste", 603, Text::ToolTip},
        {"ToolBar", "MenuEditNewPLC", 1193, Text::ToolTip},
        {"ToolBar", "MenuEditNewMC", 1195, Text::ToolTip},
        {"ToolBar", "MenuEditAddJob", 1240, Text::ToolTip},
        {"ToolBar", "MenuEditRemove", 1199, Text::ToolTip},
        {"ToolBar", "MenuEditCopyAxis", 1202, Text::ToolTip},
        {"ToolBar", "MenuEditPasteAxis", 1204, Text::ToolTip},
        {"ToolBar", "MenuEditCopyWindow", 1693, Text::ToolTip},
        {"ToolBar", "MenuEditPasteWindow", 1694, Text::ToolTip},
        {"ToolBar", "MenuToolsRenumber", 1212, Text::ToolTip},
        {"ToolBar", "MenuToolsCompile", 1214, Text::ToolTip},
        {"ToolBar", "MenuOnLineDownload", 1215, Text::ToolTip},
        {"ToolBar", "MenuOnLineUpload", 1216, Text::ToolTip},
        {"ToolBar", "MenuOnLineVerify", 74, Text::ToolTip},
        {"ToolBar", "MenuOnLineMonitorPositionData", 1218, Text::ToolTip},
        {"ToolBar", "MenuOnLineMonitorProgram", 1220, Text::ToolTip},
        {"ToolBar", "MenuOnLineMonitorIO", 1222, Text::ToolTip},
        {"ToolBar", "MenuOnLineMonitorFAL", 1224, Text::ToolTip},
        {"ToolBar", "MenuOnLineErrorLog", 1226, Text::ToolTip},
        {"ToolBar", "MenuOnLineDododArida", 1440, Text::ToolTip},
        {"ToolBar", "MenuHelpContents", 1231, Text::ToolTip},
        {"ToolBar", "MenuHelpGCode", 665, Text::ToolTip},
        {"ToolBar", "MenuEditUndo", 604, Text::ToolTip},
        {"ToolBar", "MenuFileOpen", 1235, Text::ToolTip},
        {"ToolBar", "MenuEditFind", 980, Text::ToolTip},
        {"bndParameterNavigator", "MenuPUnitParameters", 1654, Text::ToolTip},
        {"bndParameterNavigator", "MenuPMachineParameters", 1655, Text::ToolTip},
        {"bndParameterNavigator", "MenuPCoordinateParameters", 1656, Text::ToolTip},
        {"bndParameterNavigator", "MenuPFeedRateParameters", 1657, Text::ToolTip},
        {"bndParameterNavigator", "MenuPZoneParameters", 1658, Text::ToolTip},
        {"bndParameterNavigator", "MenuPServoParameters", 1659, Text::ToolTip},
        {"bndParameterNavigator", "cboParameterSets", 1660, Text::ToolTip},
        {"bndParameterNavigator", "MenuPXAxis", 1624, Text::ToolTip},
        {"bndParameterNavigator", "MenuPYAxis", 1625, Text::ToolTip},
        {"bndParameterNavigator", "MenuPZAxis", 1626, Text::ToolTip},
        {"bndParameterNavigator", "MenuPUAxis", 1627, Text::ToolTip},
        {"bndParameterNavigator", "MenuPMinSet", 1620, Text::ToolTip},
        {"bndParameterNavigator", "MenuPParamRestore", 1621, Text::ToolTip},
        {"bndParameterNavigator", "MenuPOpenAllSet", 1622, Text::ToolTip},
        {"bndParameterNavigator", "MenuPCloseParamSet", 1623, Text::ToolTip},
        {"bndParameterNavigator", "MenuPValid", 1628, Text::ToolTip},
        {"bndParameterNavigator", "MenuPInValid", 1629, Text::ToolTip},
        {"GCodeMenu", "MenuEditCopy", 7, Text::Caption},
        {"GCodeMenu", "MenuEditUndo", 390, Text::Caption},
        {"GCodeMenu", "MenuEditCut", 391, Text::Caption},
        {"GCodeMenu", "MenuEditPaste", 8, Text::Caption},
        {"GCodeMenu", "MenuEditClear", 1244, Text::Caption},
        {"GCodeMenu", "MenuEditSelectAll", 86, Text::Caption},
        {"GCodeMenu", "MenuEditFind", 1200, Text::Caption},
        {"GCodeMenu", "MenuToolsRenumber", 393, Text::Caption},
        {"GCodeMenu", "MenuToolsCompile", 1213, Text::Caption},
        {"GCodeMenu", "MenuHelpGCode", 395, Text::Caption},
        {"GCodeMenu", "MenuFileProperties", 1189, Text::Caption},
};

// Names in these tables are plain char strings read through QLatin1String, so they have to stay
// within Latin-1.
struct Band
{
    // The name that ToolText rows and kSubMenus use to refer to the band.
    const char *name;
    BandKind kind;
};

// A new band needs its row here before tools can be placed in it. ProjectEditMenu and GCodeMenu
// are popups that no tool in kSubMenus opens, so they have to be shown by name from elsewhere.
const Band kBands[] = {
        {"Menu", BandKind::MenuBar},
        {"FileMenu", BandKind::Popup},
        {"FileNewMenu", BandKind::Popup},
        {"EditMenu", BandKind::Popup},
        {"ProjectEditMenu", BandKind::Popup},
        {"ViewMenu", BandKind::Popup},
        {"ToolsMenu", BandKind::Popup},
        {"OnLineMenu", BandKind::Popup},
        {"AutoDownLoadMenu", BandKind::Popup},
        {"WindowMenu", BandKind::Popup},
        {"HelpMenu", BandKind::Popup},
        {"ToolBar", BandKind::ToolBar},
        {"bndParameterNavigator", BandKind::ToolBar},
        {"GCodeMenu", BandKind::Popup},
};

// The tools that open a menu of their own.
const struct
{
    // Needs a row in kTexts, since a link whose tool does not exist is passed over. Menus nest
    // through these links: MenuFile opens FileMenu, which holds MenuFileNew, which opens
    // FileNewMenu.
    const char *tool;
    // Handed to the tool as a bare name without a lookup here, so spell it as in kBands: the band
    // is AutoDownLoadMenu, although its tool is MenuOnLineAutoDownload.
    const char *band;
} kSubMenus[] = {
        {"MenuFile", "FileMenu"},
        {"MenuEdit", "EditMenu"},
        {"MenuView", "ViewMenu"},
        {"MenuTools", "ToolsMenu"},
        {"MenuOnLine", "OnLineMenu"},
        {"MenuWindow", "WindowMenu"},
        {"MenuHelp", "HelpMenu"},
        {"MenuFileNew", "FileNewMenu"},
        {"MenuOnLineAutoDownload", "AutoDownLoadMenu"},
};

// The picture of each button of the tool bar and the parameter navigator: the same in every
// language, and beside the tool's caption wherever a menu lists the tool too.
const struct
{
    // The picture belongs to the tool and not to a place in a band, so one row serves each band
    // the tool stands in.
    const char *tool;
    // The file name without folder and extension: "new" becomes ":/velumo/icons/new.svg". QIcon
    // reports no error for a path without a file, so a misspelt name shows only as a missing
    // picture.
    const char *icon;
} kIcons[] = {
        {"MenuFileNew", "new"},
        {"MenuFileOpen", "open"},
        {"MenuFileSaveProject", "save"},
        {"MenuEditCut", "cut"},
        {"MenuEditCopy", "copy"},
        {"MenuEditPaste", "paste"},
        {"MenuEditUndo", "undo"},
        {"MenuEditFind", "find"},
        {"MenuFileImportFromFile", "import"},
        {"MenuFileExportToFile", "export"},
        {"MenuEditNewPLC", "new-plc"},
        {"MenuEditNewMC", "new-unit"},
        {"MenuEditAddJob", "add-job"},
        {"MenuEditRemove", "remove"},
        {"MenuEditCopyAxis", "copy-axis"},
        {"MenuEditPasteAxis", "paste-axis"},
        {"MenuEditCopyWindow", "copy-window"},
        {"MenuEditPasteWindow", "paste-window"},
        {"MenuToolsRenumber", "renumber"},
        {"MenuToolsCompile", "compile"},
        {"MenuOnLineDownload", "download"},
        {"MenuOnLineUpload", "upload"},
        {"MenuOnLineVerify", "verify"},
        {"MenuOnLineMonitorPositionData", "monitor-position"},
        {"MenuOnLineMonitorProgram", "monitor-tasks"},
        {"MenuOnLineMonitorIO", "monitor-io"},
        {"MenuOnLineMonitorFAL", "monitor-alarms"},
        {"MenuOnLineErrorLog", "error-log"},
        {"MenuOnLineDododArida", "servo-graph"},
        {"MenuHelpContents", "help-contents"},
        {"MenuHelpGCode", "help-gcode"},
        {"MenuPUnitParameters", "unit-parameters"},
        {"MenuPMachineParameters", "machine-parameters"},
        {"MenuPCoordinateParameters", "coordinate-parameters"},
        {"MenuPFeedRateParameters", "feedrate-parameters"},
        {"MenuPZoneParameters", "zone-parameters"},
        {"MenuPServoParameters", "servo-parameters"},
        {"MenuPXAxis", "axis-x"},
        {"MenuPYAxis", "axis-y"},
        {"MenuPZAxis", "axis-z"},
        {"MenuPUAxis", "axis-u"},
        {"MenuPMinSet", "windows-minimise"},
        {"MenuPParamRestore", "windows-restore"},
        {"MenuPOpenAllSet", "windows-open"},
        {"MenuPCloseParamSet", "windows-close"},
        {"MenuPValid", "parameters-valid"},
        {"MenuPInValid", "parameters-invalid"},
};

} // namespace

// Meant for a model that does not hold these bands yet, because they are added without looking for
// existing ones. The order of the steps matters: bands before the tools placed in them, tools
// before their submenus and pictures, and the texts last, because LoadRes finds most of its tools
// through their band.
void build(velumo::MenuBarModel &model)
{
    // The next loop looks the bands up by name and skips the placing when one is not found, so all
    // of them have to exist first.
    for (const Band &band : kBands)
        model.addBand(QLatin1String(band.name), {}, band.kind);
    // The number is raised before use, so the first tool, MenuFile, gets 101 and MenuFileNew, the
    // eighth, gets 108. A row that repeats a tool uses up no number. A new tool in the middle of
    // the table shifts the ids of those created after it, which matters to code that works with
    // tool.id(), such as ProcessOtherTool.
    int id = 100;
    for (const ToolText &t : kTexts) {
        // A tool is created by the first row that names it, and later rows place that same object
        // again. MenuFileImportFromFile is made for FileMenu with id 112; its rows for EditMenu,
        // ProjectEditMenu and ToolBar find it and reuse it, so a change made to the tool reaches
        // all four places.
        velumo::MenuTool *tool = model.tool(QLatin1String(t.tool));
        if (!tool)
            tool = model.addTool(++id, QLatin1String(t.tool));
        // Position -1 appends, which turns the order of the rows into the order in the menu:
        // FileMenu starts with MenuFileNew, then MenuFileOpen.
        if (velumo::MenuBand *band = model.band(QLatin1String(t.band)))
            band->insertTool(-1, tool);
    }
    // This waits until the whole text table has been walked, since an opening tool such as
    // MenuOnLineAutoDownload is created well after MenuFile.
    for (const auto &link : kSubMenus) {
        if (velumo::MenuTool *tool = model.tool(QLatin1String(link.tool)))
            tool->setSubBand(QLatin1String(link.band));
    }
    // The parameter navigator's list of the open parameter sets.
    velumo::MenuTool *sets = model.addTool(++id, QStringLiteral("cboParameterSets"));
    sets->setStyle(velumo::ToolStyle::Combo);
    // The pointer is used below without a test, so bndParameterNavigator has to stay in kBands.
    velumo::MenuBand *navigator = model.band(QStringLiteral("bndParameterNavigator"));
    navigator->insertTool(0, sets);
    // The navigator has a line of its own below the tool bar, so both show whole in the first
    // start's window; a layout the user saved puts them where the user left them.
    navigator->setPlacement({velumo::DockArea::Top, 1, 0, {}});
    // A picture whose tool does not exist is skipped, and a tool without a row here simply keeps
    // no picture from this table.
    for (const auto &picture : kIcons) {
        if (velumo::MenuTool *tool = model.tool(QLatin1String(picture.tool)))
            tool->setIcon(QIcon(
                    QStringLiteral(":/velumo/icons/%1.svg").arg(QLatin1String(picture.icon))));
    }
    // Up to here the tools have been given neither captions nor tool tips. LoadRes also
    // recalculates the layout at its end, so build needs no call of its own for that.
    LoadRes(model);
}

// Overwrites texts in place and leaves bands, tools, ids and pictures alone, so it can be repeated
// when the string table supplies another language. A tool whose id has no text in the new language
// then keeps the text of the earlier one.
void LoadRes(velumo::MenuBarModel &model)
{
    // Each text is looked up on its own: a tool or band that is missing costs only its text.
    for (const ToolText &t : kTexts) {
        // The collection lookup ignores the row's band, so MenuFileExit gets its caption even if
        // it no longer stands in FileMenu. The other two kinds need the tool to be in the named
        // band and otherwise give null.
        velumo::MenuTool *tool = t.kind == Text::CollectionCaption
                                         ? model.tool(QLatin1String(t.tool))
                                         : model.tool(QLatin1String(t.band), QLatin1String(t.tool));
        // A language without a text for the id leaves the tool showing what it shows.
        const std::optional<QString> text = velumo::FindResString(t.textId);
        // Only an absent text is skipped. One that is found but empty is still set and blanks the
        // caption or tool tip.
        if (!tool || !text)
            continue;
        // The two texts of a tool are independent: MenuEditCut takes its caption from 391 and its
        // tool tip from 601. A tool with only tool tip rows, such as MenuPUnitParameters, gets no
        // caption here.
        if (t.kind == Text::ToolTip)
            tool->setToolTipText(*text);
        else
            tool->setCaption(*text);
    }
    // Texts of another length change the space the tools need, so the layout is worked out once,
    // after the last text is set, rather than for each row.
    model.RecalcLayout();
}

} // namespace MainMenus
