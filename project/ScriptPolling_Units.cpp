/*
 * Chooses the unit to serve and manages the script's links to the PLCs. NextScriptUnit() puts the
 * chosen unit and its PLC into the script, SetScriptUnitComms() copies the unit's address into the
 * link settings, and AddScriptPLC(), OpenScriptPLC() and ClosePLC() then work on that PLC, in this
 * order. Their common state is the link table in m_scriptTree, where the row number is the PLC id:
 * a filled key cell means the script's link project holds the PLC, a filled handle cell means its
 * connection is open. A cell changes only after the link call has succeeded, so a failed step can
 * be tried again.
 */
#include "project/ScriptPolling.h"

#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "project/ScriptPollView.h"
#include "project/TreeClass.h"
#include "scripts/clsScript.h"

#include <QLocale>

namespace velumo {

namespace {

// Columns of the link tables.
constexpr int KeyColumn = 1;
constexpr int HandleColumn = 2;
constexpr int ConfigColumn = 3;
constexpr int NameColumn = 4;

QByteArray entryText(const QString &text)
{
    return text.toLocal8Bit();
}

} // namespace

// Each call takes the next unit of PLC nPollPLC. With units A and B, the first call stores A in
// slot 1 and moves to slot 2; the second skips A, stores B, clears the slots and goes on to the
// next PLC. Returns 1 when a unit was chosen, otherwise -1.
int ScriptPolling::NextScriptUnit()
{
    const auto open = project();
    const auto polled = script();
    if (!open || !polled)
        return -1;
    const int plcCount = open->colPLCs().Count();
    // Counts PLC ids from 1 up to the number of PLCs and starts over: with three PLCs 1, 2, 3, 1.
    const auto advance = [this, plcCount] { nPollPLC = nPollPLC < plcCount ? nPollPLC + 1 : 1; };
    for (const auto &plc : open->colPLCs()) {
        if (plc->PLCid != nPollPLC)
            continue;
        const int units = plc->colMCunit.Count();
        if (units == 0) {
            // The loop goes on, so a PLC further down the collection can still be taken in this
            // call; after a wrap to 1 it has to wait for the next.
            advance();
            continue;
        }
        // The titles taken in this pass, one slot per unit of the PLC.
        if (int(sVisitedUnits.size()) < units + 1)
            sVisitedUnits.resize(units + 1);
        int k = 1;
        for (const auto &unit : plc->colMCunit) {
            if (k > nNextVisited)
                break;
            const QString &visited = sVisitedUnits[k];
            if (!visited.isEmpty() && visited == unit->MCTitle) {
                ++k;
                continue;
            }
            // Stored before the series is tested, so a unit of another series is ticked off too
            // and does not hold up the walk.
            sVisitedUnits[nNextVisited] = unit->MCTitle;
            if (nNextVisited >= units) {
                // The next PLC shares these slots and must find them empty.
                std::fill(sVisitedUnits.begin(), sVisitedUnits.end(), QString());
                nNextVisited = 1;
                advance();
            } else {
                ++nNextVisited;
            }
            if (unit->name().left(2) == QLatin1String("LQ")) {
                polled->obScriptMCunit = unit;
                polled->obScriptPLC = plc;
                setObCurrentPLC(plc);
                setObCurrentMC(unit);
                fUnitChosen = true;
                return 1;
            }
            // After a unit of another series this call finds one only if that was the PLC's last
            // unit and the next PLC comes later in the collection.
            break;
        }
    }
    return -1;
}

// Each field starts with a four-character tag that is cut off: McUn3 gives 3. A field without its
// tag leaves the former setting in place, and only the unit number decides the result.
bool ScriptPolling::SetScriptUnitComms()
{
    const auto polled = script();
    const auto unit = polled ? polled->obScriptMCunit : nullptr;
    CommsClass &link = commsClass();
    bool taken = false;
    if (unit) {
        if (unit->MCName.startsWith(QLatin1String("McNa")))
            sScriptModel = unit->MCName.mid(4);
        if (unit->MCNe.startsWith(QLatin1String("McNe")))
            link.NetworkId_Scr = unit->MCNe.mid(4);
        if (unit->MCno.startsWith(QLatin1String("McNo")))
            link.Node_Scr = unit->MCno.mid(4);
        if (unit->MCUnitNumber.startsWith(QLatin1String("McUn"))) {
            link.Unit_Scr = unit->MCUnitNumber.mid(4);
            taken = true;
        }
        if (unit->MCResp.startsWith(QLatin1String("Resp"))) {
            // Read with a decimal point whatever the user's regional settings: Resp2.5 gives 2.5.
            // Text that is no number gives 0.
            const double seconds = QLocale::c().toDouble(unit->MCResp.mid(4).trimmed());
            CorvaneInterface::data().ScriptResponseTimeout = seconds;
            Trnx::values().nScriptResponseTime = seconds;
        }
    }
    m_view.setNetLabel(Trnx::CommsAddressText(QStringLiteral("S"),
                                              {link.NetworkId_Scr, link.Node_Scr, link.Unit_Scr}));
    return taken;
}

// Makes sure the row exists, because a store outside the table is dropped: with last row 2 and id
// 5 the table grows to row 5. It is not shrunk here.
int ScriptPolling::scriptRowOf(int plcId)
{
    if (m_scriptTree && m_scriptTree->PLCCorvane.lastRow() < plcId)
        m_scriptTree->PLCCorvane.resizeRows(plcId);
    return plcId;
}

bool ScriptPolling::AddScriptPLC()
{
    events();
    const auto polled = script();
    const auto open = project();
    if (!Trnx::values().fScriptPolling || !polled || !polled->obScriptPLC || !open || !m_scriptTree)
        return false;
    const int plcId = polled->obScriptPLC->PLCid;
    m_scriptTree->PLCCount = qint16(plcId);
    TextTable &links = m_scriptTree->PLCCorvane;
    const int row = scriptRowOf(plcId);
    // An earlier turn has already moved this PLC, so it must not be taken out of the main project
    // again.
    if (!links.cell(row, KeyColumn).isEmpty())
        return true;
    auto &d = CorvaneInterface::data();
    const QString name = QString::number(plcId);
    // The link calls below are passed no name or configuration, so these fields are filled first.
    // In the script's project the PLC is named by its id, in the main one by its own name.
    d.ScriptEntryName = entryText(name);
    d.ScriptEntryDeviceString
            = entryText(Trnx::CutAtNull(open->PLCCorvane.cell(plcId, ConfigColumn)));
    d.EntryName = entryText(Trnx::CutAtNull(open->PLCCorvane.cell(plcId, NameColumn)));
    CorvaneInterface::CorvaneDeletePLC();
    if (!CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("S")))
        return false;
    // The key marks the PLC as taken; addPLCsBack() goes by it.
    links.setCell(row, KeyColumn, QString::fromLocal8Bit(d.ScriptEntryKey).remove(QChar(0)));
    links.setCell(row, NameColumn, name);
    return true;
}

bool ScriptPolling::OpenScriptPLC(const QString &caller)
{
    events();
    const auto polled = script();
    if (!Trnx::values().fScriptPolling || !polled || !polled->obScriptPLC || !m_scriptTree)
        return false;
    auto &d = CorvaneInterface::data();
    TextTable &links = m_scriptTree->PLCCorvane;
    const int row = scriptRowOf(polled->obScriptPLC->PLCid);
    const QString held = links.cell(row, HandleColumn);
    // A handle is still here when an earlier close failed; it is used again instead of opening a
    // second connection.
    if (!held.isEmpty()) {
        d.ScriptPLCHandle = held.toInt();
        return true;
    }
    d.ScriptEntryName = entryText(links.cell(row, NameColumn));
    const qint32 handle = CorvaneInterface::CorvaneOpenPLC(QStringLiteral("S"));
    // Only a negative value is a failure; 0 counts as a handle.
    if (handle < 0) {
        m_view.setBusy(false);
        Trnx::LogEvent(caller + QStringLiteral(" CorvaneOpenPLC"));
        return false;
    }
    d.ScriptPLCHandle = handle;
    links.setCell(row, HandleColumn, QString::number(handle));
    return true;
}

void ScriptPolling::ClosePLC()
{
    const auto polled = script();
    if (!polled || !polled->obScriptPLC || !m_scriptTree)
        return;
    TextTable &links = m_scriptTree->PLCCorvane;
    const int row = scriptRowOf(polled->obScriptPLC->PLCid);
    const QString held = links.cell(row, HandleColumn);
    // The handle is kept when the close fails, so that a later turn or CloseAllPLCs() can still
    // use it.
    if (!held.isEmpty() && CorvaneInterface::CorvaneClosePLCForScript(held.toInt()))
        links.setCell(row, HandleColumn, QString());
}

void ScriptPolling::CloseAllPLCs()
{
    if (!m_scriptTree)
        return;
    TextTable &links = m_scriptTree->PLCCorvane;
    // Starts at 1 because the rows follow the PLC ids, which the walk counts from 1.
    for (int row = 1; row <= links.lastRow(); ++row) {
        const QString held = links.cell(row, HandleColumn);
        if (!held.isEmpty() && CorvaneInterface::CorvaneClosePLCForScript(held.toInt()))
            links.setCell(row, HandleColumn, QString());
    }
}

// Every PLC the run took into the script's link project goes back into the main one, under the
// name, configuration and key it had there.
void ScriptPolling::addPLCsBack()
{
    const auto open = project();
    if (!m_scriptTree || !open)
        return;
    auto &d = CorvaneInterface::data();
    TextTable &links = m_scriptTree->PLCCorvane;
    for (int row = 1; row <= links.lastRow(); ++row) {
        // No key means that the run did not take this PLC, or that it is already back.
        if (links.cell(row, KeyColumn).isEmpty())
            continue;
        d.EntryName = entryText(Trnx::CutAtNull(open->PLCCorvane.cell(row, NameColumn)));
        d.EntryDeviceString = entryText(Trnx::CutAtNull(open->PLCCorvane.cell(row, ConfigColumn)));
        if (CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"))) {
            // The main project gives the PLC a new key, which replaces the old one. Clearing the
            // script's key afterwards keeps a second call from adding the PLC twice.
            open->PLCCorvane.setCell(row, KeyColumn,
                                     QString::fromLocal8Bit(d.EntryKey).remove(QChar(0)));
            links.setCell(row, KeyColumn, QString());
        }
    }
}

} // namespace velumo
