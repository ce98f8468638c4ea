#include "mainwindow/NewParameterSet.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "params/clsParameters.h"
#include "paramwindows/ParameterSetDocument.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"

#include <QTabBar>

namespace {

// The four lines that say where the default data came from.
QString defaultDescription(const velumo::MCClass &unit)
{
    const auto plc = velumo::obCurrentPLC();
    const QString crlf = QStringLiteral("\r\n");
    return velumo::LoadResString(1957).trimmed() + crlf + Trnx::projectFlags().g_sProjTitle + crlf
           + velumo::LoadResString(1251).trimmed() + u' '
           + (plc ? plc->PLCtitle.mid(4).trimmed() : QString()) + crlf
           + velumo::LoadResString(1253).trimmed() + QStringLiteral(": ")
           + unit.MCTitle.mid(4).trimmed();
}

void rebuildTree(frmMDI &main, velumo::TreeClass &project, const QString &unitKey)
{
    velumo::KeyedTree &tree = main.projectTree();
    project.FillPLCNodeExpandedArray(tree);
    project.SetTree(tree, 1);
    project.SetPLCExpandedNodes(tree);
    Trnx::values().bProjectChanged = true;
    main.treeController().SetTreeCaptions(main.projectPanel()->vaTabBottom()->currentIndex());
    tree.setExpanded(unitKey, true);
    tree.setSelectedKey(unitKey);
    main.treeController().ApplySelectedNode();
}

} // namespace

bool MenuNewParameters(frmMDI &main)
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    std::shared_ptr<velumo::MCClass> unit = velumo::obCurrentMC();
    if (!project || !unit)
        return false;
    // Putting the unit back into its PLC lets go of this reference.
    const QString unitKey = unit->MCNodeKey;
    const std::shared_ptr<velumo::IParameterSet> old = unit->obMCParameter();
    if (old
        && velumo::msgBox(velumo::LoadResString(1901), velumo::MsgButtons::YesNo,
                          velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"))
                   != velumo::MsgAnswer::Yes)
        return false;

    auto set = std::make_unique<clsParameters>();
    set->IsMyFormShown = true;
    set->setMCType(unit->name());
    // The old set's windows close before the new set shows, so their captions do not count.
    set->DefaultName(main.sNextName(velumo::LoadResString(1587), old ? old->document() : nullptr));
    set->setFileName(unit->name());
    set->sMyMCsNodeKey = unit->MCNodeKey;
    // The defaults are built before the unit's set goes: a set that cannot be built leaves
    // the unit as it was.
    if (!set->NewParameters())
        return false;
    set->setDescription(set->Description() + defaultDescription(*unit));
    clsParameters &made = *set;
    auto document = std::make_shared<ParameterSetDocument>(std::move(set));

    if (old) {
        const QString oldKey = old->ParametersNodeKey;
        unit->CloseMyParameterClass();
        main.projectTree().Remove(oldKey);
    }
    const bool opened = document->Edit();
    if (!opened) {
        // A set whose window did not open is not attached: the unit holds no broken set.
        if (clsParamsMaster *coordinator = clsParamsMaster::instance())
            coordinator->DeleteSet(&made);
        rebuildTree(main, *project, unitKey);
        return false;
    }
    unit->setObMCParameter(document);
    std::shared_ptr<velumo::MCClass> held = unit;
    if (!project->fReturnObjectToCollection(unit)) {
        // The unit has no PLC to go back to: the set's windows close with it.
        held->setObMCParameter(nullptr);
        if (clsParamsMaster *coordinator = clsParamsMaster::instance())
            coordinator->DeleteSet(&made);
        return false;
    }
    rebuildTree(main, *project, unitKey);
    return true;
}
