#include "mainwindow/ParamMenuCommands.h"

#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/MenuCommandTable.h"
#include "model/UnitDocuments.h"
#include "paramwindows/ParamToolNames.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/menubar/MenuBarModel.h"

void addParamMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    (void)main;
    using namespace ParamToolNames;
    // Undo, Copy and Paste are shared with the editors: the Edit menu's own handler sends them
    // to the active window's document.
    QStringList names{kMinimiseSet, kRestoreSet,   kOpenAllSet,  kCloseSet, kValid,
                      kInvalid,     kCopyWindow,   kPasteWindow, kCopyAxis, kPasteAxis,
                      kResetAxis,   kResetAllAxes, kCopySet,     kPasteSet};
    for (const char *tool : kWindowTools)
        names << QLatin1String(tool);
    for (const char *tool : kAxisTools)
        names << QLatin1String(tool);
    for (const QString &name : names) {
        table.add(name, [](velumo::MenuTool &tool) {
            if (clsParamsMaster *master = clsParamsMaster::instance())
                master->RunTool(tool.name());
        });
    }
}

bool openParameterSetWindows(const std::shared_ptr<velumo::IParameterSet> &set)
{
    return set && set->Edit();
}

// The navigator's combo lists the open sets as it drops down and shows the one picked.
void MainMenuCommands::makecbolist(velumo::MenuTool &combo)
{
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->makecbolist(&combo);
}

void MainMenuCommands::SetDisplaySet(int setNumber)
{
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->SetDisplaySet(setNumber);
}
