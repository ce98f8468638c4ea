// Edit > New MC: a unit described in the unit settings dialog joins the current PLC with a
// default parameter set and position table.
#include "mainwindow/frmMDI.h"

#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/DefaultDocuments.h"
#include "mainwindow/MainTreeHost.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "model/ui/UnitDialogLinks.h"
#include "model/ui/frmSetMC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"

#include <QLabel>
#include <QTabBar>

// The new unit is made the current one before the dialog opens, and the dialog reports back
// through the links' MCName and fXClicked(). Only a unit that comes back with a name is handed to
// addUnitWithDefaultDocuments.
void frmMDI::MenuNewMC()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (!project)
        return;
    if (!m_treeHost->enoughMemoryForNewWindow()
        && velumo::msgBox(velumo::LoadResString(1699), velumo::MsgButtons::YesNo,
                          velumo::MsgIcon::Exclamation)
                   != velumo::MsgAnswer::Yes)
        return;
    const std::shared_ptr<velumo::clsPLC> plc = velumo::obCurrentPLC();
    // The unit now current must be back in its PLC's collection before the new one takes its
    // place; if that fails, nothing has been changed yet.
    if (plc->colMCunit.Count() > 0) {
        std::shared_ptr<velumo::MCClass> current = velumo::obCurrentMC();
        if (!project->fReturnObjectToCollection(current))
            return;
    }
    auto unit = std::make_shared<velumo::MCClass>();
    velumo::setObCurrentMC(unit);
    velumo::UnitDialogLinks &links = velumo::unitDialogLinks();
    // Emptied so that a name found after the dialog can only come from this run; a leftover one
    // would pass the test below.
    links.CommsClass().MCName.clear();
    project->MCPtr = 0;
    QLabel *modelLabel = m_status->lblMCName();
    const QString plcModel = modelLabel->text();

    bool refused = false;
    {
        // The block reads the answer while the dialog exists and destroys it before the tree or
        // the label is touched.
        velumo::frmSetMC dialog(links, this);
        dialog.SetType(plcModel);
        dialog.TypesEnable(true);
        dialog.exec();
        refused = dialog.fXClicked();
    }
    if (refused) {
        velumo::clearObCurrentMC();
        m_tree->setSelectedKey(plc->PLCNodeKey);
        TreeView1()->setFocus();
        return;
    }
    modelLabel->setText(plcModel);
    if (links.CommsClass().MCName.isEmpty()) {
        velumo::clearObCurrentMC();
        return;
    }

    addUnitWithDefaultDocuments(*project, plc, unit);
    modelLabel->setText(plcModel);
}

// The unit gets its number and both documents first, so it is complete when it enters the
// collection and the tree.
void frmMDI::addUnitWithDefaultDocuments(velumo::TreeClass &project,
                                         const std::shared_ptr<velumo::clsPLC> &plc,
                                         const std::shared_ptr<velumo::MCClass> &unit)
{
    // With three units in the PLC, the new one gets MCid 4 and the collection key "4".
    unit->MCid = plc->colMCunit.Count() + 1;
    unit->setObMCParameter(
            DefaultDocuments::parameterSet(*plc, *unit, sNextName(velumo::LoadResString(1587))));
    unit->setObMCPositionData(
            DefaultDocuments::positions(*plc, *unit, sNextName(velumo::LoadResString(526)),
                                        FileHandling::placeholderFileName(QStringLiteral("mca"))));
    // Units are numbered 1 to n in collection order, so the new one goes at the end.
    plc->colMCunit.Add(unit, QString::number(unit->MCid));
    project.AddMCToTree(*m_tree, *unit, *plc);
    m_tree->setSelectedKey(m_tree->firstKey());
    Trnx::values().bProjectChanged = true;
    m_treeController->SetTreeCaptions(m_panel->vaTabBottom()->currentIndex());
    // The final selection is made before ApplySelectedNode, which therefore runs with the PLC's
    // node selected and not the first node.
    m_tree->setSelectedKey(plc->PLCNodeKey);
    m_tree->setExpanded(plc->PLCNodeKey, true);
    // The last child is taken as the new unit's node, which relies on AddMCToTree placing it after
    // the others.
    const QStringList units = m_tree->children(plc->PLCNodeKey);
    if (!units.isEmpty())
        m_tree->setExpanded(units.last(), true);
    m_treeController->ApplySelectedNode();
    ClearMDILbls();
}
