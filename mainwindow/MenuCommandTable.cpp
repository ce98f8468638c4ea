/*
 * Keeps menu commands in a hash under lower-case names; adding, asking and running must fold the
 * name alike to meet.
 */
#include "mainwindow/MenuCommandTable.h"

#include "platform/menubar/MenuTool.h"

void MenuCommandTable::add(const QString &toolName, Handler handler)
{
    m_handlers.insert(toolName.toLower(), std::move(handler));
}

bool MenuCommandTable::has(const QString &toolName) const
{
    return m_handlers.contains(toolName.toLower());
}

bool MenuCommandTable::run(velumo::MenuTool &tool) const
{
    const auto it = m_handlers.constFind(tool.name().toLower());
    // An empty function counts as no command here, since calling it would throw, though has still
    // reports its name.
    if (it == m_handlers.constEnd() || !*it)
        return false;
    // A copy: the command may register or replace commands while it runs.
    const Handler handler = *it;
    handler(tool);
    return true;
}

QStringList MenuCommandTable::names() const
{
    return m_handlers.keys();
}
