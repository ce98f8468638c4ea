#pragma once

class MenuCommandTable;
class frmMDI;

// The commands that add an item to a unit: Edit > New MC and File > New Positions. A new
// position table opens in its editor, so New Positions is offered only once the editor is
// there.
void addItemMenuCommands(frmMDI &main, MenuCommandTable &table);
