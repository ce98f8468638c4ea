// The On-line commands that move a unit's documents: Download, Upload, Verify, Flash Memory
// Write and Delete MC Programs. The On-line menu has already kept the download script off the
// link and switched the communications messages on; each command shows its dialog over the
// current unit and the selected tree node.
#include "mainwindow/TransferMenuCommands.h"

#include "core/ProjectFlags.h"
#include "gcode/clsGCodeProgram.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/SuiteLink.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "online/ProgramCompileMemo.h"
#include "online/ui/FrmProgDel.h"
#include "online/ui/FrmTransfer1.h"
#include "online/ui/FrmVerify.h"
#include "online/ui/ProgramSelectionWindow.h"
#include "online/ui/frmFlashWrite.h"
#include "params/clsParameters.h"
#include "positions/clsPosData.h"
#include "project/CurrentProgram.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/UnitDocumentAdapters.h"

#include <memory>

namespace {

using velumo::MCClass;

// A document of the unit as the transfer sees it: the concrete document, kept alive by the
// unit's own holder.
template<typename Holder>
auto documentOf(const std::shared_ptr<Holder> &holder)
{
    using Document = std::remove_pointer_t<decltype(holder->document())>;
    return holder && holder->document() ? std::shared_ptr<Document>(holder, holder->document())
                                        : std::shared_ptr<Document>();
}

online::TransferUnit documentsOf(MCClass &unit, online::ProgramCompileMemo &memo)
{
    online::TransferUnit documents;
    documents.compileMemo = &memo;
    documents.model = unit.name();
    documents.nodeKey = unit.MCNodeKey;
    documents.pendingFlash = &unit.pendingFlash;
    documents.parameters = documentOf(unit.obMCParameter());
    documents.positions = documentOf(unit.obMCPositionData());
    for (int i = 0; i < unit.colMCPrograms.Count(); ++i) {
        if (auto program = documentOf(unit.colMCPrograms.at(i)))
            documents.programs.push_back(program);
    }
    return documents;
}

struct Selection
{
    int image = 0;
    int programId = -1;
};

Selection selectedNode(frmMDI &main)
{
    Selection selection;
    const velumo::KeyedTree &tree = main.projectTree();
    QString key = tree.SelectedKey();
    if (const velumo::TreeNode *node = tree.node(key))
        selection.image = node->image;
    if (selection.image == 5
        && velumo::TreeClass::fExtractObjectID(QStringLiteral("clsGCodeProgram"), key)) {
        bool ok = false;
        const int id = key.toInt(&ok);
        selection.programId = ok ? id : -1;
    }
    return selection;
}

// The program adapter of the unit that holds the document; its key in the unit's programs.
QString programKey(MCClass &unit, const velumo::clsGCodeProgram &program)
{
    for (int i = 0; i < unit.colMCPrograms.Count(); ++i) {
        const auto &held = unit.colMCPrograms.at(i);
        if (held && held->document() == &program)
            return unit.colMCPrograms.keyAt(i);
    }
    return {};
}

// An upload hands its documents to the unit and the tree shows them. A download calls none of
// these, yet gets them alike: the dialog is whole whichever way it is made.
void connectDocuments(frmMDI &main, velumo::FrmTransfer1 &dialog, MCClass &unit)
{
    dialog.onAdoptParameters = [&unit](std::unique_ptr<clsParameters> set) {
        const auto held = velumo::DocumentBlocks::makeParameterSet(std::move(set));
        unit.setObMCParameter(held);
        return documentOf(held);
    };
    dialog.onAdoptPositions = [&unit](std::unique_ptr<velumo::clsPosData> table) {
        std::shared_ptr<velumo::IPositionData> held
                = std::make_shared<velumo::PositionDocument>(std::move(table));
        unit.setObMCPositionData(held);
        return documentOf(held);
    };
    dialog.onAdoptProgram = [&unit](std::unique_ptr<velumo::clsGCodeProgram> program) {
        const QString key = QString::number(program->GCodeProgramId);
        std::shared_ptr<velumo::IGCodeProgram> held
                = std::make_shared<velumo::ProgramDocument>(std::move(program));
        held->setSMCType(unit.name());
        unit.colMCPrograms.Add(held, key);
        return documentOf(held);
    };
    dialog.onProgramRemoved = [&unit](velumo::clsGCodeProgram &program) {
        // The uploaded program takes the removed one's node key: left current, the removed
        // program would stand for it on the next click and be handed back over it.
        const auto current = velumo::obCurrentProgram();
        if (current && current->document() == &program)
            velumo::setObCurrentProgram(nullptr);
        unit.colMCPrograms.Remove(programKey(unit, program));
    };
    dialog.onCloseParameterWindows
            = [&unit](online::TransferUnit &) { unit.CloseMyParameterClass(); };
    dialog.onClosePositionWindow = [&unit](online::TransferUnit &) { unit.CloseMyPositionClass(); };
    dialog.onCloseProgramWindow = [&unit](velumo::clsGCodeProgram &program) {
        if (const auto held = unit.colMCPrograms.item(programKey(unit, program)))
            held->CloseMyForm();
    };
    dialog.onDocumentsReplaced = [&main](online::TransferUnit &) {
        if (const auto project = velumo::currentProject()) {
            const QString selected = main.projectTree().SelectedKey();
            project->SetTree(main.projectTree(), 1, true);
            main.projectTree().expandAll();
            main.projectTree().setSelectedKey(selected);
        }
    };
}

void transfer(frmMDI &main, online::ProgramCompileMemo &memo, bool download)
{
    const auto unit = velumo::obCurrentMC();
    if (!unit)
        return;
    online::TransferUnit documents = documentsOf(*unit, memo);
    const Selection selection = selectedNode(main);
    velumo::TransferDialogSetup setup;
    setup.download = download;
    setup.selectedImage = selection.image;
    setup.selectedProgramId = selection.programId;
    setup.unitNodeName = unit->MCNodeName;
    setup.unitNumber = unit->MCUnitNumber.mid(4).toInt();
    // The suite's target unit, as the suite start-up delivered it, for the download's check.
    setup.suiteLinked = Trnx::projectFlags().g_bLinkedToSuite;
    const SuiteLink &suite = main.suiteLink();
    setup.suiteUnitName = suite.sSIOUName;
    setup.suiteModel = suite.sSIOUModelName;
    setup.suiteUnitNumber = suite.lSIOUUnitNumber;
    velumo::FrmTransfer1 dialog(documents, setup, &main);
    connectDocuments(main, dialog, *unit);
    dialog.exec();
}

void verify(frmMDI &main, online::ProgramCompileMemo &memo)
{
    const auto unit = velumo::obCurrentMC();
    if (!unit)
        return;
    const online::TransferUnit documents = documentsOf(*unit, memo);
    const Selection selection = selectedNode(main);
    online::VerifyTarget target;
    target.model = documents.model;
    target.parameters = documents.parameters;
    target.positions = documents.positions;
    target.compileMemo = documents.compileMemo;
    switch (selection.image) {
    case 4:
        target.kind = online::VerifyTarget::Parameters;
        break;
    case 5:
        target.kind = online::VerifyTarget::Program;
        for (const auto &program : documents.programs) {
            if (program->GCodeProgramId == selection.programId)
                target.program = program;
        }
        break;
    case 6:
        target.kind = online::VerifyTarget::Positions;
        break;
    default:
        break;
    }
    velumo::FrmVerify dialog(target, &main);
    dialog.exec();
}

} // namespace

void addTransferMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    // The units' program choice shows its dialog over the main window.
    new velumo::ProgramSelectionWindow(&main);
    // A verify after a download finds the programs compiled already; the commands share it.
    const auto memo = std::make_shared<online::ProgramCompileMemo>();
    table.add(QStringLiteral("MenuOnLineDownload"),
              [&main, memo](velumo::MenuTool &) { transfer(main, *memo, true); });
    table.add(QStringLiteral("MenuOnLineUpload"),
              [&main, memo](velumo::MenuTool &) { transfer(main, *memo, false); });
    table.add(QStringLiteral("MenuOnLineVerify"),
              [&main, memo](velumo::MenuTool &) { verify(main, *memo); });
    table.add(QStringLiteral("MenuOnLineEEPROM"), [&main](velumo::MenuTool &) {
        velumo::frmFlashWrite dialog(&main);
        dialog.exec();
    });
    table.add(QStringLiteral("MenuOnLineDeleteProgram"), [&main](velumo::MenuTool &) {
        velumo::FrmProgDel dialog(&main);
        dialog.exec();
    });
}
