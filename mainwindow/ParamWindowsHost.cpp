/*
 * Connects the parameter windows to the main window. One object registers itself both as their
 * host and as the parameters master, and passes their requests on to the main window's MDI area,
 * menus and project tree. Deleting a set goes to the clsParamsMaster coordinator instead, when
 * there is one. The project and shutdown flags kept here follow the main window from construction
 * through a started or abandoned exit.
 */
#include "mainwindow/ParamWindowsHost.h"

#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/frmMDI.h"
#include "paramwindows/ParamToolNames.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"

#include <QMdiArea>
#include <QMdiSubWindow>

ParamWindowsHost::ParamWindowsHost(frmMDI &main)
    : m_main(main)
{
    clsParamsMaster::install();
    // The main window holds a project from its load to its exit.
    fProjectOpen = true;
    velumo::setParamWindowHost(this);
    velumo::setParamsMaster(this);
}

ParamWindowsHost::~ParamWindowsHost()
{
    // Each registration is cleared only if it still points here, so a host registered later keeps
    // its place.
    if (&velumo::paramWindowHost() == this)
        velumo::setParamWindowHost(nullptr);
    if (velumo::obParamsMaster() == this)
        velumo::setParamsMaster(nullptr);
}

void ParamWindowsHost::showChild(QWidget *window)
{
    QMdiSubWindow *sub = m_main.mdiArea()->addSubWindow(window);
    // Showing the frame does not reveal a widget that was explicitly hidden, so the window inside
    // is shown as well.
    sub->show();
    window->show();
}

// Two subwindows give 3, and hidden ones count too.
int ParamWindowsHost::loadedWindowCount() const
{
    // The main window counts as one, as it does for the windows' own bookkeeping.
    return 1 + int(m_main.mdiArea()->subWindowList().size());
}

int ParamWindowsHost::menuContext() const
{
    return m_main.menuState().currentContext();
}

void ParamWindowsHost::setMenus(int context)
{
    m_menuContext = context;
    m_main.SetMenus(context);
}

QString ParamWindowsHost::treeNodeText(const QString &key) const
{
    return m_main.projectTree().text(key).value_or(QString());
}

void ParamWindowsHost::setTreeNodeText(const QString &key, const QString &text)
{
    m_main.projectTree().setText(key, text);
}

void ParamWindowsHost::focusProjectTree()
{
    if (QWidget *tree = m_main.TreeView1())
        tree->setFocus();
}

void ParamWindowsHost::lblOVRtext(bool b)
{
    velumo::ParamWindowHost::lblOVRtext(b);
    m_main.lblOVRtext(b);
}

int ParamWindowsHost::processControlKey(int keyCode)
{
    // The Ctrl bit: the key came with Ctrl held.
    return m_main.menuHandlers().ProcessControlKey(keyCode, 2);
}

QPixmap ParamWindowsHost::axisPicture(int axis) const
{
    // The size of a window's axis box.
    constexpr int kPictureTwips = 300;
    velumo::MenuBarModel *bar = m_main.menuBar();
    // The range test comes before the array is indexed: axis 4 yields no tool and so gets the base
    // class's picture.
    velumo::MenuTool *tool = bar && axis >= 0 && axis < 4
                                     ? bar->tool(QLatin1String(ParamToolNames::kAxisTools[axis]))
                                     : nullptr;
    if (!tool || tool->icon().isNull())
        return velumo::ParamWindowHost::axisPicture(axis);
    // At 1440 twips to the inch, 300 twips are 20 pixels on a 96 dpi screen.
    const int side = velumo::Twips::toPixels(kPictureTwips);
    return tool->icon().pixmap(side, side);
}

void ParamWindowsHost::DeleteSet()
{
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->DeleteSet();
}

void ParamWindowsHost::exitStarted()
{
    fShuttingDown = true;
    fExitStarted = true;
    fProjectOpen = false;
}

void ParamWindowsHost::exitAbandoned()
{
    // The flags go back first, so the coordinator's AbandonExit runs with the project marked open
    // again.
    fShuttingDown = false;
    fProjectOpen = true;
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->AbandonExit();
}
