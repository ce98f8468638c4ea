#pragma once

#include "platform/KeyboardState.h"

// Reads and sets the keyboard toggles through the program's keyboard state table: the editors
// ask it for the insert/overwrite mode, and the status bar's overwrite indicator flips it.
// Every get reads the whole table anew; every set writes back the whole table as last read,
// with its one change, so callers read before they set.
class clsKeyboard
{
public:
    bool CapState();
    void setCapState(bool on);
    bool InsState();
    void setInsState(bool on);
    // Whether a key (virtual-key code 0 to 255) is down; other codes read as up and set nothing.
    bool KeyPressed(int virtualKey);
    void setKeyPressed(int virtualKey, bool down);

private:
    bool toggle(int virtualKey);
    void setToggle(int virtualKey, bool on);

    velumo::KeyStateTable m_table{};
};
