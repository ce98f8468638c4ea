/*
 * Passes a new language code and the database path found for it to the current unit and then to
 * the units of the open project, once installUnitLanguageFollower has registered
 * unitsFollowLanguage as the listener for language changes.
 */
#include "project/UnitLanguage.h"

#include "comms/CorvaneInterface.h"
#include "core/LanguageChange.h"
#include "core/ProgramValues.h"
#include "core/Startup.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "project/TreeClass.h"

namespace velumo {

namespace {

void takeLanguage(MCClass &unit, const QString &code, const QString &database)
{
    unit.setLanguage(code);
    unit.SetGroups();
    QString path = database;
    unit.setDatabase(path);
}

} // namespace

void unitsFollowLanguage(const QString &code)
{
    const QString database = Trnx::DatabaseFor(Trnx::values().sProgramFolder, code);
    // A name that no language has: the next monitor window fills the table again.
    CorvaneInterface::data().DisplayUnitNames[0] = QStringLiteral("???");
    // The current unit is served before the project is looked up, so it follows the language even
    // when no project is open.
    const std::shared_ptr<MCClass> current = obCurrentMC();
    takeLanguage(*current, code, database);
    const std::shared_ptr<TreeClass> project = currentProject();
    if (!project)
        return;
    for (const auto &plc : project->colPLCs()) {
        for (const auto &unit : plc->colMCunit) {
            if (unit != current)
                takeLanguage(*unit, code, database);
        }
    }
}

void installUnitLanguageFollower()
{
    Trnx::setLanguageChangeListener(&unitsFollowLanguage);
}

} // namespace velumo
