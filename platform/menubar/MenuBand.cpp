/*
 * Keeps one band's ordered tool list and its properties, and reports changes through the model's
 * signals. The tools are plain pointers to objects the model owns, so the model has each band
 * forget a tool before deleting it. A tool in m_ownVisibility shows here as the opposite of its
 * own flag: the list holds exceptions, not states. Only listed tools may stand in it, so each
 * removal clears both lists.
 */
#include "platform/menubar/MenuBand.h"

#include "platform/menubar/MenuBarModel.h"

#include <algorithm>

namespace velumo {

MenuBand::MenuBand(MenuBarModel *model, const QString &name, const QString &caption, BandKind kind)
    : m_model(model)
    , m_name(name)
    , m_caption(caption)
    , m_kind(kind)
{}

void MenuBand::changed()
{
    emit m_model->bandChanged(this);
}

void MenuBand::toolsChanged()
{
    emit m_model->bandToolsChanged(this);
}

void MenuBand::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    changed();
}

void MenuBand::setKind(BandKind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    changed();
}

void MenuBand::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed();
}

void MenuBand::setPlacement(const BandPlacement &placement)
{
    if (m_placement == placement)
        return;
    m_placement = placement;
    changed();
}

MenuTool *MenuBand::toolAt(int position) const
{
    if (position < 0 || position >= count())
        return nullptr;
    return m_tools[size_t(position)];
}

int MenuBand::indexOf(const QString &name) const
{
    const QString wanted = name.toCaseFolded();
    for (int i = 0; i < count(); ++i) {
        if (m_tools[size_t(i)]->name().toCaseFolded() == wanted)
            return i;
    }
    return -1;
}

MenuTool *MenuBand::tool(const QString &name) const
{
    // indexOf() gives -1 for an unknown name, which toolAt() turns into null.
    return toolAt(indexOf(name));
}

bool MenuBand::contains(const MenuTool *tool) const
{
    return std::find(m_tools.begin(), m_tools.end(), tool) != m_tools.end();
}

bool MenuBand::hasOwnVisibility(const MenuTool *tool) const
{
    return std::find(m_ownVisibility.begin(), m_ownVisibility.end(), tool) != m_ownVisibility.end();
}

bool MenuBand::showsTool(const MenuTool *tool) const
{
    if (!contains(tool))
        return false;
    // A listed exception flips the tool's flag: a visible tool gives true != true, hidden here,
    // and a hidden one gives false != true, shown here.
    return tool->visible() != hasOwnVisibility(tool);
}

bool MenuBand::setToolVisible(MenuTool *tool, bool visible)
{
    if (!tool || !contains(tool))
        return false;
    // Past this check the wanted state is the opposite of the shown one, so flipping the tool's
    // place in m_ownVisibility is enough.
    if (showsTool(tool) == visible)
        return true;
    // Only a copy that differs from its tool is remembered; one set back to the tool's state
    // follows the tool again.
    if (hasOwnVisibility(tool))
        followTool(tool);
    else
        m_ownVisibility.push_back(tool);
    tool->changed();
    return true;
}

bool MenuBand::setToolVisible(const QString &toolName, bool visible)
{
    return setToolVisible(tool(toolName), visible);
}

// Sends no signal itself; the callers in this class report the change afterwards.
bool MenuBand::followTool(const MenuTool *tool)
{
    const auto found = std::find(m_ownVisibility.begin(), m_ownVisibility.end(), tool);
    if (found == m_ownVisibility.end())
        return false;
    m_ownVisibility.erase(found);
    return true;
}

bool MenuBand::insertTool(int position, MenuTool *tool)
{
    if (!tool || !m_model->owns(tool))
        return false;
    const auto found = std::find(m_tools.begin(), m_tools.end(), tool);
    // Positions count in the list without the moving tool. With A, B, C, moving A to 2 leaves B, C
    // and gives B, C, A, while 3 is refused. The check comes before the erase, so a refused call
    // changes nothing, and a moved tool keeps its own visibility in this band.
    const int countWithout = count() - (found != m_tools.end() ? 1 : 0);
    if (position < -1 || position > countWithout)
        return false;
    if (found != m_tools.end())
        m_tools.erase(found);
    if (position == -1)
        m_tools.push_back(tool);
    else
        m_tools.insert(m_tools.begin() + position, tool);
    toolsChanged();
    return true;
}

bool MenuBand::insertTool(int position, const QString &toolName)
{
    return insertTool(position, m_model->tool(toolName));
}

MenuTool *MenuBand::addTool(int id, const QString &name)
{
    MenuTool *made = m_model->addTool(id, name);
    if (made)
        insertTool(-1, made);
    return made;
}

bool MenuBand::removeToolAt(int position)
{
    if (position < 0 || position >= count())
        return false;
    // Has to come before the erase, after which this position holds the next tool or none. An
    // exception left behind would flip the tool if it were inserted again.
    followTool(m_tools[size_t(position)]);
    m_tools.erase(m_tools.begin() + position);
    toolsChanged();
    return true;
}

bool MenuBand::removeTool(const QString &name)
{
    return removeToolAt(indexOf(name));
}

void MenuBand::removeAllTools()
{
    if (m_tools.empty())
        return;
    m_tools.clear();
    m_ownVisibility.clear();
    toolsChanged();
}

void MenuBand::forget(const MenuTool *tool)
{
    const auto found = std::find(m_tools.begin(), m_tools.end(), tool);
    if (found == m_tools.end())
        return;
    // Both lists let go of the pointer before the signal, so handlers already see the band without
    // the tool.
    followTool(tool);
    m_tools.erase(found);
    toolsChanged();
}

} // namespace velumo
