/*
 * Fills the command table topic by topic; as the table keeps the later of two handlers for one
 * name, the order of the calls decides which topic wins.
 */
#include "mainwindow/MenuCommandTopics.h"

#include "mainwindow/ExportMenuCommands.h"
#include "mainwindow/ItemMenuCommands.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/MonitorMenuCommands.h"
#include "mainwindow/ParamMenuCommands.h"
#include "mainwindow/ProgramEditorWiring.h"
#include "mainwindow/ScriptMenuCommands.h"
#include "mainwindow/TransferMenuCommands.h"
#include "mainwindow/frmMDI.h"

void addTopicMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    // One line per topic, each topic's function in its own file.
    addProgramMenuCommands(main, table);
    addParamMenuCommands(main, table);
    addItemMenuCommands(main, table);
    // These handlers capture main by reference, so the window must outlive their use.
    addMonitorMenuCommands(main, table);
    addScriptMenuCommands(main, table);
    addTransferMenuCommands(main, table);
    addExportMenuCommands(main, table);
}
