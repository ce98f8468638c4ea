#pragma once

class frmMDI;
class MenuCommandTable;
class MenuState;

namespace velumo {
class MenuTool;
} // namespace velumo

// The On-line menu's commands. Each unit command (transfer, verify, the monitors, the error
// log, the servo trace, the flash write, the program delete) is the window of the part of the
// program that registered it; around that window the unit commands are off and the
// communications layer shows its failures. Start Script closes every document window first.
// At the end the focus goes back to the window that had it, or to the project tree.
namespace OnlineMenuCommands {

void ProcessOnlineMenu(frmMDI &main, MenuState &state, const MenuCommandTable &registered,
                       velumo::MenuTool &tool);
// Stops the download script: false when the project has no script.
bool StopScriptPoll(frmMDI &main, const MenuCommandTable &registered);
// The number of child windows open in the main window.
int HowManyChildren(const frmMDI &main);

} // namespace OnlineMenuCommands
