#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QStringList>

namespace velumo {

class MenuBarModel;

enum class ToolStyle {
    Button, // a menu entry or tool-bar button
    Combo,  // a drop-down list in a tool bar
};

// One command of the menu bar. There is one tool per name: every band that lists the tool shows
// the same object, so a state set on it (enabled, checked, caption ...) shows wherever it stands.
// Only visibility can also be set per band, on the band's copy (MenuBand::setToolVisible).
class MenuTool
{
public:
    MenuTool(const MenuTool &) = delete;
    MenuTool &operator=(const MenuTool &) = delete;

    QString name() const { return m_name; }

    // The number given when the tool was created.
    int id() const { return m_id; }
    void setId(int id);
    // The number the click handler reads (the window-list entries carry a window's tag here).
    int tag() const { return m_tag; }
    void setTag(int tag);

    // The text shown in menus; "&" marks the access key.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString toolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString &text);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    QKeySequence shortcut() const { return m_shortcut; }
    void setShortcut(const QKeySequence &shortcut);

    // Enabled as set, and only while the tool's command is available.
    bool enabled() const { return m_enabled && m_available; }
    void setEnabled(bool enabled);
    // A command the program cannot run yet stays disabled whatever its menu state sets; the
    // state set meanwhile shows once it becomes available. Kept when the tool is made afresh.
    bool available() const { return m_available; }
    void setAvailable(bool available);
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    // Visible as set on the tool itself; a band may show or hide its own copy otherwise
    // (MenuBand::showsTool). Setting it makes every band's copy follow.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // A separator stands above (or before) the tool in every band that lists it.
    bool beginGroup() const { return m_beginGroup; }
    void setBeginGroup(bool beginGroup);

    // The name of the band the tool opens as its sub-menu; empty for a plain command.
    QString subBand() const { return m_subBand; }
    void setSubBand(const QString &bandName);

    ToolStyle style() const { return m_style; }
    void setStyle(ToolStyle style);
    // The list of a combo tool and its selected position (-1: nothing selected).
    QStringList comboItems() const { return m_comboItems; }
    void setComboItems(const QStringList &items);
    void addComboItem(const QString &item);
    void clearComboItems();
    int listIndex() const { return m_listIndex; }
    // A position outside the list selects nothing.
    void setListIndex(int index);
    QString comboText() const;

private:
    friend class MenuBarModel;
    friend class MenuBand;
    MenuTool(MenuBarModel *model, int id, const QString &name);
    // Back to the state of a tool just created, as a fresh add of the same name expects.
    void reset(int id);
    void changed();

    MenuBarModel *m_model;
    QString m_name;
    int m_id = 0;
    int m_tag = 0;
    QString m_caption;
    QString m_toolTipText;
    QIcon m_icon;
    QKeySequence m_shortcut;
    bool m_enabled = true;
    bool m_available = true;
    bool m_checked = false;
    bool m_visible = true;
    bool m_beginGroup = false;
    QString m_subBand;
    ToolStyle m_style = ToolStyle::Button;
    QStringList m_comboItems;
    int m_listIndex = -1;
};

} // namespace velumo
