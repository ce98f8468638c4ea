#pragma once

class MenuCommandTable;
class frmMDI;

// The download script's automatic download: On-line > Auto Download Start and Stop, and the
// polling that the main window's poll timer runs, shown in its status bar, tools and tree.
void addScriptMenuCommands(frmMDI &main, MenuCommandTable &table);

// Stops the polling of the running program: true when it had a script polling to stop.
bool stopScriptPolling();
