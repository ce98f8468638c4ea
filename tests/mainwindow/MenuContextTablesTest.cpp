// Walks every menu context and compares each tool's state with the state tables, written here
// tool by tool as the tables give them. The model holds one tool per name, so where two tables
// of one switch write the same tool, the later table's value is the one expected; visibility
// belongs to the copy of the band the table names, so it is expected band by band.
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MenuState.h"
#include "platform/menubar/MenuBarModel.h"
#include "tests/mainwindow/FakeMenuStateHost.h"
#include "tests/mainwindow/MainMenuLayout.h"

#include <QHash>
#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

// A cell: space-separated marks. E/D enabled, V/H visible, G/Goff group start; conditions:
// "Enopoll" enabled unless the script polls, "Epoll" enabled while it polls, "Estart" enabled
// when the project has an LQ5 unit and the script does not poll, "N" shown and enabled while a
// parameter set is open (else hidden and disabled). "-" touches nothing.
struct Row
{
    const char *band;
    const char *tool;
    // Indexed by menu context, 0 to 7, so the position of a cell is what ties it to a context. A
    // context outside that range gets no mark from these rows.
    const char *cells[8];
};

struct BaseRow
{
    const char *band;
    const char *tool;
    const char *cell;
};

// Applied before the other tables, so a mark here is a default that a context's own cell may
// overturn. MenuFileNew, for instance, is enabled here and then disabled by kFile in contexts 5
// and 7. Where the context's cell is a dash, the value given here stands.
const BaseRow kBase[] = {
        {"Menu", "MenuEdit", "E"},
        {"FileMenu", "MenuFileNew", "E"},
        {"FileMenu", "MenuFileOpen", "E"},
        {"FileMenu", "MenuFileSaveProject", "V"},
        {"FileMenu", "MenuFileSaveProjectAs", "V"},
        {"FileMenu", "MenuFilePrint", "E"},
        {"FileMenu", "MenuFileProperties", "E"},
        {"FileMenu", "MenuFileCloseFile", "V E"},
        {"FileMenu", "MenuFileCloseProject", "V E"},
        {"FileNewMenu", "MenuFileNewScript", "E"},
        {"EditMenu", "MenuEditUndo", "V E"},
        {"EditMenu", "MenuEditCut", "V E"},
        {"EditMenu", "MenuEditCopy", "V E Goff"},
        {"EditMenu", "MenuEditPaste", "V E"},
        {"EditMenu", "MenuEditClear", "V E"},
        {"EditMenu", "MenuEditSelectAll", "V E"},
        {"EditMenu", "MenuEditNewPLC", "V E"},
        {"EditMenu", "MenuEditNewMC", "V E"},
        {"EditMenu", "MenuEditAddJob", "H D"},
        {"EditMenu", "MenuEditCopyNode", "H D"},
        {"EditMenu", "MenuEditCutNode", "H D"},
        {"EditMenu", "MenuEditPasteNode", "H D"},
        {"EditMenu", "MenuEditRemove", "V E"},
        {"EditMenu", "MenuEditFind", "V E"},
        {"EditMenu", "MenuEditCopySet", "V"},
        {"EditMenu", "MenuEditPasteSet", "V"},
        {"EditMenu", "MenuEditCopyAxis", "V E"},
        {"EditMenu", "MenuEditPasteAxis", "V E"},
        {"EditMenu", "MenuEditResetAxis", "V E"},
        {"EditMenu", "MenuEditResetAllAxes", "V E"},
        {"EditMenu", "MenuEditCopyWindow", "V E"},
        {"EditMenu", "MenuEditPasteWindow", "V E"},
        {"ViewMenu", "MenuViewNavigator", "V E"},
        {"ToolsMenu", "MenuToolsOptions", "E"},
        {"ToolsMenu", "MenuPXAxis", "V"},
        {"ToolsMenu", "MenuPYAxis", "V"},
        {"ToolsMenu", "MenuPZAxis", "V"},
        {"ToolsMenu", "MenuPUAxis", "V"},
        {"ToolsMenu", "MenuPValid", "H"},
        {"ToolsMenu", "MenuPInValid", "H"},
        {"ToolsMenu", "MenuPMinSet", "V"},
        {"ToolsMenu", "MenuPParamRestore", "V"},
        {"ToolsMenu", "MenuPOpenAllSet", "V"},
        {"ToolsMenu", "MenuPCloseParamSet", "V"},
        {"ToolBar", "MenuToolsRenumber", "V E"},
        {"ToolBar", "MenuToolsCompile", "V E"},
        {"ToolBar", "MenuEditCopy", "Goff"},
        {"ToolBar", "MenuOnLineDododArida", "V"},
        {"OnLineMenu", "MenuOnLineAutoDownload", "V"},
        {"AutoDownLoadMenu", "MenuOnLineAutoDownloadStart", "Enopoll"},
        {"AutoDownLoadMenu", "MenuOnLineAutoDownloadStop", "Epoll"},
};

const Row kFile[] = {
        {"FileMenu", "MenuFileNew", {"-", "-", "-", "-", "-", "D", "-", "D"}},
        {"FileMenu", "MenuFileOpen", {"-", "-", "-", "-", "D", "D", "-", "D"}},
        {"FileMenu", "MenuFileCloseFile", {"D", "-", "-", "-", "D", "D", "D", "D"}},
        {"FileMenu", "MenuFileSaveFile", {"-", "-", "-", "-", "-", "D", "-", "-"}},
        {"FileMenu", "MenuFileSaveFileAs", {"-", "-", "-", "-", "-", "D", "-", "-"}},
        {"FileMenu", "MenuFileSaveProject", {"E", "D", "D", "D", "D", "D", "D", "D"}},
        {"FileMenu", "MenuFileSaveProjectAs", {"E", "D", "D", "D", "D", "D", "D", "D"}},
        {"FileMenu", "MenuFileCloseProject", {"-", "D", "D", "D", "D", "D", "D", "D"}},
        {"FileMenu", "MenuFileImportFromFile", {"-", "-", "-", "-", "D V", "-", "-", "-"}},
        {"FileMenu", "MenuFileExportToFile", {"-", "-", "-", "-", "D", "-", "-", "-"}},
        {"FileMenu", "MenuFilePrint", {"-", "-", "-", "-", "-", "D", "D", "D"}},
        {"FileMenu", "MenuFileProperties", {"-", "-", "-", "-", "-", "D", "D", "D"}},
        {"FileNewMenu", "MenuFileNewProgram", {"D", "-", "-", "-", "D", "-", "-", "-"}},
        {"FileNewMenu", "MenuFileNewParameters", {"D", "-", "-", "-", "D", "-", "-", "-"}},
        {"FileNewMenu", "MenuFileNewPositions", {"D", "-", "-", "-", "D", "-", "-", "-"}},
        {"FileNewMenu", "MenuFileNewScript", {"D", "D", "D", "D", "D", "-", "-", "-"}},
        {"EditMenu", "MenuEditCutNode", {"V", "-", "-", "-", "V", "-", "-", "-"}},
        {"EditMenu", "MenuEditCopyNode", {"V", "-", "-", "-", "V", "-", "-", "-"}},
        {"EditMenu", "MenuEditPasteNode", {"V", "-", "-", "-", "V", "-", "-", "-"}},
};

// These marks build on what the base rows left. MenuEditAddJob starts hidden and disabled; context
// 4 enables and shows it, while the dash in context 5 keeps it off. For
// MenuOnLineAutoDownloadStart in context 4 with no LQ5 unit and no polling, the base row first
// enables it and Estart then disables it, so the order of the two tables decides the result.
const Row kEdit[] = {
        {"EditMenu", "MenuEditUndo", {"D", "-", "-", "-", "-", "-", "D", "-"}},
        {"EditMenu", "MenuEditCut", {"D H", "-", "D H", "D H", "H", "-", "D", "-"}},
        {"EditMenu", "MenuEditCopy", {"D H", "Goff", "-", "G", "H", "-", "D", "-"}},
        {"EditMenu", "MenuEditPaste", {"D H", "-", "H", "-", "H", "-", "D", "-"}},
        {"EditMenu", "MenuEditClear", {"D H", "-", "D H", "-", "D H", "-", "D", "-"}},
        {"EditMenu", "MenuEditSelectAll", {"D H", "-", "D H", "-", "D H", "-", "D", "-"}},
        {"EditMenu", "MenuEditNewPLC", {"D", "D H", "D H", "D H", "-", "D", "D", "D"}},
        {"EditMenu", "MenuEditNewMC", {"D", "D H", "D H", "D H", "-", "D", "D", "D"}},
        {"EditMenu", "MenuEditAddJob", {"D", "D H", "D H", "D H", "E V", "-", "D", "-"}},
        {"EditMenu", "MenuEditRemove", {"E", "D H", "D H", "D H", "E V", "-", "D", "-"}},
        {"EditMenu", "MenuEditFind", {"D", "-", "D H", "D H", "D", "-", "D", "-"}},
        {"EditMenu", "MenuEditCopySet", {"D", "D H", "-", "D H", "-", "-", "D", "-"}},
        {"EditMenu", "MenuEditPasteSet", {"D", "D H", "-", "D H", "-", "-", "D", "-"}},
        {"EditMenu", "MenuEditCopyAxis", {"D", "D H", "-", "D H", "D", "-", "D", "-"}},
        {"EditMenu", "MenuEditPasteAxis", {"D", "D H", "-", "D H", "D", "-", "D", "-"}},
        {"EditMenu", "MenuEditResetAxis", {"D H", "D H", "-", "D H", "D H", "-", "D", "-"}},
        {"EditMenu", "MenuEditResetAllAxes", {"D H", "D H", "-", "D H", "D H", "-", "D", "-"}},
        {"EditMenu", "MenuEditCopyWindow", {"D H", "D H", "-", "D H", "D H", "D H", "D H", "D H"}},
        {"EditMenu", "MenuEditPasteWindow", {"D H", "D H", "-", "D H", "D H", "D H", "D H", "D H"}},
        {"Menu", "MenuEdit", {"-", "-", "-", "-", "-", "D", "-", "D"}},
        {"ToolBar", "MenuEditCopy", {"-", "-", "H", "-", "-", "-", "-", "-"}},
        {"AutoDownLoadMenu",
         "MenuOnLineAutoDownloadStart",
         {"-", "-", "-", "-", "V Estart", "-", "-", "-"}},
        {"AutoDownLoadMenu",
         "MenuOnLineAutoDownloadStop",
         {"-", "-", "-", "-", "Epoll", "-", "-", "-"}},
};

// Hides the tool in seven contexts; in context 2 the dash lets the base row decide. That leaves
// MenuPXAxis shown there, but MenuPValid and MenuPInValid hidden, as their base cell is H.
#define PARAM_ITEM(tool)                                                                           \
    {                                                                                              \
        "ToolsMenu", tool,                                                                         \
        {                                                                                          \
            "H", "H", "-", "H", "H", "H", "H", "H"                                                 \
        }                                                                                          \
    }
// V or H on a ToolBar row reaches the tool bar's copy only, whereas E, D and G reach the tool
// itself and so its menu copy as well. In context 4 MenuToolsRenumber is hidden on the bar yet
// stays enabled from its base row; in context 0 MenuEditNewPLC is shown on the bar but disabled,
// since kEdit has already put D on it.
const Row kTools[] = {
        {"ToolBar", "MenuEditNewPLC", {"V", "H", "H", "H", "H", "-", "H", "-"}},
        {"ToolBar", "MenuEditNewMC", {"V", "H", "H", "H", "H", "-", "H", "-"}},
        {"ToolBar", "MenuEditRemove", {"V E", "H", "H", "H", "-", "-", "H", "-"}},
        {"ToolBar", "MenuEditCut", {"H", "-", "H", "H", "H", "H", "H", "H"}},
        {"ToolBar", "MenuEditCopy", {"H", "-", "-", "G", "H", "H", "H", "H"}},
        {"ToolBar", "MenuEditPaste", {"H", "-", "-", "-", "H", "H", "H", "H"}},
        {"ToolBar", "MenuEditUndo", {"H", "-", "-", "-", "H", "H", "H", "H"}},
        {"ToolBar", "MenuEditFind", {"H", "-", "H", "H", "H", "H", "H", "H"}},
        {"ToolBar", "MenuToolsRenumber", {"H D", "-", "H D", "H D", "H", "H", "H D", "H"}},
        {"ToolBar", "MenuToolsCompile", {"H D", "-", "H D", "H D", "H", "H", "H D", "H"}},
        {"ToolBar", "MenuEditCopyAxis", {"H", "H", "-", "H", "H", "H", "H", "H"}},
        {"ToolBar", "MenuEditPasteAxis", {"H", "H", "-", "H", "H", "H", "H", "H"}},
        {"ToolBar", "MenuEditSetProject", {"-", "-", "-", "-", "-", "G", "-", "G"}},
        {"EditMenu", "MenuEditCopySet", {"H", "H", "-", "H", "H", "H", "H", "H"}},
        {"EditMenu", "MenuEditPasteSet", {"H", "H", "-", "H", "H", "H", "H", "H"}},
        PARAM_ITEM("MenuPXAxis"),
        PARAM_ITEM("MenuPYAxis"),
        PARAM_ITEM("MenuPZAxis"),
        PARAM_ITEM("MenuPUAxis"),
        PARAM_ITEM("MenuPValid"),
        PARAM_ITEM("MenuPInValid"),
        PARAM_ITEM("MenuPMinSet"),
        PARAM_ITEM("MenuPParamRestore"),
        PARAM_ITEM("MenuPOpenAllSet"),
        PARAM_ITEM("MenuPCloseParamSet"),
};
#undef PARAM_ITEM

// Last of the context tables, so its cells win. The Navigator's N replaces the base row's V E:
// with no parameter set open it ends hidden and disabled in contexts 0 to 7, but in context 9,
// which has no column, it stays shown and enabled.
const Row kView[] = {
        {"ViewMenu", "MenuViewNavigator", {"N", "N", "N", "N", "N", "N", "N", "N"}},
        {"EditMenu", "MenuEditRemove", {"E", "-", "-", "-", "-", "-", "-", "-"}},
        {"EditMenu", "MenuEditClear", {"H", "-", "-", "-", "-", "-", "-", "-"}},
        {"EditMenu", "MenuEditSelectAll", {"H", "-", "-", "-", "-", "-", "-", "-"}},
        {"EditMenu", "MenuEditResetAxis", {"H", "-", "-", "-", "-", "-", "-", "-"}},
        {"EditMenu", "MenuEditResetAllAxes", {"H", "-", "-", "-", "-", "-", "-", "-"}},
};

// Contexts 0 and 6 take the On-line menu's unit items off (no node applied here).
const char *const kUnitItems[] = {"MenuOnLineDownload",       "MenuOnLineUpload",
                                  "MenuOnLineVerify",         "MenuOnLineMonitorPositionData",
                                  "MenuOnLineMonitorProgram", "MenuOnLineMonitorIO",
                                  "MenuOnLineMonitorFAL",     "MenuOnLineErrorLog",
                                  "MenuOnLineDododArida",     "MenuOnLineEEPROM",
                                  "MenuOnLineDeleteProgram"};

// Flags that a tool has once, however many bands list it. The defaulted comparison covers all
// three, so a switch that disturbs a group start or a check mark fails just as a wrong enabled
// state does.
struct ToolState
{
    bool enabled;
    bool group;
    bool checked;
    bool operator==(const ToolState &) const = default;
};

// What the conditional marks look at besides the context. The test fills it by position, so the
// order of the fields matters: {false, true, 1} means not polling, an LQ5 unit present, one
// parameter set open.
struct Conditions
{
    bool polling;
    bool lq5;
    int sets;
};

// The tools' shared state by tool name, and each band's copy's visibility by "band/tool".
struct Expected
{
    QHash<QString, ToolState> tools;
    QHash<QString, bool> shown;
};

// Gives MenuEditCopy two separate entries, editmenu/menueditcopy and toolbar/menueditcopy.
// Expected and actual states must both build their keys here: a hash lookup is exact, and a key in
// another case would read as a hidden copy.
QString copyKey(const QString &band, const QString &tool)
{
    return band.toCaseFolded() + u'/' + tool.toCaseFolded();
}

// Plays one cell onto the expected state, mark by mark from left to right. The return type has to
// be void because ASSERT_NE and FAIL return from the function they stand in. Such a failure ends
// this cell only; the caller goes on with the next row.
void applyCell(Expected &state, const MenuBarModel &model, const char *band, const char *tool,
               const QString &cell, const Conditions &c)
{
    if (cell == u"-")
        return;
    // A row only counts when the layout lists the tool on that band.
    ASSERT_NE(model.tool(QLatin1String(band), QLatin1String(tool)), nullptr) << band << tool;
    ToolState &s = state.tools[QString::fromLatin1(tool).toCaseFolded()];
    bool &shown = state.shown[copyKey(QLatin1String(band), QLatin1String(tool))];
    // H does not imply D, nor V imply E: a hidden tool may stay enabled, so a cell that means both
    // has to say both. N is the one mark that writes the two together.
    for (const QString &mark : cell.split(u' ')) {
        if (mark == u"E")
            s.enabled = true;
        else if (mark == u"D")
            s.enabled = false;
        else if (mark == u"V")
            shown = true;
        else if (mark == u"H")
            shown = false;
        else if (mark == u"G")
            s.group = true;
        else if (mark == u"Goff")
            s.group = false;
        else if (mark == u"Enopoll")
            s.enabled = !c.polling;
        else if (mark == u"Epoll")
            s.enabled = c.polling;
        else if (mark == u"Estart")
            s.enabled = c.lq5 && !c.polling;
        else if (mark == u"N")
            shown = s.enabled = c.sets != 0;
        else
            FAIL() << "unknown mark " << mark.toStdString();
    }
}

// The array's length is deduced, so a row can be added to a table without touching this code. The
// column is used directly as an index, so the caller must keep it between 0 and 7.
template<std::size_t N>
void applyTable(Expected &state, const MenuBarModel &model, const Row (&table)[N], int column,
                const Conditions &c)
{
    for (const Row &row : table)
        applyCell(state, model, row.band, row.tool, QLatin1String(row.cells[column]), c);
}

// Builds the expectation on the state before the switch, so whatever no row mentions is expected
// unchanged. The tables must be applied in this order. For MenuEditCopy in context 3 the base rows
// clear the group start, then kEdit and kTools set it; with the base rows last it would come out
// cleared.
Expected expectedAfterSwitch(const MenuBarModel &model, const Expected &prior, int context,
                             const Conditions &c, bool panelVisible)
{
    Expected state = prior;
    for (const BaseRow &row : kBase)
        applyCell(state, model, row.band, row.tool, QLatin1String(row.cell), c);
    if (context >= 0 && context <= 7) {
        applyTable(state, model, kFile, context, c);
        applyTable(state, model, kEdit, context, c);
        applyTable(state, model, kTools, context, c);
        applyTable(state, model, kView, context, c);
    }
    if (context == 0 || context == 6) {
        for (const char *tool : kUnitItems)
            applyCell(state, model, "OnLineMenu", tool, QStringLiteral("D"), c);
    }
    // Other contexts leave the check as it was. The key is written in lower case because tools is
    // keyed by folded names; with capitals it would add a second entry instead of changing the
    // first.
    if (context == 0)
        state.tools[QStringLiteral("menuviewprojectpanel")].checked = panelVisible;
    // Decided for every context, 9 included: enabled in 4, disabled in any other.
    applyCell(state, model, "OnLineMenu", "MenuOnLineAutoDownload",
              context == 4 ? QStringLiteral("E") : QStringLiteral("D"), c);
    return state;
}

class MenuContextTables : public ::testing::Test
{
protected:
    MenuBarModel model;
    FakeMenuStateHost host;
    // Declared after the model and the host it is given, since members are constructed in order of
    // declaration and destroyed in reverse.
    MenuState menus{model, host};

    // The Trnx values are global and outlive the fixture, so they are set back before the test as
    // well as after it; polling left on by one test would change the outcome of the next.
    void SetUp() override
    {
        Trnx::values() = Trnx::ProgramValues();
        Trnx::projectFlags() = Trnx::ProjectFlags();
        buildMainMenuLayout(model);
    }
    void TearDown() override
    {
        Trnx::values() = Trnx::ProgramValues();
        Trnx::projectFlags() = Trnx::ProjectFlags();
    }

    // Every tool and every band's copy of it to one state, so an untouched one shows as
    // keeping it.
    Expected setAll(bool on)
    {
        for (MenuTool *tool : model.tools()) {
            tool->setEnabled(on);
            tool->setVisible(on);
            tool->setBeginGroup(on);
            tool->setChecked(on);
        }
        return actual();
    }

    // Takes a snapshot in the form of the expectation: one entry per tool for the shared flags,
    // and one per band and tool for visibility. A tool on two bands thus yields one ToolState and
    // two shown entries.
    Expected actual() const
    {
        Expected state;
        for (MenuTool *tool : model.tools()) {
            state.tools.insert(tool->name().toCaseFolded(),
                               {tool->enabled(), tool->beginGroup(), tool->checked()});
        }
        for (int i = 0; i < model.bandCount(); ++i) {
            const MenuBand *band = model.bandAt(i);
            for (const MenuTool *tool : band->tools())
                state.shown.insert(copyKey(band->name(), tool->name()), band->showsTool(tool));
        }
        return state;
    }
};

// Runs 4 sets of conditions over 9 contexts and 2 starting states, 72 switches in all. Both
// starting states are needed: from all off, a tool the switch disabled looks the same as one it
// never touched, and from all on the same goes for an enabled one.
TEST_F(MenuContextTables, EveryContextLeavesTheToolsAsTheTablesSay)
{
    const Conditions conditions[]
            = {{false, true, 1}, {true, true, 0}, {false, false, 0}, {true, false, 2}};
    for (const Conditions &c : conditions) {
        for (int context : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
            for (bool prior : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "context " << context << " polling " << c.polling << " lq5 "
                             << c.lq5 << " sets " << c.sets << " prior " << prior);
                Trnx::values().fScriptPolling = c.polling;
                // The LQ5 unit comes second, so a search that looks at the first model only would
                // miss it.
                host.unitModels = c.lq5 ? QStringList{"RN700-MV481", "LQ5W-MV281"}
                                        : QStringList{"RN700-MV481", "T310K-MV281"};
                host.parameterSets = c.sets;
                host.panelVisible = prior;
                Trnx::values().nMenuContext = qint16(context == 8 ? 0 : 8); // any other one
                const Expected before = setAll(prior);
                menus.SetMenus(context);

                const Expected want = expectedAfterSwitch(model, before, context, c, prior);
                const Expected got = actual();
                // The wanted state grew from a snapshot of the whole model, so tools that no table
                // names are compared too and must have kept their flags.
                for (auto it = want.tools.cbegin(); it != want.tools.cend(); ++it) {
                    const ToolState &g = got.tools.value(it.key());
                    EXPECT_EQ(g, it.value()) << it.key().toStdString() << " enabled " << g.enabled
                                             << " group " << g.group << " checked " << g.checked;
                }
                for (auto it = want.shown.cbegin(); it != want.shown.cend(); ++it) {
                    EXPECT_EQ(got.shown.value(it.key()), it.value())
                            << it.key().toStdString() << " shown";
                }
                // Also holds for 9: a context without a column of its own is recorded like the
                // others.
                EXPECT_EQ(menus.nMenuContext(), context);
            }
        }
    }
}

} // namespace
} // namespace velumo::testing
