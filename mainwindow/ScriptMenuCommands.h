#pragma once

class MenuCommandTable;
class frmMDI;

// The download script: Edit > Add Job, On-line > Auto Download Start and Stop, and the polling
// that the main window's poll timer runs, shown in its status bar, tools and tree.
void addScriptMenuCommands(frmMDI &main, MenuCommandTable &table);
