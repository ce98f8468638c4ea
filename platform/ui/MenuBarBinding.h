#pragma once

#include "platform/menubar/MenuBand.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

namespace velumo {

class MenuBarModel;
class MenuTool;

// Shows a MenuBarModel in a main window and reports the user's actions back to it. Each tool is
// one QAction however many bands list it, so its state shows alike in the menus, the tool bars,
// the pop-ups and its shortcut; only a band whose copy of the tool is shown or hidden on its own
// holds an action of its own for it, kept like the tool's in all else. The menu-bar band becomes
// the window's QMenuBar, each pop-up band a QMenu (opened: band opened; closed: band closed), each
// tool-bar band a QToolBar, and a combo tool a QComboBox in its bar. A tool bar floats as a small
// window of its own where its band's placement says so, and the user can drag it out or back; a
// floating bar moved or resized raises the band's move or resize event with its new rectangle.
class MenuBarBinding : public QObject
{
    Q_OBJECT

public:
    MenuBarBinding(MenuBarModel *model, QMainWindow *window, QObject *parent = nullptr);
    ~MenuBarBinding() override;

    QAction *action(const QString &toolName) const;
    QMenu *menu(const QString &bandName) const;
    QToolBar *toolBar(const QString &bandName) const;
    QMenuBar *menuBar() const;
    // The combo box of a combo tool in the tool bar of that name.
    QComboBox *comboBox(const QString &bandName, const QString &toolName) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct BandView
    {
        MenuBand *band = nullptr;
        int kind = -1;
        QPointer<QMenu> menu;
        QPointer<QToolBar> toolBar;
        bool isMenuBar = false;
        std::vector<QAction *> separators;
        QHash<MenuTool *, QAction *> separatorOf;
        // The band's own actions for the tools whose visibility is its own here.
        QHash<MenuTool *, QAction *> ownCopies;
        // The placement the tool bar was last put at (or read back from).
        BandPlacement applied;
        bool placed = false;
    };

    void forgetModel();
    void addBand(MenuBand *band);
    void dropBand(MenuBand *band);
    void syncBand(MenuBand *band);
    void rebuildBand(MenuBand *band);
    QWidget *container(const BandView &view) const;
    QAction *actionFor(MenuTool *tool);
    QAction *makeAction(MenuTool *tool);
    // The action a band shows the tool with: its own copy, or the tool's shared one.
    QAction *actionIn(const BandView &view, MenuTool *tool) const;
    void applyTool(QAction *shown, MenuTool *tool, bool visible, bool ownCopy);
    // Puts the band's own copy of the tool in place of the shared action, or back; answers the
    // copy now in place (null when the shared action is back).
    QAction *swapCopy(BandView &view, MenuTool *tool);
    // Ties a tool-bar button to its tool, for the tool-tip switch.
    void tagButton(const BandView &view, QAction *shown);
    void syncTool(MenuTool *tool);
    void syncCombo(MenuTool *tool, QComboBox *combo) const;
    void dropTool(MenuTool *tool);
    void placeToolBars();
    void capturePlacements();
    // A floating bar the user moved or resized: its band takes the new rectangle and the event.
    void reportFloating(QToolBar *bar, bool resized);
    void popup(MenuBand *band, QPoint position);

    MenuBarModel *m_model;
    QMainWindow *m_window;
    QHash<MenuTool *, QAction *> m_actions;
    QHash<MenuBand *, BandView> m_views;
    // The bars are being put where their bands say: their moves are no user's.
    bool m_placing = false;
};

} // namespace velumo
