#pragma once

#include <QString>
#include <array>
#include <functional>

namespace velumo {
class MenuBarModel;
class MenuTool;
} // namespace velumo

// The thirteen Ctrl+letter shortcuts of the main window and its editors. A key fires its
// tool through the same dispatcher as a click, and only while that tool is enabled, so a
// shortcut runs exactly its menu command in the contexts where the menu offers it.
class ControlKeys
{
public:
    using Dispatch = std::function<void(velumo::MenuTool *)>;

    ControlKeys(velumo::MenuBarModel &model, Dispatch dispatch);

    // Fills the table; until then no key fires.
    void InitControlKeys();
    // The tool bound to a key code (65 'A' to 90 'Z'), empty for none.
    QString toolFor(int keyCode) const;
    // The key's tool exists and is enabled, so the key would fire it.
    bool firesOn(int keyCode) const;
    // 1 when the key's tool was enabled and has been dispatched, else 0.
    int ProcessControlKey(int keyCode);

private:
    velumo::MenuBarModel &m_model;
    Dispatch m_dispatch;
    std::array<QString, 26> m_table;
};
