/*
 * Lets the editor windows read, write and get the limits of a parameter by name without knowing
 * which axis is meant. A call turns its window number into an axis through WindowAxis, fetches
 * that axis's group and forwards to it, or gives a neutral result when there is no group. The axis
 * is looked up on each call, so setWindowAxis decides where the next read or write lands. Unit
 * values skip this step because the set has one unit group for all axes.
 */
#include "params/clsParameters.h"

#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"

// The editor windows' way to the groups: each window reaches the group of the axis it shows.

namespace {

// These numbers index the per-window axis array and must agree with the window ids in the class.
// The unit window, 0, needs no constant since its group has no axis.
constexpr int kFeedRateWindow = 1;
constexpr int kMachineWindow = 2;
constexpr int kCoordinateWindow = 3;
constexpr int kZoneWindow = 4;
constexpr int kServoWindow = 5;

template<typename Group>
double readFrom(const Group *group, bool &fvalid, const QString &sName)
{
    return group ? group->ParamValue(fvalid, sName) : 0.0;
}

// Without a group the value is dropped and the caller gets no sign of it.
template<typename Group>
void storeTo(Group *group, bool &fvalid, const QString &sName, double value)
{
    if (group)
        group->setParamValue(fvalid, sName, value);
}

// On false from a missing group the three limits are left untouched, so they must not be used
// before the result is checked.
template<typename Group>
bool limitsOf(const Group *group, const QString &sName, double &vMin, double &vMax,
              double &vCalcMax)
{
    return group ? group->MinMax(sName, vMin, vMax, vCalcMax) : false;
}

} // namespace

QString clsParameters::UnitParam(bool &fvalid, const QString &sName) const
{
    return m_unitGroup ? m_unitGroup->ParamValue(fvalid, sName) : QString();
}

void clsParameters::setUnitParam(bool &fvalid, const QString &sName, double value)
{
    if (m_unitGroup)
        m_unitGroup->setParamValue(fvalid, sName, value);
}

bool clsParameters::UnitMinMax(const QString &sName, qint32 &nMin, qint32 &nMax) const
{
    return m_unitGroup ? m_unitGroup->MinMax(sName, nMin, nMax) : false;
}

// If the machine window shows axis 1, WindowAxis(2) gives 1 and the value comes from the Y axis's
// machine group.
double clsParameters::MachineParam(bool &fvalid, const QString &sName) const
{
    return readFrom(MachineGroup(WindowAxis(kMachineWindow)), fvalid, sName);
}

void clsParameters::setMachineParam(bool &fvalid, const QString &sName, double value)
{
    storeTo(MachineGroup(WindowAxis(kMachineWindow)), fvalid, sName, value);
}

bool clsParameters::MachineMinMax(const QString &sName, double &vMin, double &vMax,
                                  double &vCalcMax) const
{
    return limitsOf(MachineGroup(WindowAxis(kMachineWindow)), sName, vMin, vMax, vCalcMax);
}

double clsParameters::FeedRateParam(bool &fvalid, const QString &sName) const
{
    return readFrom(FeedRateGroup(WindowAxis(kFeedRateWindow)), fvalid, sName);
}

// Each window keeps its own axis, so this may write to X while the machine window shows U.
void clsParameters::setFeedRateParam(bool &fvalid, const QString &sName, double value)
{
    storeTo(FeedRateGroup(WindowAxis(kFeedRateWindow)), fvalid, sName, value);
}

bool clsParameters::FeedRateMinMax(const QString &sName, double &vMin, double &vMax,
                                   double &vCalcMax) const
{
    return limitsOf(FeedRateGroup(WindowAxis(kFeedRateWindow)), sName, vMin, vMax, vCalcMax);
}

double clsParameters::CoordinateParam(bool &fvalid, const QString &sName) const
{
    return readFrom(CoordinateGroup(WindowAxis(kCoordinateWindow)), fvalid, sName);
}

void clsParameters::setCoordinateParam(bool &fvalid, const QString &sName, double value)
{
    storeTo(CoordinateGroup(WindowAxis(kCoordinateWindow)), fvalid, sName, value);
}

bool clsParameters::CoordinateMinMax(const QString &sName, double &vMin, double &vMax,
                                     double &vCalcMax) const
{
    return limitsOf(CoordinateGroup(WindowAxis(kCoordinateWindow)), sName, vMin, vMax, vCalcMax);
}

double clsParameters::ZoneParam(bool &fvalid, const QString &sName) const
{
    return readFrom(ZoneGroup(WindowAxis(kZoneWindow)), fvalid, sName);
}

void clsParameters::setZoneParam(bool &fvalid, const QString &sName, double value)
{
    storeTo(ZoneGroup(WindowAxis(kZoneWindow)), fvalid, sName, value);
}

bool clsParameters::ZoneMinMax(const QString &sName, double &vMin, double &vMax,
                               double &vCalcMax) const
{
    return limitsOf(ZoneGroup(WindowAxis(kZoneWindow)), sName, vMin, vMax, vCalcMax);
}

double clsParameters::ServoParam(bool &fvalid, const QString &sName) const
{
    return readFrom(ServoGroup(WindowAxis(kServoWindow)), fvalid, sName);
}

void clsParameters::setServoParam(bool &fvalid, const QString &sName, double value)
{
    storeTo(ServoGroup(WindowAxis(kServoWindow)), fvalid, sName, value);
}

bool clsParameters::ServoMinMax(const QString &sName, double &vMin, double &vMax,
                                double &vCalcMax) const
{
    return limitsOf(ServoGroup(WindowAxis(kServoWindow)), sName, vMin, vMax, vCalcMax);
}

// Follows the axis of the machine window, whichever window asks.
double clsParameters::ABSEncValue() const
{
    const clsMachineParameters *group = MachineGroup(WindowAxis(kMachineWindow));
    return group ? group->ABSEncValue() : 0.0;
}

double clsParameters::AbsSoftReset() const
{
    const clsMachineParameters *group = MachineGroup(WindowAxis(kMachineWindow));
    return group ? group->AbsSoftReset() : 0.0;
}

// The axis comes from window w but the group is always the machine group: a servo window on axis 2
// reads machine group 2. A w outside 0 to 5 falls back to axis 0.
QString clsParameters::DUScreenMap(int index, int w) const
{
    const clsMachineParameters *group = MachineGroup(WindowAxis(w));
    return group ? group->GetDUFileScreenMap(index) : QString();
}
