#pragma once

class MenuCommandTable;
class frmMDI;

// The On-line commands of the transfer: Download, Upload, Verify, Flash Memory Write and
// Delete MC Programs.
void addTransferMenuCommands(frmMDI &main, MenuCommandTable &table);
