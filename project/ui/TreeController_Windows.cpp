// Opening the window behind a node, and the node's context menu.
#include "project/ui/TreeController.h"

#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBand.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/CurrentProgram.h"
#include "project/ProjectWindows.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

namespace velumo {

using namespace TreeNodeKeys;

// A unit's document makes its PLC and unit current; a job's document only finds its job.
bool TreeController::makeDocumentOwnersCurrent(const QString &key, std::shared_ptr<clsJobs> &job)
{
    const QString parent = m_tree.parentOf(key);
    if (ofJob(key))
        return project()->fExtractObjectType(job, parent);
    // A unit's document sits two levels below its PLC, so the PLC is made current first; if that
    // fails the unit is not tried. job stays null here, which is how OpenNodeWindow tells the two
    // cases apart.
    return makeCurrent<clsPLC>(m_tree.parentOf(parent), key) && makeCurrent<MCClass>(parent, key);
}

void TreeController::OpenNodeWindow()
{
    // Lets waiting events finish before the ready state and the selection are read.
    shell().processEvents();
    if (!m_host.treeReady())
        return;
    const QString key = m_tree.SelectedKey();
    const TreeNode *node = m_tree.node(key);
    TreeClass *open = project();
    // 0 stands for no node: images start at 1, so the test below turns it away.
    const int image = node ? node->image : 0;
    if (!open || (image != ImgParams && image != ImgProgram && image != ImgPositions)) {
        m_host.setChildJustLoaded(false);
        return;
    }
    if (!m_host.enoughMemoryForNewWindow()
        && msgBox(LoadResString(1699), MsgButtons::YesNo, MsgIcon::Exclamation) != MsgAnswer::Yes) {
        m_host.setChildJustLoaded(false);
        return;
    }
    std::shared_ptr<clsJobs> job;
    if (!makeDocumentOwnersCurrent(key, job))
        return;
    const QString caption
            = m_tree.node(m_tree.parentOf(key))->text + QStringLiteral(": ") + node->text;

    // Each kind follows the same three steps: raise a window already shown, report a kind without
    // an opener, or open a new one.
    if (image == ImgParams) {
        const std::shared_ptr<IParameterSet> set = obCurrentMC()->obMCParameter();
        if (set && set->IsMyFormShown()) {
            set->ShowMyForm();
        } else if (set && !m_openers.parameters) {
            notAvailable();
        } else if (set) {
            BusyCursor busy;
            // Set before the opener runs, so code called from it already finds the set marked as
            // shown.
            set->setIsMyFormShown(true);
            // A set whose model choice was cancelled opened nothing: it must not count as
            // shown, or closing it later would close the coordinator's current set instead.
            if (!m_openers.parameters(set))
                set->setIsMyFormShown(false);
        }
    } else if (image == ImgProgram) {
        // Makes the node's program current so that obCurrentProgram below returns it.
        if (!makeCurrent<IGCodeProgram>(key, key))
            return;
        const std::shared_ptr<IGCodeProgram> program = obCurrentProgram();
        if (program->IsMyFormShown()) {
            ProjectWindows::bringToTop(program->MyGCodesFormHandle());
            m_host.SetMenus(1);
        } else if (!m_openers.program) {
            notAvailable();
        } else if (m_openers.program(program, caption) != 0) {
            m_host.SetMenus(1);
        }
    } else {
        const std::shared_ptr<IPositionData> table
                = job ? job->obMCPositionData : obCurrentMC()->obMCPositionData();
        // A reference, so the handle stored after opening lands in the job or the unit that owns
        // the table, and the next call finds it for bringToTop.
        int &handle = job ? job->MyPositionsFormHandle : obCurrentMC()->MyPositionsFormHandle;
        if (table && table->IsMyFormShown()) {
            ProjectWindows::bringToTop(handle);
            m_host.SetMenus(3);
        } else if (table && !m_openers.positions) {
            notAvailable();
        } else if (table) {
            if (const int opened = m_openers.positions(table, caption)) {
                handle = opened;
                m_host.SetMenus(3);
            }
        }
    }
    // While this flag is set, GotFocus skips its work once; clearing it lets the tree take the
    // focus normally afterwards.
    m_host.setChildJustLoaded(false);
}

void TreeController::ShowNodeMenu(const QString &key)
{
    if (bMenuShowing)
        return;
    // Blocks a second menu, and makes MouseDown and MouseUp ignore the mouse, until it is cleared.
    // Every return after this line must clear it first, or the tree stops answering clicks.
    bMenuShowing = true;
    const TreeNode *node = m_tree.node(key);
    const int image = node ? node->image : 0;
    TreeClass *open = project();
    MenuBarModel *menus = m_host.menuBar();
    QString band;
    if (image == ImgRoot || image == ImgParams || image == ImgProgram || image == ImgPositions) {
        band = QStringLiteral("ProjectEditMenu");
    } else if (isPLCImage(image)) {
        // The labels are cleared first and set again only once the PLC is current, so a failure
        // leaves them cleared.
        m_host.ClearMDILbls();
        if (!makeCurrent<clsPLC>(m_tree.SelectedKey(), key)) {
            bMenuShowing = false;
            return;
        }
        m_host.SetMDILbls();
        m_host.setUnitLabels(obCurrentPLC()->modelText());
        m_host.SetCommsPLC();
        band = QStringLiteral("ProjectEditMenu");
    } else if (isUnitImage(image)) {
        const QString plcKey = m_tree.parentOf(m_tree.SelectedKey());
        if (!makeCurrent<clsPLC>(plcKey, key) || !makeCurrent<MCClass>(m_tree.SelectedKey(), key)) {
            bMenuShowing = false;
            return;
        }
        // The panel shows unit 0 afterwards, so selecting the unit later refreshes it fully.
        if (obCurrentMC()->MCid != m_host.nShownUnit()) {
            m_host.RefreshNodeDetails(0);
            m_host.SetCommsFromSelectedMC();
        }
        // The menu acts on the unit through its PLC's link: no link, no menu.
        if (m_host.commandDone() && m_host.SetPLC(m_tree.parentOf(key)))
            band = QStringLiteral("ProjectEditMenu");
    } else if (isScriptImage(image)) {
        if (menus) {
            if (MenuBand *edit = menus->band(QStringLiteral("EditMenu"))) {
                // The script's menu offers its properties only while it shows.
                edit->insertTool(-1, QStringLiteral("MenuFileProperties"));
                // Connected before PopupMenu, so the removal also happens if the menu closes
                // before that call returns. The connection ends after one signal, so repeated
                // menus do not pile up handlers.
                connect(
                        menus, &MenuBarModel::bandClosed, this,
                        [edit](MenuBand *closed) {
                            if (closed == edit)
                                edit->removeTool(QStringLiteral("MenuFileProperties"));
                        },
                        Qt::SingleShotConnection);
            }
        }
        band = QStringLiteral("EditMenu");
    } else if (image == ImgJobs) {
        band = QStringLiteral("EditMenu");
    }
    // An empty band means no menu, yet the lines after it still run.
    if (menus && !band.isEmpty())
        menus->PopupMenu(band);
    // Read after the menu, so it records the PLC that is current by then, including one made
    // current above.
    if (open)
        open->PLCPtr = qint16(obCurrentPLC()->PLCid);
    bMenuShowing = false;
}

} // namespace velumo
