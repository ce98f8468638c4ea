#pragma once

class MenuCommandTable;
class frmMDI;

// Lets every topic of the program register its menu commands (one call per topic).
void addTopicMenuCommands(frmMDI &main, MenuCommandTable &table);
