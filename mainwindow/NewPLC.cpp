/*
 * Adds a PLC to the open project from an entry of the communications middleware. MenuNewPLC sees
 * that a middleware project is open and has the entry added there; addPLCOfLinkEntry then turns
 * the entry into a clsPLC, puts it in the project's collection and builds the tree again. The
 * entry travels between them in the shared module data, so it must be in place before
 * addPLCOfLinkEntry is called.
 */
#include "mainwindow/NewPLC.h"

#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/CommsRecord.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/frmMDI.h"
#include "model/clsPLC.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"

#include <QTabBar>

namespace {

QString untilNul(const QByteArray &field)
{
    // The bytes "AB", NUL, "CD" give "AB"; a field without a NUL is taken whole.
    return QString::fromLatin1(
            field.left(field.indexOf('\0') < 0 ? field.size() : field.indexOf('\0')));
}

} // namespace

void MenuNewPLC(frmMDI &main)
{
    QByteArray types(CorvaneInterface::DeviceTypeList);
    CorvaneInterface::CorvaneRegisterDeviceTypes(types);
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    if (d.ProjectHandle < 1 && CorvaneInterface::CorvaneOpenProject(0) < 0)
        return;
    // A cancelled or failed add changes nothing: earlier unsaved changes stay marked.
    if (!CorvaneInterface::CorvaneAddPLC(QStringLiteral("N"), QStringLiteral("P")))
        return;
    addPLCOfLinkEntry(main, false);
}

void addPLCOfLinkEntry(frmMDI &main, bool suiteTarget)
{
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    const QString device = main.ReadPLCCommsEntry();
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    // A device string of one character is refused like an empty one; two are enough.
    if (untilNul(d.EntryDeviceString).size() < 2 || device.isEmpty() || !project) {
        // The project takes no such PLC, so the middleware keeps no entry for it either.
        CorvaneInterface::CorvaneDeletePLC();
        return;
    }
    const velumo::CommsClass &record = velumo::commsClass();
    auto plc = std::make_shared<velumo::clsPLC>();
    velumo::setObCurrentPLC(plc);
    project->PLCCount = qint16(project->PLCCount + 1);
    // Counted before Add: with two PLCs in the collection the new one gets id 3 and key "3".
    plc->PLCid = qint16(project->colPLCs().Count() + 1);
    // Each text field starts with a four-character tag, so a baud rate of "9600 " is stored as
    // "Baud9600" and its value begins at the fifth character.
    plc->PLCname = QStringLiteral("PLCn") + device + u'(' + Trnx::projectFlags().g_sProjFile;
    plc->PLCunit = QStringLiteral("PLCu") + record.PLCunit.trimmed();
    plc->PLCtitle = QStringLiteral("PLCt") + untilNul(d.EntryName);
    plc->PLCcol = QStringLiteral("Pcol") + record.Link;
    plc->PLCport = QStringLiteral("Port") + QString::number(record.PortNo).trimmed();
    plc->PLCbaud = QStringLiteral("Baud") + record.Baud.trimmed();
    plc->PLCdbit = QStringLiteral("DBit") + record.DBits.trimmed();
    plc->PLCprty = QStringLiteral("Prty") + record.Parity.trimmed();
    plc->PLCsbit = QStringLiteral("SBit") + record.SBits.trimmed();
    plc->PLCHalvon = suiteTarget;
    project->colPLCs().Add(plc, QString::number(plc->PLCid));
    project->ReDimArray1();
    Trnx::SetPLCCommsKeys();

    velumo::KeyedTree &tree = main.projectTree();
    // The expanded nodes are noted before SetTree builds the tree again and restored after it; in
    // another order they would be lost.
    project->FillPLCNodeExpandedArray(tree);
    project->SetTree(tree, 1);
    project->SetPLCExpandedNodes(tree);
    tree.setSelectedKey(tree.firstKey());
    Trnx::values().bProjectChanged = true;
    main.treeController().SetTreeCaptions(main.projectPanel()->vaTabBottom()->currentIndex());
    main.treeController().ApplySelectedNode();
}
