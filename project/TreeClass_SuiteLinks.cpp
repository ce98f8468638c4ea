// The project's ties to the tool suite's target devices: marking, finding and checking the
// target PLC and MC unit, and re-registering PLCs with the middleware after their
// configuration changed.
#include "project/KeyedTree.h"
#include "project/TreeClass.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/TextHelpers.h"
#include "model/UnitNumbers.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/middleware/RlxApi.h"

namespace velumo {

namespace {

// Columns of PLCCorvane, whose rows are numbered by PLCid. UpdateCorvaneArray takes the same
// column numbers.
constexpr int KeyColumn = 1;
constexpr int ConfigColumn = 3;
constexpr int NameColumn = 4;

// The middleware's device type entry ("DEV" in section "DEV") of a configuration string, as the
// whole fixed buffer the comparison is made on: a missing entry leaves it all NULs.
QByteArray deviceType(const QString &config)
{
    QByteArray buffer(100, '\0');
    qint32 size = 100;
    RLXGetConfigEntry(config.toLatin1(), "DEV", "DEV", buffer, size);
    return buffer;
}

QString untilNul(const QByteArray &buffer)
{
    // A buffer without a NUL is used in full; otherwise the padding is dropped so that it does not
    // end up in a message or in the table.
    const qsizetype nul = buffer.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? buffer : buffer.left(nul));
}

// Fills the shared entry that the CorvaneInterface calls work on, so it has to run before each add
// or change. The next caller overwrites it.
void setLinkPlc(const QString &name, const QString &config, const QString &key)
{
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    d.EntryName = name.toLatin1();
    d.EntryDeviceString = config.toLatin1();
    d.EntryKey = key.toLatin1();
}

} // namespace

// Reads a table cell up to its first NUL, so that names compare equal whatever padding follows
// them.
QString TreeClass::corvaneCell(int plcId, int column) const
{
    return Trnx::CutAtNull(PLCCorvane.cell(plcId, column));
}

// When several PLCs are marked, the one earliest in the collection counts. Null means the project
// has no target PLC.
std::shared_ptr<clsPLC> TreeClass::firstTargetPLC() const
{
    for (int i = 0; i < m_colPLCs.Count(); ++i)
        if (m_colPLCs.at(i)->PLCHalvon)
            return m_colPLCs.at(i);
    return nullptr;
}

// Goes through the units PLC by PLC, so a marked unit of the first PLC wins over one of the
// second, whether or not its PLC is marked itself.
std::shared_ptr<MCClass> TreeClass::firstTargetMC() const
{
    for (int i = 0; i < m_colPLCs.Count(); ++i) {
        const clsPLC &plc = *m_colPLCs.at(i);
        for (int u = 0; u < plc.colMCunit.Count(); ++u)
            if (plc.colMCunit.at(u)->bHalvon)
                return plc.colMCunit.at(u);
    }
    return nullptr;
}

// Marks the PLC or unit that owns nodeKey and gives it the new name; an unknown key changes
// nothing. An earlier target keeps its mark, and firstTargetPLC and firstTargetMC may still find
// that one, so ClearHalvonLinks has to come first when the target moves.
void TreeClass::SetProjectTarget(KeyedTree &Tree1, const QString &nodeKey, const QString &name)
{
    for (int i = 0; i < m_colPLCs.Count(); ++i) {
        clsPLC &plc = *m_colPLCs.at(i);
        if (plc.PLCNodeKey == nodeKey) {
            plc.PLCHalvon = true;
            plc.PLCNodeName = name;
            Tree1.setText(plc.PLCNodeKey, name);
            // The image is fetched after the mark is set, so that it can show the new state.
            Tree1.setImage(plc.PLCNodeKey, plc.PLCImage());
            return;
        }
        for (int u = 0; u < plc.colMCunit.Count(); ++u) {
            MCClass &unit = *plc.colMCunit.at(u);
            if (unit.MCNodeKey == nodeKey) {
                unit.bHalvon = true;
                unit.MCNodeName = name;
                Tree1.setText(unit.MCNodeKey, name);
                Tree1.setImage(unit.MCNodeKey, unit.MCImage());
                return;
            }
        }
    }
}

// Without a target both arguments keep what the caller put in them, so they need a starting value.
// The relay and unit versions below behave the same way.
void TreeClass::GetProjectTargetPLC(QString &name, QString &config) const
{
    if (const auto plc = firstTargetPLC()) {
        name = corvaneCell(plc->PLCid, NameColumn);
        config = corvaneCell(plc->PLCid, ConfigColumn);
    }
}

void TreeClass::GetProjectRelayPLC(QString &name, QString &config) const
{
    for (int i = 0; i < m_colPLCs.Count(); ++i) {
        const clsPLC &plc = *m_colPLCs.at(i);
        // The relay PLC is recognised by its node name alone, not by a mark.
        if (plc.PLCNodeName == QLatin1String("RelayPLC")) {
            name = corvaneCell(plc.PLCid, NameColumn);
            config = corvaneCell(plc.PLCid, ConfigColumn);
            return;
        }
    }
}

void TreeClass::GetProjectTargetMC(QString &name, QString &model) const
{
    if (const auto unit = firstTargetMC()) {
        name = unit->MCNodeName;
        model = unit->MCName;
    }
}

// Gives the target PLC the suite's name and compares device types. False means only that there is
// no target; a differing type is reported to the user and still returns true, with PLCProtect
// telling the two cases apart.
bool TreeClass::CheckTargetProjectPLC(KeyedTree &Tree1, const QString &name, const QString &config)
{
    const std::shared_ptr<clsPLC> plc = firstTargetPLC();
    if (!plc)
        return false;
    plc->PLCNodeName = name;
    plc->PLCtitle = QStringLiteral("PLCt") + name;
    UpdateCorvaneArray(NameColumn, plc->PLCid, name);
    const QString projectConfig = corvaneCell(plc->PLCid, ConfigColumn);
    const QByteArray suiteType = deviceType(config);
    // The whole buffers are compared, so two configurations that both lack the entry count as the
    // same type.
    if (deviceType(projectConfig) != suiteType) {
        msgBox(LoadResString(766) + untilNul(suiteType), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("Halvon Project"));
        plc->PLCProtect = false;
    } else {
        plc->PLCProtect = true;
    }
    // The entry gets the suite's name but keeps the project's own configuration, even when the
    // types differ.
    setLinkPlc(name, projectConfig, corvaneCell(plc->PLCid, KeyColumn));
    CorvaneInterface::CorvaneChangePLC(CorvaneInterface::data().EntryName);
    plc->PLCHalvon = true;
    Tree1.setText(plc->PLCNodeKey, name);
    Tree1.setImage(plc->PLCNodeKey, plc->PLCImage());
    return true;
}

// The unit's counterpart of CheckTargetProjectPLC: false means no target unit, and bProtect
// carries the outcome of the check.
bool TreeClass::CheckTargetSIOUProject(KeyedTree &Tree1, const QString &name, const QString &model,
                                       qint32 unitNumber)
{
    const std::shared_ptr<MCClass> unit = firstTargetMC();
    if (!unit)
        return false;
    // Without a model there is nothing to compare: the unit loses its protection, and its name,
    // number and node stay as they are.
    if (model.isEmpty()) {
        msgBox(LoadResString(767), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Halvon"));
        unit->bProtect = false;
        return true;
    }
    if (unit->MCNodeName != name) {
        unit->MCTitle = QStringLiteral("McTi") + name;
        unit->MCNodeName = name;
    }
    const QString unitModel = unit->name();
    // The suite's model may be longer than the unit's name: "AB12-X" fits a unit named "AB12", but
    // "AB1" does not.
    if (!model.startsWith(unitModel)) {
        msgBox(LoadResString(766) + model + QStringLiteral(", Unit number:")
                       + QString::number(unitNumber),
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Halvon"));
        unit->bProtect = false;
    } else {
        // The question comes up only when the numbers differ. Yes stores the suite's number with
        // at least two digits, so 7 becomes "McUn07"; No keeps the project's number, and the unit
        // is protected either way.
        if (unitNumberOf(*unit) != unitNumber
            && msgBox(LoadResString(768) + QString::number(unitNumber), MsgButtons::YesNo,
                      MsgIcon::Question, QStringLiteral("Halvon"))
                       == MsgAnswer::Yes)
            unit->MCUnitNumber = QStringLiteral("McUn")
                                 + QStringLiteral("%1").arg(unitNumber, 2, 10, QLatin1Char('0'));
        unit->bProtect = true;
    }
    unit->bHalvon = true;
    Tree1.setText(unit->MCNodeKey, name);
    Tree1.setImage(unit->MCNodeKey, unit->MCImage());
    return true;
}

// Replaces the configuration of the first PLC whose table name is relayName by deleting its
// middleware entry and adding a new one. Without a match nothing is touched.
void TreeClass::UpdateRelayPLC(const QString &relayName, const QString &relayConfig)
{
    for (int i = 0; i < m_colPLCs.Count(); ++i) {
        const int id = m_colPLCs.at(i)->PLCid;
        if (corvaneCell(id, NameColumn) != relayName)
            continue;
        // The deletion goes by EntryName, so the name has to be set first.
        CorvaneInterface::data().EntryName = relayName.toLatin1();
        CorvaneInterface::CorvaneDeletePLC();
        UpdateCorvaneArray(NameColumn, id, relayName);
        UpdateCorvaneArray(ConfigColumn, id, relayConfig);
        // Read back from the table after both updates, so that the new entry carries exactly what
        // the table now holds.
        setLinkPlc(corvaneCell(id, NameColumn), corvaneCell(id, ConfigColumn),
                   corvaneCell(id, KeyColumn));
        // The middleware gives the entry a new key: the table follows it, so later changes
        // of this PLC find their entry.
        if (CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")))
            UpdateCorvaneArray(KeyColumn, id, untilNul(CorvaneInterface::data().EntryKey));
        return;
    }
}

// Takes every project PLC out of the middleware whether or not a script is polling. PLCCorvane and
// the PLC objects stay unchanged.
void TreeClass::RemoveProjectPLCs()
{
    for (int i = 0; i < m_colPLCs.Count(); ++i) {
        CorvaneInterface::data().EntryName
                = corvaneCell(m_colPLCs.at(i)->PLCid, NameColumn).toLatin1();
        CorvaneInterface::CorvaneDeletePLC();
    }
}

// Removes the target marks from PLCs and units and redraws only the nodes that had one. Names and
// protection flags stay as the checks left them.
void TreeClass::ClearHalvonLinks(KeyedTree &Tree1)
{
    for (int i = 0; i < m_colPLCs.Count(); ++i) {
        clsPLC &plc = *m_colPLCs.at(i);
        if (plc.PLCHalvon) {
            plc.PLCHalvon = false;
            Tree1.setImage(plc.PLCNodeKey, plc.PLCImage());
        }
        for (int u = 0; u < plc.colMCunit.Count(); ++u) {
            MCClass &unit = *plc.colMCunit.at(u);
            if (unit.bHalvon) {
                unit.bHalvon = false;
                Tree1.setImage(unit.MCNodeKey, unit.MCImage());
            }
        }
    }
}

} // namespace velumo
