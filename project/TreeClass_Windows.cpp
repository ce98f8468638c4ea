// Closing every editor window of the project before it closes or is replaced.
#include "project/TreeClass.h"

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "project/CurrentProgram.h"
#include "project/ProjectWindows.h"
#include "scripts/clsScript.h"

namespace velumo {

namespace {

void closeUnitWindows(MCClass &unit)
{
    if (const auto table = unit.obMCPositionData(); table && table->IsMyFormShown())
        ProjectWindows::bringToTop(unit.MyPositionsFormHandle);
    unit.CloseMyPositionClass();
    if (const auto set = unit.obMCParameter()) {
        if (set->IsMyFormShown())
            set->ShowMyForm();
        if (set->Dirty())
            Trnx::values().bProjectChanged = true;
    }
    unit.CloseMyParameterClass();
    for (const auto &program : unit.colMCPrograms) {
        if (!program->IsMyFormShown())
            continue;
        ProjectWindows::bringToTop(program->MyGCodesFormHandle());
        ProjectWindows::closeProgram(*program);
    }
}

void noteRefusal(const char *what)
{
    Trnx::LogEvent(QStringLiteral("TreeClass CloseMyWindowsAndUpdateMe %1 not handed back")
                           .arg(QLatin1String(what)));
}

} // namespace

// Goes on past a hand-back that fails: stopping there would leave editor windows of a
// project that is about to be discarded, and their edits would be lost from the model.
void TreeClass::CloseMyWindowsAndUpdateMe()
{
    std::shared_ptr<IGCodeProgram> program = obCurrentProgram();
    if (program)
        ProjectWindows::closeProgram(*program);
    if (!fReturnObjectToCollection(program))
        noteRefusal("program");
    setObCurrentProgram(nullptr);

    std::shared_ptr<MCClass> unit = obCurrentMC();
    closeUnitWindows(*unit);
    if (!fReturnObjectToCollection(unit))
        noteRefusal("unit");
    std::shared_ptr<clsPLC> plc = obCurrentPLC();
    if (!fReturnObjectToCollection(plc))
        noteRefusal("PLC");

    for (const auto &eachPLC : m_colPLCs) {
        for (const auto &eachUnit : eachPLC->colMCunit)
            closeUnitWindows(*eachUnit);
    }
    if (m_script)
        ProjectWindows::closeScriptWindows(*m_script);

    // Last: closing a window can make its document current again on the way.
    releaseCurrentObjects();
}

void TreeClass::UpdateOpenParamObClassMasterID(int iClassMasterCurrentSet, int iClassMasterSetCount)
{
    for (const auto &plc : m_colPLCs) {
        for (const auto &unit : plc->colMCunit) {
            const auto set = unit->obMCParameter();
            if (set && set->IsMyFormShown() && set->iParamClassKey == iClassMasterSetCount) {
                set->iParamClassKey = qint16(iClassMasterCurrentSet);
                return;
            }
        }
    }
}

} // namespace velumo
