#pragma once

class MenuCommandTable;
class frmMDI;

// File > Export: the object behind the selected tree node written to stand-alone files.
void addExportMenuCommands(frmMDI &main, MenuCommandTable &table);

// Exports what the selected node stands for, chosen by its image: the whole project, a PLC, an
// MC unit, a parameter set, or a program or position table of a unit or of a script's job.
// Any other node exports nothing. The exporters ask for folders and names and report their
// own failures.
void ExportSelected(frmMDI &main);
