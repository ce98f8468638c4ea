#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace velumo {
class MenuTool;
} // namespace velumo

// Menu commands by tool name. Each topic of the program (transfer, monitors, editors, the
// parameter windows, the script) registers the commands it carries out in a file of its own, so
// the menus need not know every window; the main window's dispatch runs a registered command
// before the per-menu handlers. Names compare without regard to case, as tool names do.
class MenuCommandTable
{
public:
    using Handler = std::function<void(velumo::MenuTool &tool)>;

    // A later registration of the same name replaces the earlier one.
    void add(const QString &toolName, Handler handler);
    bool has(const QString &toolName) const;
    // Runs the tool's command: false when no command is registered for it.
    bool run(velumo::MenuTool &tool) const;
    QStringList names() const;

private:
    QHash<QString, Handler> m_handlers; // keyed by the lower-case name
};
