#pragma once

class frmMDI;
class MenuCommandTable;

// The On-line commands that open the monitor windows and the servo trace, and Help > MC error
// codes.
void addMonitorMenuCommands(frmMDI &main, MenuCommandTable &table);
