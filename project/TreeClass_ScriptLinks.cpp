// The project's PLCs taken out of the program's communications project while the download
// script runs and put back after; and the model as a whole: an older script taken in, and the
// whole model let go.
#include "project/TreeClass.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "scripts/clsScript.h"

namespace velumo {

// Runs only while fScriptPolling is set, and ReOpenProjectAfterScript only once it is clear, so
// the flag has to change before the matching call or nothing happens.
void TreeClass::RemoveProjectforScript()
{
    if (!Trnx::values().fScriptPolling)
        return;
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    for (const auto &plc : m_colPLCs) {
        // PLCid doubles as the row in PLCCorvane, where column 1 holds the key, 3 the
        // configuration and 4 the name.
        const int row = plc->PLCid;
        d.ScriptEntryKey = PLCCorvane.cell(row, 1).toLatin1();
        d.ScriptEntryDeviceString = PLCCorvane.cell(row, 3).toLatin1();
        d.ScriptEntryName = PLCCorvane.cell(row, 4).toLatin1();
        d.EntryName = PLCCorvane.cell(row, 4).toLatin1();
        CorvaneInterface::CorvaneDeletePLC();
    }
}

void TreeClass::ReOpenProjectAfterScript()
{
    if (Trnx::values().fScriptPolling)
        return;
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    // The entries are rebuilt from PLCCorvane, which RemoveProjectforScript only reads.
    for (const auto &plc : m_colPLCs) {
        const int row = plc->PLCid;
        d.EntryName = PLCCorvane.cell(row, 4).toLatin1();
        d.EntryDeviceString = PLCCorvane.cell(row, 3).toLatin1();
        d.EntryKey = PLCCorvane.cell(row, 1).toLatin1();
        CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"));
    }
}

bool TreeClass::ImportV1ScriptFile(const QString &sImportFileName)
{
    if (sImportFileName.isEmpty() || !FileHandling::bFileExists(sImportFileName))
        return false;
    setWorkingFileName(sImportFileName);
    // Loaded into an object of its own, so a file that fails to load leaves the present script in
    // place.
    auto script = std::make_shared<clsScript>();
    if (!script->V1LoadFile(sImportFileName))
        return false;
    m_script = std::move(script);
    return true;
}

// Works from the inside out: documents and programs, then units, then PLCs. A PLC or unit that
// another shared pointer keeps alive is left empty and no longer holds on to its parts.
void TreeClass::ReleaseProjectModel()
{
    for (const auto &plc : m_colPLCs) {
        for (const auto &unit : plc->colMCunit) {
            unit->setObMCParameter(nullptr);
            unit->setObMCPositionData(nullptr);
            unit->colMCPrograms = KeyedCollection<IGCodeProgram>{};
        }
        plc->colMCunit = KeyedCollection<MCClass>{};
    }
    m_colPLCs = KeyedCollection<clsPLC>{};
    if (m_script) {
        // Without this, the script's references would keep a unit and a PLC alive for as long as
        // someone else holds the script.
        m_script->obScriptMCunit = nullptr;
        m_script->obScriptPLC = nullptr;
        m_script = nullptr;
    }
}

} // namespace velumo
