#include "mainwindow/MenuCommandTopics.h"

#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/MonitorMenuCommands.h"
#include "mainwindow/ScriptMenuCommands.h"
#include "mainwindow/TransferMenuCommands.h"
#include "mainwindow/frmMDI.h"

void addTopicMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    // One line per topic, each topic's function in its own file.
    addMonitorMenuCommands(main, table);
    addScriptMenuCommands(main, table);
    addTransferMenuCommands(main, table);
}
