/*
 * Holds the state of one menu tool and reports its changes to the views. The tool is no QObject
 * itself, so changed() emits toolChanged on the model with the tool as argument, after the new
 * value is in place. Nearly all setters go through assign(), which keeps an equal value silent.
 * setVisible() and reset() also ask the model to let the bands' copies follow the tool again.
 */
#include "platform/menubar/MenuTool.h"

#include "platform/menubar/MenuBarModel.h"

namespace velumo {

MenuTool::MenuTool(MenuBarModel *model, int id, const QString &name)
    : m_model(model)
    , m_name(name)
    , m_id(id)
{}

void MenuTool::reset(int id)
{
    m_id = id;
    m_tag = 0;
    m_caption.clear();
    m_toolTipText.clear();
    m_icon = QIcon();
    m_shortcut = QKeySequence();
    m_enabled = true;
    m_checked = false;
    m_visible = true;
    // The result can be ignored, as changed() below is sent in any case.
    m_model->letCopiesFollow(this);
    m_beginGroup = false;
    m_subBand.clear();
    m_style = ToolStyle::Button;
    m_comboItems.clear();
    m_listIndex = -1;
    // Sent after the last field, so a view that reads the tool on this signal finds the whole
    // fresh state.
    changed();
}

void MenuTool::changed()
{
    emit m_model->toolChanged(this);
}

// Each setter tells the views only about a real change, so a state table that writes the
// same value again costs nothing.
template<typename T>
static bool assign(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

void MenuTool::setId(int id)
{
    if (assign(m_id, id))
        changed();
}

void MenuTool::setTag(int tag)
{
    if (assign(m_tag, tag))
        changed();
}

void MenuTool::setCaption(const QString &caption)
{
    if (assign(m_caption, caption))
        changed();
}

void MenuTool::setToolTipText(const QString &text)
{
    if (assign(m_toolTipText, text))
        changed();
}

void MenuTool::setIcon(const QIcon &icon)
{
    // QIcon has no equality operator, so assign() cannot compare it and each call notifies.
    m_icon = icon;
    changed();
}

void MenuTool::setShortcut(const QKeySequence &shortcut)
{
    if (assign(m_shortcut, shortcut))
        changed();
}

void MenuTool::setEnabled(bool enabled)
{
    if (assign(m_enabled, enabled))
        changed();
}

void MenuTool::setAvailable(bool available)
{
    if (assign(m_available, available))
        changed();
}

void MenuTool::setChecked(bool checked)
{
    if (assign(m_checked, checked))
        changed();
}

void MenuTool::setVisible(bool visible)
{
    // Called in its own statement, because behind the || it would be skipped whenever m_visible
    // changes. Copies that follow again need a signal even if the tool's own value stays equal.
    const bool copiesFollowAgain = m_model->letCopiesFollow(this);
    if (assign(m_visible, visible) || copiesFollowAgain)
        changed();
}

void MenuTool::setBeginGroup(bool beginGroup)
{
    if (assign(m_beginGroup, beginGroup))
        changed();
}

void MenuTool::setSubBand(const QString &bandName)
{
    if (assign(m_subBand, bandName))
        changed();
}

void MenuTool::setStyle(ToolStyle style)
{
    if (assign(m_style, style))
        changed();
}

void MenuTool::setComboItems(const QStringList &items)
{
    const bool listChanged = assign(m_comboItems, items);
    // Judged against the new list: selected position 2 becomes -1 with two items but stays with
    // three, whatever text now stands there.
    const bool indexChanged = m_listIndex >= int(m_comboItems.size()) && assign(m_listIndex, -1);
    if (listChanged || indexChanged)
        changed();
}

void MenuTool::addComboItem(const QString &item)
{
    m_comboItems.append(item);
    changed();
}

void MenuTool::clearComboItems()
{
    setComboItems({});
}

void MenuTool::setListIndex(int index)
{
    if (index < 0 || index >= int(m_comboItems.size()))
        index = -1;
    if (assign(m_listIndex, index))
        changed();
}

QString MenuTool::comboText() const
{
    return m_listIndex < 0 ? QString() : m_comboItems.at(m_listIndex);
}

} // namespace velumo
