// File > New Program and File > New Positions: a new document of the current unit, opened in
// its editor.
#include "mainwindow/frmMDI.h"

#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "mainwindow/DefaultDocuments.h"
#include "mainwindow/NextProgramName.h"
#include "mainwindow/ProjectPanel.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/CurrentProgram.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"
#include "scripts/UnitDocumentAdapters.h"

#include <QTabBar>

namespace {

// The caption the tree gives a document's window: its owner's node text and its own.
QString documentCaption(const velumo::KeyedTree &tree, const QString &ownerKey,
                        const QString &title)
{
    return tree.text(ownerKey).value_or(QString()) + QStringLiteral(": ") + title;
}

} // namespace

void frmMDI::MenuNewProgram()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    velumo::NodeWindowOpeners &openers = m_treeController->openers();
    if (!project || !openers.program)
        return;
    // The program in hand goes back to its place first; when it has none left, nothing changes.
    std::shared_ptr<velumo::IGCodeProgram> current = velumo::obCurrentProgram();
    if (!project->fReturnObjectToCollection(current))
        return;
    const std::shared_ptr<velumo::MCClass> unit = velumo::obCurrentMC();
    // Programs are numbered 1..n in collection order, so the new one takes n + 1 and the end.
    const int id = unit->colMCPrograms.Count() + 1;
    auto document = std::make_unique<velumo::clsGCodeProgram>();
    document->GCodeProgramId = qint16(id);
    document->sFilename = FileHandling::placeholderFileName(QStringLiteral("mcp"));
    document->sMyParentsNodeKey = unit->MCNodeKey;
    document->sTitle = NextProgramName::sNextGCodeObjectName(*unit, velumo::LoadResString(525));
    document->sMCType = unit->name();
    auto program = std::make_shared<velumo::ProgramDocument>(std::move(document));
    program->sMyParentsNodeKey = unit->MCNodeKey;
    if (!unit->colMCPrograms.Add(program, QString::number(id)))
        return;
    project->AddGCodeToTree(*m_tree, *unit, *program);
    velumo::setObCurrentProgram(program);
    m_fSkipFocusMenus = true;
    Trnx::values().bProjectChanged = true;
    m_treeController->SetTreeCaptions(m_panel->vaTabBottom()->currentIndex());
    m_tree->setSelectedKey(unit->MCNodeKey);
    m_treeController->ApplySelectedNode();
    // The program stays the current program, open in its editor.
    velumo::setObCurrentProgram(program);
    openers.program(program, documentCaption(*m_tree, unit->MCNodeKey, program->sTitle()));
}

void frmMDI::MenuNewPositions()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    velumo::NodeWindowOpeners &openers = m_treeController->openers();
    if (!project || !openers.positions)
        return;
    const std::shared_ptr<velumo::MCClass> unit = velumo::obCurrentMC();
    const std::shared_ptr<velumo::IPositionData> old = unit->obMCPositionData();
    if (old
        && velumo::msgBox(velumo::LoadResString(1900), velumo::MsgButtons::YesNo,
                          velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"))
                   != velumo::MsgAnswer::Yes)
        return;
    std::shared_ptr<velumo::IPositionData> table;
    {
        velumo::BusyCursor busy;
        if (old) {
            unit->CloseMyPositionClass();
            m_tree->Remove(old->PosDataNodeKey);
        }
        table = DefaultDocuments::positions(
                *velumo::obCurrentPLC(), *unit, sNextName(velumo::LoadResString(526)),
                FileHandling::placeholderFileName(QStringLiteral("mca")));
        table->sMyParentsNodeKey = unit->MCNodeKey;
        if (velumo::clsPosData *data = table->document())
            data->sMyParentsNodeKey = unit->MCNodeKey;
        m_fSkipFocusMenus = true;
    }
    // The old table goes unsaved, as the question said; the tree is built again around the
    // new one.
    unit->MyPositionsFormHandle = 0;
    unit->setObMCPositionData(table);
    project->SetTree(*m_tree, 1);
    Trnx::values().bProjectChanged = true;
    m_treeController->SetTreeCaptions(m_panel->vaTabBottom()->currentIndex());
    m_tree->setSelectedKey(unit->MCNodeKey);
    for (int i = m_tree->Count(); i >= 1; --i)
        m_tree->setExpanded(m_tree->nodeAt(i)->key, true);
    m_treeController->ApplySelectedNode();
    unit->MyPositionsFormHandle
            = openers.positions(table, documentCaption(*m_tree, unit->MCNodeKey, table->sTitle()));
}
