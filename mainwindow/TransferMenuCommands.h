#pragma once

class MenuCommandTable;
class frmMDI;

// The On-line commands that write the unit's flash memory and delete its programs.
void addTransferMenuCommands(frmMDI &main, MenuCommandTable &table);
