/*
 * Builds, copies and tears down the groups and workbooks of one parameter set, and keeps its
 * model, names, changed flags and per-window state. The set needs a model from setMCType before
 * NewParameters can fill it, either from the unit database or by cloning a blank set. Each group
 * points back to its set and to a workbook the set owns, so groups are released before their books
 * are replaced. Lookups by axis or window check the index first and fall back to a neutral value.
 */
#include "params/clsParameters.h"

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "params/ParamModelCache.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/Database.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/workbook/Workbook.h"

#include <cmath>

// An axis slot is either null or holds all five groups. Dirty and setDirty rely on this: they test
// the slot once and then use its members without further checks.
struct clsParameters::AxisGroups
{
    std::unique_ptr<clsFeedRateParameters> feedRate;
    std::unique_ptr<clsCoordinateParameters> coordinate;
    std::unique_ptr<clsZoneParameters> zone;
    std::unique_ptr<clsServoParameters> servo;
    std::unique_ptr<clsMachineParameters> machine;
};

namespace {

struct ModelEntry
{
    const char *name;
    qint16 axes;
    int filterId;
};

// setMCType searches this table, so a model missing here cannot be selected. The RN700-MV481 row,
// for example, gives four axes and filter string 1594.
constexpr ModelEntry kModels[] = {
        {"T310K-MV281", 2, 1594}, {"RN700-MV281", 2, 1594}, {"RN700-MV481", 4, 1594},
        {"LQ5W-MV281", 2, 1595},  {"LQ5W-MV481", 4, 1595},
};

// Cuts the link to the set before destroying the group, so the group's destructor cannot reach
// back into a set that is itself being torn down.
template<typename Group>
void release(std::unique_ptr<Group> &group)
{
    if (group)
        group->clsMother = nullptr;
    group.reset();
}

} // namespace

clsParameters::clsParameters()
    : m_setTag(GeneralCode::NextWindowId())
{}

// Runs while the members are still alive, so the groups lose their back pointers before the
// workbooks go. It is defined here because unique_ptr needs the complete group types to delete
// them.
clsParameters::~clsParameters()
{
    KillParameterSubClasses();
}

bool clsParameters::NewParameters()
{
    if (m_mcType.isEmpty()) {
        velumo::msgBox(velumo::LoadResString(1661), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation);
        Trnx::LogEvent(
                QStringLiteral("Motion controller type not set in clsParameters.NewParameters. "));
        return false;
    }
    const velumo::BusyCursor busy;
    // The old groups hold raw pointers to the old workbooks, so they must go before the books are
    // replaced below.
    KillParameterSubClasses();

    m_unitBook = std::make_unique<velumo::Workbook>();
    m_unitGroup = std::make_unique<clsUnitParameters>();
    m_unitGroup->clsMother = this;
    m_unitGroup->bvParams = m_unitBook.get();
    auto database = velumo::Database::open(Trnx::values().currentUnitDatabase,
                                           velumo::Database::Access::ReadOnly);
    // A database that fails to open is passed on as null and does not stop the build: the method
    // still returns true.
    velumo::Database *unitDatabase = database ? &*database : nullptr;
    LoadUnitDefaults(unitDatabase);

    // Every axis reads the same definitions: the first axis is built from the database and
    // the others start as copies of it.
    m_axisBooks[0] = std::make_unique<velumo::Workbook>();
    auto first = std::make_unique<AxisGroups>();
    first->feedRate = std::make_unique<clsFeedRateParameters>();
    first->coordinate = std::make_unique<clsCoordinateParameters>();
    first->zone = std::make_unique<clsZoneParameters>();
    first->servo = std::make_unique<clsServoParameters>();
    first->machine = std::make_unique<clsMachineParameters>();
    attachAxisGroups(*first, 0);
    m_axisGroups[0] = std::move(first);
    // Must come after the attach and before the loop, since the clones take over what the first
    // book and groups hold at that moment.
    LoadAxisDefinitions(unitDatabase, *m_axisBooks[0], 0);
    for (int a = 1; a < kAxes; ++a) {
        m_axisBooks[a] = m_axisBooks[0]->clone();
        m_axisGroups[a] = copyAxisGroups(*m_axisGroups[0], a);
    }
    SetUpMSU_DU();
    return true;
}

// Copies each group from its counterpart, then points the copies at this set and at the given
// axis's book. That book must already be in m_axisBooks, or the copies would get a null workbook.
std::unique_ptr<clsParameters::AxisGroups> clsParameters::copyAxisGroups(const AxisGroups &from,
                                                                         int axis)
{
    auto groups = std::make_unique<AxisGroups>();
    groups->feedRate = std::make_unique<clsFeedRateParameters>(*from.feedRate);
    groups->coordinate = std::make_unique<clsCoordinateParameters>(*from.coordinate);
    groups->zone = std::make_unique<clsZoneParameters>(*from.zone);
    groups->servo = std::make_unique<clsServoParameters>(*from.servo);
    groups->machine = std::make_unique<clsMachineParameters>(*from.machine);
    attachAxisGroups(*groups, axis);
    return groups;
}

void clsParameters::attachAxisGroups(AxisGroups &groups, int axis)
{
    for (AxisParamGroup *group : {static_cast<AxisParamGroup *>(groups.feedRate.get()),
                                  static_cast<AxisParamGroup *>(groups.coordinate.get()),
                                  static_cast<AxisParamGroup *>(groups.zone.get()),
                                  static_cast<AxisParamGroup *>(groups.servo.get()),
                                  static_cast<AxisParamGroup *>(groups.machine.get())}) {
        group->clsMother = this;
        group->bvParams = m_axisBooks[axis].get();
        group->MyAxis = qint16(axis);
    }
}

bool clsParameters::NewParameters(ParamModelCache &models)
{
    const clsParameters *blank = m_mcType.isEmpty() ? nullptr : models.blank(m_mcType);
    if (!blank)
        return NewParameters();
    KillParameterSubClasses();

    // The source set stays as it is: its books are cloned and its groups copied. It must have its
    // unit group and all four axes built, because nothing is checked for null here.
    m_unitBook = blank->m_unitBook->clone();
    m_unitGroup = std::make_unique<clsUnitParameters>(*blank->m_unitGroup);
    m_unitGroup->clsMother = this;
    m_unitGroup->bvParams = m_unitBook.get();
    for (int a = 0; a < kAxes; ++a) {
        m_axisBooks[a] = blank->m_axisBooks[a]->clone();
        m_axisGroups[a] = copyAxisGroups(*blank->m_axisGroups[a], a);
    }
    SetUpMSU_DU();
    return true;
}

// The workbooks stay, so UnitBook and AxisBook still answer afterwards while the group accessors
// give null. A second call finds empty slots and does nothing.
void clsParameters::KillParameterSubClasses()
{
    release(m_unitGroup);
    for (auto &groups : m_axisGroups) {
        if (!groups)
            continue;
        release(groups->machine);
        release(groups->coordinate);
        release(groups->feedRate);
        release(groups->zone);
        release(groups->servo);
        groups.reset();
    }
}

bool clsParameters::hasGroups() const
{
    return m_unitGroup != nullptr;
}

void clsParameters::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    setDirty(true);
}

void clsParameters::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    setDirty(true);
}

// Writes the fields directly instead of through setTitle, so giving a default name does not mark
// the set changed.
void clsParameters::DefaultName(const QString &name)
{
    m_title = name;
    m_caption = name;
}

// The comparison is exact, including case. Existing groups are not rebuilt here, so NewParameters
// has to follow for them to match the new model.
void clsParameters::setMCType(const QString &model)
{
    for (const ModelEntry &entry : kModels) {
        if (model != QLatin1String(entry.name))
            continue;
        m_mcType = model;
        m_numberOfAxes = entry.axes;
        m_fileFilter = velumo::LoadResString(entry.filterId);
        return;
    }
}

void clsParameters::setCurrentAxis(qint16 axis)
{
    if (validAxis(axis))
        m_currentAxis = axis;
}

bool clsParameters::Dirty() const
{
    if (m_setDirty || (m_unitGroup && m_unitGroup->Dirty()))
        return true;
    for (int a = 0; a < m_numberOfAxes; ++a) {
        const AxisGroups *groups = groupsOf(a);
        if (!groups)
            continue;
        if (groups->machine->Dirty() || groups->feedRate->Dirty() || groups->coordinate->Dirty()
            || groups->zone->Dirty() || groups->servo->Dirty())
            return true;
    }
    return false;
}

// Compares with the combined state, so asking for the state already reached does nothing. Clearing
// leaves the project's own changed flag as it was.
void clsParameters::setDirty(bool dirty)
{
    if (dirty == Dirty())
        return;
    if (dirty) {
        m_setDirty = true;
        Trnx::values().bProjectChanged = true;
        return;
    }
    m_setDirty = false;
    if (m_unitGroup)
        m_unitGroup->setDirty(false);
    for (int a = 0; a < m_numberOfAxes; ++a) {
        const AxisGroups *groups = groupsOf(a);
        if (!groups)
            continue;
        groups->machine->setDirty(false);
        groups->feedRate->setDirty(false);
        groups->coordinate->setDirty(false);
        groups->zone->setDirty(false);
        groups->servo->setDirty(false);
    }
}

qint16 clsParameters::WinState(int w) const
{
    return validWindow(w) ? m_winState[w] : 0;
}

void clsParameters::setWinState(int w, qint16 state)
{
    if (validWindow(w))
        m_winState[w] = state;
}

// An unknown window reads as axis 0, so windowGroups then leads to the first axis and not to null.
qint16 clsParameters::WindowAxis(int w) const
{
    return validWindow(w) ? m_windowAxis[w] : 0;
}

// The axis is stored unchecked and tested later by groupsOf: a value such as 7 makes the window's
// group lookups give null.
void clsParameters::setWindowAxis(int w, qint16 axis)
{
    // The axis picture of the window is the window's own business (it reads WindowAxis).
    if (validWindow(w))
        m_windowAxis[w] = axis;
}

void clsParameters::setDeleteWindow(int w, bool closing)
{
    if (validWindow(w))
        m_deleteWindow[w] = closing;
}

bool clsParameters::DeleteWindow(int w) const
{
    return validWindow(w) && m_deleteWindow[w];
}

qint16 clsParameters::MSU(int axis) const
{
    return validAxis(axis) ? m_msu[axis] : 0;
}

// The code is the number of decimals, so 3 gives "0.000". An axis out of range has MSU 0 and gives
// "0", while a code outside 0 to 4 gives an empty text.
QString clsParameters::MSUFormat(int axis) const
{
    switch (MSU(axis)) {
    case 0:
        return QStringLiteral("0");
    case 1:
        return QStringLiteral("0.0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("0.000");
    case 4:
        return QStringLiteral("0.0000");
    default:
        return {};
    }
}

QString clsParameters::DU(int axis) const
{
    // -1 marks a bad axis and fails the range test below. Codes 0 to 3 map to consecutive strings,
    // so code 2 loads string 330.
    const qint16 code = validAxis(axis) ? m_du[axis] : -1;
    if (code < 0 || code > 3)
        return {};
    return velumo::LoadResString(328 + code);
}

const clsParameters::AxisGroups *clsParameters::groupsOf(int axis) const
{
    return validAxis(axis) ? m_axisGroups[axis].get() : nullptr;
}

const clsParameters::AxisGroups *clsParameters::windowGroups(int w) const
{
    return groupsOf(WindowAxis(w));
}

// Const covers the set's pointer and not the group, so even a const set hands out a group that can
// be changed. The set keeps ownership, and a rebuild leaves earlier pointers dangling.
clsMachineParameters *clsParameters::MachineGroup(int axis) const
{
    const AxisGroups *groups = groupsOf(axis);
    return groups ? groups->machine.get() : nullptr;
}

clsCoordinateParameters *clsParameters::CoordinateGroup(int axis) const
{
    const AxisGroups *groups = groupsOf(axis);
    return groups ? groups->coordinate.get() : nullptr;
}

clsFeedRateParameters *clsParameters::FeedRateGroup(int axis) const
{
    const AxisGroups *groups = groupsOf(axis);
    return groups ? groups->feedRate.get() : nullptr;
}

clsZoneParameters *clsParameters::ZoneGroup(int axis) const
{
    const AxisGroups *groups = groupsOf(axis);
    return groups ? groups->zone.get() : nullptr;
}

clsServoParameters *clsParameters::ServoGroup(int axis) const
{
    const AxisGroups *groups = groupsOf(axis);
    return groups ? groups->servo.get() : nullptr;
}

velumo::Workbook *clsParameters::AxisBook(int axis) const
{
    return validAxis(axis) ? m_axisBooks[axis].get() : nullptr;
}
