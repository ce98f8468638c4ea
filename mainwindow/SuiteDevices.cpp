// The new project of a suite start-up, filled from the suite's devices: its PLCs from the
// middleware configurations the suite hands over, and its target MC unit.
#include "mainwindow/frmMDI.h"

#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/DefaultDocuments.h"
#include "mainwindow/NewPLC.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/SuiteLink.h"
#include "model/MCClass.h"
#include "model/UnitNumbers.h"
#include "model/clsPLC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"

#include <QLabel>
#include <QTabBar>

namespace {

// Columns of a PLC's row in the project's PLCCorvane table.
constexpr int KeyColumn = 1;
constexpr int ConfigColumn = 3;
constexpr int NameColumn = 4;
const QLatin1String SerialModel("T310K-MV281");

// Reads a table cell up to its first NUL, so that padding does not travel into a configuration
// text or an entry name.
QString cell(const velumo::TreeClass &project, int plcId, int column)
{
    const QString text = project.PLCCorvane.cell(plcId, column);
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// The list shares the project's PLC objects, so it is valid for a check but does not follow later
// additions or removals.
std::vector<std::shared_ptr<velumo::clsPLC>> plcsOf(const velumo::TreeClass &project)
{
    std::vector<std::shared_ptr<velumo::clsPLC>> plcs;
    for (int i = 0; i < project.colPLCs().Count(); ++i)
        plcs.push_back(project.colPLCs().at(i));
    return plcs;
}

// A tool the menu model does not have is passed over.
void enableTool(velumo::MenuBarModel &menus, const char *band, const char *tool, bool enabled)
{
    if (velumo::MenuTool *found = menus.tool(QLatin1String(band), QLatin1String(tool)))
        found->setEnabled(enabled);
}

} // namespace

// The PLC is made from the link entry that CorvaneAddPLC leaves behind, so without one nothing is
// added and the project is marked unchanged.
void frmMDI::AddPLCFromPylonetConfigFile(bool isTarget)
{
    if (!CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"))) {
        Trnx::values().bProjectChanged = false;
        return;
    }
    addPLCOfLinkEntry(*this, isTarget);
}

void frmMDI::AddMCUnitFromPylonetConfigFile(const QString &sName, const QString &sModelName,
                                            const QString &sUnitNumber)
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    const std::shared_ptr<velumo::clsPLC> plc = velumo::obCurrentPLC();
    // A unit needs a PLC to join: the suite's devices gave none this project could take.
    if (!project || !plc)
        return;
    // A PLC that already has units gets its current one handed back before the new unit takes that
    // place. If that fails, nothing has been changed yet.
    if (plc->colMCunit.Count() > 0) {
        std::shared_ptr<velumo::MCClass> current = velumo::obCurrentMC();
        if (!project->fReturnObjectToCollection(current))
            return;
    }
    // The new unit becomes current at once but joins the project only at the end, after its name
    // and number have passed the checks.
    auto unit = std::make_shared<velumo::MCClass>();
    velumo::setObCurrentMC(unit);
    unit->bHalvon = fOpenedBySuite;
    unit->bProtect = fOpenedBySuite;

    const QString name = sName.isEmpty() ? QStringLiteral("MC") : sName;
    // The name is checked with the list of all the project's PLCs, the unit number further down
    // with this PLC alone.
    if (!velumo::fCheckUniqueMCName(plcsOf(*project), name, unit->MCid, *plc)) {
        velumo::msgBox(velumo::LoadResString(1909), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
        return;
    }
    velumo::CommsClass &record = velumo::commsClass();
    record.MCName = name;
    // Texts kept in the unit carry a four-letter prefix, such as McTi, McUn, McNa or Resp, which
    // readers have to strip. The communication record and MCNodeName hold the plain text.
    unit->MCTitle = QStringLiteral("McTi") + name;
    unit->MCNodeName = sModelName;

    const QString model = suiteUnitModel(sModelName);
    m_suiteUnitModel = model;
    if (!velumo::fCheckUniqueMCUnitNumber(sUnitNumber, unit->MCid, *plc)) {
        velumo::msgBox(velumo::LoadResString(1910), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
        return;
    }
    // The serial units answer as unit 0 of their line.
    record.Unit = model.startsWith(u"T3", Qt::CaseInsensitive) ? QStringLiteral("0") : sUnitNumber;
    // The destination follows the record's unit, not the suite's number: a T3 model with number 3
    // is addressed as 0 but still stored as McUn3. Text that is not a number also gives 0.
    CorvaneInterface::data().CommandBuffer.setDestination(quint16(record.Unit.toInt()));
    unit->MCUnitNumber = QStringLiteral("McUn") + sUnitNumber;
    Trnx::values().bProjectChanged = true;

    // With an empty model the unit keeps the name it was created with, and the serial test below
    // then goes by that name.
    if (!model.isEmpty()) {
        unit->setName(model);
        unit->MCName = QStringLiteral("McNa") + model;
        m_status->lblMCName()->setText(model);
        const bool lq5 = model.contains(u"LQ5", Qt::CaseInsensitive);
        enableTool(*m_menuModel, "OnLineMenu", "MenuOnLineErrorLog", lq5);
        enableTool(*m_menuModel, "ToolBar", "MenuOnLineDododArida", lq5);
    }
    // The response time is held in four places, as prefixed text and as numbers, and all of them
    // have to agree.
    unit->MCResp = QStringLiteral("Resp10");
    record.RespTime = 10;
    CorvaneInterface::data().ResponseTimeout = 10;
    unit->ResponseTime = 10;

    // A serial unit takes its port from the communication record, so port 2 becomes COM2. For
    // other units the PLC's configuration is rewritten, if withUnitTimeout returns a new text.
    const bool serial = unit->name().compare(SerialModel, Qt::CaseInsensitive) == 0;
    if (serial) {
        unit->COMport = QStringLiteral("COM") + QString::number(record.PortNo).trimmed();
    } else if (const auto config = withUnitTimeout(cell(*project, plc->PLCid, ConfigColumn))) {
        project->UpdateCorvaneArray(ConfigColumn, plc->PLCid, *config);
    }
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    // The entry is read after the table update above, so the device string includes the new
    // timeout.
    d.EntryKey = cell(*project, plc->PLCid, KeyColumn).toLatin1();
    d.EntryDeviceString = cell(*project, plc->PLCid, ConfigColumn).toLatin1();
    d.EntryName = cell(*project, plc->PLCid, NameColumn).toLatin1();
    // A serial unit leaves the middleware's PLC entry alone; for the others the changed
    // configuration is passed on under the entry's name.
    if (!serial)
        CorvaneInterface::CorvaneChangePLC(d.EntryName);

    // The unit is complete by now, with its name, number, port and response time, before it is
    // added with its default documents.
    addUnitWithDefaultDocuments(*project, plc, unit);
    m_status->lblMCName()->clear();
}
