// The main window's ties between the project's PLCs and their entries in the middleware project.
#include "mainwindow/frmMDI.h"

#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/TextHelpers.h"
#include "mainwindow/CommsRecord.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/middleware/Middleware.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"

#include <QLabel>

namespace {

// Cuts the buffer at its first NUL, since the entry buffers are filled with NULs to a fixed size
// before the middleware writes into them. A buffer without a NUL is taken whole.
QString text(const QByteArray &buffer)
{
    return QString::fromLatin1(
            buffer.left(buffer.indexOf('\0') < 0 ? buffer.size() : buffer.indexOf('\0')));
}

// The PLC models the middleware may offer while it changes an entry, for the PLC's series.
QByteArray deviceTypesFor(const QString &oldModel, const velumo::clsPLC &plc)
{
    const QString series = oldModel.left(2);
    if (series.compare(u"T3", Qt::CaseInsensitive) == 0) {
        bool highUnit = false;
        for (int i = 0; i < plc.colMCunit.Count(); ++i) {
            const auto &unit = plc.colMCunit.at(i);
            bool isNumber = false;
            // The unit number is what follows the first four characters: a remainder of 9 marks a
            // high unit, 8 does not, and text that is no number is passed over. One high unit is
            // enough to drop T310K and T310KS from the list.
            const int number = unit->MCUnitNumber.mid(4).toInt(&isNumber);
            highUnit = highUnit || (isNumber && number > 8);
        }
        return highUnit ? QByteArray("T310KE,T310KG,T310KX")
                        : QByteArray("T310K,T310KS,T310KX,T310KE,T310KG");
    }
    if (series.compare(u"RN", Qt::CaseInsensitive) == 0)
        return "RN1200,RN2400,RN700,RNM3,RNM3-V2";
    if (series.compare(u"LQ", Qt::CaseInsensitive) == 0)
        return "LQ5G,LQ5G-H,LQ5H,LQ5H-H,LQ5D-H,LQ5D-S";
    // An empty old model also ends here, which is what ChangePLC passes for a PLC without an entry
    // key.
    return CorvaneInterface::DeviceTypeList;
}

// The Files view shows a PLC node as a prefix and the title in double quotes.
QString middlewareName(const QString &nodeText, bool filesView)
{
    const qsizetype quote = nodeText.indexOf(u'"');
    if (!filesView || quote < 0)
        return nodeText;
    // Leaves out the prefix and both quotes: in PLC "Mill" the quote is at 4 and the size is 10,
    // so four characters from 5 on give Mill. The count is held at zero when the quote is the last
    // character.
    return nodeText.mid(quote + 1, std::max<qsizetype>(nodeText.size() - quote - 2, 0));
}

void registerTypes(QByteArray list)
{
    CorvaneInterface::CorvaneRegisterDeviceTypes(list);
}

// The full list of device types with the PLC's own model first: an entry that the middleware
// defines for the PLC then starts from that model, not from the list's first type. The model
// text may carry a suffix ("RN700-CPU01"), and a type may hold a dash of its own ("LQ5G-H").
QByteArray typesStartingWithModelOf(const velumo::clsPLC &plc)
{
    const QString model = plc.modelText();
    const QByteArrayList all = QByteArray(CorvaneInterface::DeviceTypeList).split(',');
    QByteArray own;
    for (const QByteArray &type : all) {
        const QString name = QString::fromLatin1(type);
        // The longest match wins: LQ5G-H also begins with LQ5G and a dash, so with both types in
        // the list the longer one must replace the shorter, whichever comes first. RN700-CPU01
        // gives RN700.
        if ((model == name || model.startsWith(name + u'-')) && type.size() > own.size())
            own = type;
    }
    if (own.isEmpty())
        return CorvaneInterface::DeviceTypeList;
    QByteArrayList ordered{own};
    for (const QByteArray &type : all) {
        if (type != own)
            ordered << type;
    }
    return ordered.join(',');
}

} // namespace

namespace Trnx {

// Stores the shared entry data in the current PLC's row: the key in column 1, the device string in
// 3, the name in 4. The row comes from the current PLC, so that must be set before the call.
// Column 2, the connection, is left alone.
void SetPLCCommsKeys()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (!project)
        return;
    const CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    const int row = velumo::obCurrentPLC()->PLCid;
    project->UpdateCorvaneArray(1, row, QString::fromLatin1(d.EntryKey));
    project->UpdateCorvaneArray(3, row, QString::fromLatin1(d.EntryDeviceString));
    project->UpdateCorvaneArray(4, row, QString::fromLatin1(d.EntryName));
}

} // namespace Trnx

// Makes the node's PLC the current one and sees that it has an entry key, adding an entry if
// column 1 is empty. A false result can come after the current PLC and the shared entry data have
// already been changed, as when the add itself fails.
bool frmMDI::SetPLC(const QString &plcNodeKey)
{
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    if (!d.ReplyDone)
        return false;
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    const velumo::TreeNode *node = m_tree->node(plcNodeKey);
    if (!project || !node)
        return false;
    d.EntryName = middlewareName(node->text, m_treeController->bFilesView()).toLatin1();
    std::shared_ptr<velumo::clsPLC> plc;
    if (!project->fExtractObjectType(plc, node->tag.value_or(QString())) || !plc)
        return false;
    // This comes before the add, because SetPLCCommsKeys finds its row through the current PLC.
    velumo::setObCurrentPLC(plc);
    d.EntryDeviceString = project->PLCCorvane.cell(plc->PLCid, 3).toLatin1();
    if (!project->PLCCorvane.cell(plc->PLCid, 1).isEmpty())
        return true;
    // Without link settings the middleware has the user define the entry.
    const bool unlinked = text(d.EntryDeviceString).trimmed().isEmpty();
    if (unlinked)
        registerTypes(typesStartingWithModelOf(*plc));
    const bool added = CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"));
    // The reordered list holds for this one add only; the usual order returns whether or not the
    // add succeeded.
    if (unlinked)
        registerTypes(CorvaneInterface::DeviceTypeList);
    if (added)
        Trnx::SetPLCCommsKeys();
    return added;
}

// Works on the current PLC but retags the selected node, so both must stand for the same PLC when
// this is called. If the change is not made, the row keeps its key, device string and name, but a
// connection closed on the way stays closed.
void frmMDI::ChangePLC()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (!project)
        return;
    const QString nodeKey = m_tree->SelectedKey();
    const std::shared_ptr<velumo::clsPLC> plc = velumo::obCurrentPLC();
    const int row = plc->PLCid;
    const QString oldModel
            = project->PLCCorvane.cell(row, 1).isEmpty() ? QString() : plc->PLCname.mid(4);
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    const QString connection = project->PLCCorvane.cell(row, 2);
    if (!connection.isEmpty()) {
        d.PLCHandle = connection.toInt();
        // The handle is cleared from the row only after the close succeeded; a failed close ends
        // the change with the row still holding it.
        if (!CorvaneInterface::CorvaneClosePLC())
            return;
        project->UpdateCorvaneArray(2, row, QString());
    }
    // With nodes below it, the PLC is held to types of its own series.
    if (!m_tree->children(nodeKey).isEmpty())
        registerTypes(deviceTypesFor(oldModel, *plc));
    const bool namedSeries = plc->PLCname.contains(u"T310", Qt::CaseInsensitive)
                             || plc->PLCname.contains(u"LQ", Qt::CaseInsensitive)
                             || plc->PLCname.contains(u"RN", Qt::CaseInsensitive);
    // This must follow the step above, as it replaces the list registered there when the name
    // holds none of the three series.
    if (!namedSeries)
        registerTypes("ALL");
    d.EntryKey = project->PLCCorvane.cell(row, 1).toLatin1();
    // Both buffers start as NULs at full size, so a device string that is still all NUL after the
    // call shows that no entry came back.
    d.EntryName = QByteArray(33, '\0');
    d.EntryDeviceString = QByteArray(2048, '\0');
    const QByteArray oldName = project->PLCCorvane.cell(row, 4).toLatin1();
    const bool changed = CorvaneInterface::CorvaneChangePLC(oldName);
    registerTypes(CorvaneInterface::DeviceTypeList);
    if (!changed || velumo::allNul(d.EntryDeviceString)) {
        returnFocusToTree();
        return;
    }
    QString config = text(d.EntryDeviceString);
    if (config.contains(u"T310", Qt::CaseInsensitive))
        config = CorvaneInterface::MapNetworkType(config);
    velumo::CommsClass &record = velumo::commsClass();
    const CommsRecord::EntryReading reading = CommsRecord::ReadPLCCommsEntry(config, record);
    // SetPLCCommsKeys reads the device string from the shared data, so without this a T310 row
    // would get the text as it was before MapNetworkType.
    d.EntryDeviceString = config.toLatin1();
    showModelLabel(reading.modelLabel);
    record.Title = text(d.EntryName).trimmed();
    CommsRecord::CopyCommsToPLC(record, reading.model, *plc);
    Trnx::SetPLCCommsKeys();
    // The tag carries the PLC's id and its new model: id 2 with model RN700 gives P2#RN700.
    m_tree->setTag(nodeKey, QStringLiteral("P%1#").arg(plc->PLCid) + reading.model);
    SetMDILbls(m_tree->node(nodeKey) && m_tree->node(nodeKey)->tag ? *m_tree->node(nodeKey)->tag
                                                                   : QString());
    Trnx::values().bProjectChanged = true;
    m_tree->setSelectedKey(nodeKey);
    returnFocusToTree();
}

void frmMDI::returnFocusToTree()
{
    // Both flags are set before setFocus, because Qt can deliver the focus events inside that
    // call.
    m_fSkipFocusMenus = true;
    Trnx::projectFlags().g_nTreeFocusRequest = 1;
    m_picture1->setFocus();
}
