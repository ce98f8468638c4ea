#pragma once

#include "platform/menubar/MenuBand.h"
#include "platform/menubar/MenuLayoutFile.h"
#include "platform/menubar/MenuTool.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <memory>
#include <vector>

namespace velumo {

// The main window's menus and tool bars without a widget: bands in order, and the collection of
// all tools by name (names compare without regard to case). Views (platform/ui's binding, or
// a test) follow its change signals and report the user's actions through the raise* calls,
// which turn into the events the main window handles.
//
// A lookup that finds nothing answers null or false and changes nothing, so a missing band or
// tool costs only the one step that asked for it.
class MenuBarModel : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarModel(QObject *parent = nullptr);
    ~MenuBarModel() override;

    // --- bands ---
    // Adds a band at the end. Adding a name that exists makes that band afresh in its place
    // (caption and kind set, no tools, visible), so a menu rebuilt from scratch never doubles.
    MenuBand *addBand(const QString &name, const QString &caption, BandKind kind);
    bool removeBand(int position);
    bool removeBand(const QString &name);
    int bandCount() const { return int(m_bands.size()); }
    MenuBand *bandAt(int position) const;
    MenuBand *band(const QString &name) const;
    int indexOfBand(const QString &name) const;

    // --- tools ---
    // Creates a tool in the collection of all tools. A name that exists gives that same tool
    // back to the state of a new one (the id given, no caption, enabled, visible, unchecked,
    // no group line, tag 0, no sub-band, a button), wherever it stands.
    MenuTool *addTool(int id, const QString &name);
    MenuTool *tool(const QString &name) const;
    // The tool when the band of that name lists it, else null.
    MenuTool *tool(const QString &bandName, const QString &toolName) const;
    std::vector<MenuTool *> tools() const;
    // Takes the tool out of every band and out of the collection.
    bool removeTool(const QString &name);

    // --- settings and requests ---
    bool displayToolTips() const { return m_displayToolTips; }
    void setDisplayToolTips(bool display);
    // Shows a band as a context menu at screen position (x, y); -1, -1 places it at the mouse.
    // The request returns at once: the chosen tool arrives later as a tool click.
    bool PopupMenu(const QString &bandName, int x = -1, int y = -1);
    // Asks the views to lay the bars out again after a group of changes.
    void RecalcLayout();
    // Fires the tool of that shortcut when it is enabled and visible; true when one fired.
    bool processShortcut(const QKeySequence &keys);

    // --- layout file: bar visibility and placement only, never a tool's state ---
    MenuLayoutResult saveLayout(const QString &path);
    // A file that cannot be read or is damaged changes nothing. Bands it names that the model
    // does not have are passed over; bands it does not name keep their placement.
    MenuLayoutResult loadLayout(const QString &path);
    QByteArray layoutText();
    MenuLayoutResult applyLayoutText(const QByteArray &text);

    // --- what views report; each raises the matching event ---
    void raiseToolClick(MenuTool *tool);
    void raiseBandOpened(MenuBand *band);
    // A bar band closed by the user is hidden before the event, so handlers read its new state.
    void raiseBandClosed(MenuBand *band);
    // A floating bar the user moved or resized, at its new screen rectangle (pixels): the band
    // takes that placement before the event, so handlers read it and may set another.
    void raiseBandMove(MenuBand *band, const QRect &screenRect);
    void raiseBandResize(MenuBand *band, const QRect &screenRect);
    void raiseComboDropDown(MenuTool *tool);
    // The user chose position index of a combo's list (-1 for none).
    void raiseComboSelChange(MenuTool *tool, int index);

signals:
    // Events for the main window.
    void toolClick(velumo::MenuTool *tool);
    void bandOpened(velumo::MenuBand *band);
    void bandClosed(velumo::MenuBand *band);
    void bandMove(velumo::MenuBand *band);
    void bandResize(velumo::MenuBand *band);
    void comboDropDown(velumo::MenuTool *tool);
    void comboSelChange(velumo::MenuTool *tool);

    // Requests to the views.
    void popupRequested(velumo::MenuBand *band, QPoint screenPosition);
    void layoutRecalcRequested();
    // Sent before a layout save so views can write their bars' current placement to the bands.
    void layoutAboutToBeSaved();

    // Changes, for the views.
    void bandAdded(velumo::MenuBand *band);
    void bandAboutToBeRemoved(velumo::MenuBand *band);
    void bandChanged(velumo::MenuBand *band);
    void bandToolsChanged(velumo::MenuBand *band);
    void toolAdded(velumo::MenuTool *tool);
    void toolAboutToBeRemoved(velumo::MenuTool *tool);
    void toolChanged(velumo::MenuTool *tool);
    void displayToolTipsChanged(bool display);

private:
    friend class MenuTool;
    friend class MenuBand;
    static QString key(const QString &name) { return name.toCaseFolded(); }
    bool owns(const MenuTool *tool) const;
    bool owns(const MenuBand *band) const;
    // Every band's copy of the tool follows the tool's own visibility again; true when one had
    // its own.
    bool letCopiesFollow(const MenuTool *tool);
    bool placeFloating(MenuBand *band, const QRect &screenRect);

    std::vector<std::unique_ptr<MenuBand>> m_bands;
    std::vector<std::unique_ptr<MenuTool>> m_tools;
    QHash<QString, MenuTool *> m_toolsByName;
    bool m_displayToolTips = true;
};

} // namespace velumo
