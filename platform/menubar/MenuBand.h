#pragma once

#include <QRect>
#include <QString>
#include <vector>

namespace velumo {

class MenuBarModel;
class MenuTool;

// The kinds keep the numbers the layout code passes (2 is a pop-up band).
enum class BandKind {
    ToolBar = 0, // a row of buttons (the tool bar, the parameter navigator)
    MenuBar = 1, // the window's menu bar
    Popup = 2,   // a menu: opened from a tool of another band, or as a context menu
};

enum class DockArea { Top, Bottom, Left, Right, Floating };

// Where a bar band stands: the window edge, the line within that edge (0 the first line laid
// out there) and the place within the line; a floating band keeps its screen rectangle.
struct BandPlacement
{
    DockArea area = DockArea::Top;
    int row = 0;
    int index = 0;
    QRect floating;

    bool operator==(const BandPlacement &) const = default;
};

// A menu, tool bar or pop-up: an ordered list of tools of the model. A tool stands at most once
// in a band; positions count from 0. A band's copy of a tool can be shown or hidden on its own
// (a tool-bar button hidden while the menu entry stays); all else of the tool is shared.
class MenuBand
{
public:
    MenuBand(const MenuBand &) = delete;
    MenuBand &operator=(const MenuBand &) = delete;

    QString name() const { return m_name; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    BandKind kind() const { return m_kind; }
    void setKind(BandKind kind);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    BandPlacement placement() const { return m_placement; }
    void setPlacement(const BandPlacement &placement);

    const std::vector<MenuTool *> &tools() const { return m_tools; }
    int count() const { return int(m_tools.size()); }
    MenuTool *toolAt(int position) const;
    // The tool of that name (any case) when this band lists it, else null.
    MenuTool *tool(const QString &name) const;
    int indexOf(const QString &name) const;
    bool contains(const MenuTool *tool) const;

    // Whether this band shows the tool: its own copy's visibility when one was set through the
    // band since the tool's own was last set, else the tool's.
    bool showsTool(const MenuTool *tool) const;
    // Shows or hides this band's copy only; false when the band does not list the tool.
    // Setting the tool's own visibility (MenuTool::setVisible) makes every copy follow it again.
    bool setToolVisible(MenuTool *tool, bool visible);
    bool setToolVisible(const QString &toolName, bool visible);
    // True while this band's copy of the tool shows otherwise than the tool itself.
    bool hasOwnVisibility(const MenuTool *tool) const;

    // Puts a tool of the model at a position (-1 appends). A tool the band already lists moves
    // there, so repeated inserts never make duplicates. False for a position past the end or a
    // tool of another model.
    bool insertTool(int position, MenuTool *tool);
    bool insertTool(int position, const QString &toolName);
    // Creates a tool afresh (see MenuBarModel::addTool) and appends it here.
    MenuTool *addTool(int id, const QString &name);
    bool removeTool(const QString &name);
    bool removeToolAt(int position);
    void removeAllTools();

private:
    friend class MenuBarModel;
    MenuBand(MenuBarModel *model, const QString &name, const QString &caption, BandKind kind);
    void toolsChanged();
    void changed();
    void forget(const MenuTool *tool);
    // The copy follows the tool again; true when it had a visibility of its own.
    bool followTool(const MenuTool *tool);

    MenuBarModel *m_model;
    QString m_name;
    QString m_caption;
    BandKind m_kind;
    bool m_visible = true;
    BandPlacement m_placement;
    std::vector<MenuTool *> m_tools;
    // The copies that show otherwise than their tool (hidden here while shown elsewhere, or the
    // reverse).
    std::vector<const MenuTool *> m_ownVisibility;
};

} // namespace velumo
