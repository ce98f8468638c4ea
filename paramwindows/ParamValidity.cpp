/*
 * Searches a set's groups in a fixed order for the first invalid parameter. Validate rests on the
 * same search, so the two agree, except that a set without groups is invalid with no place to
 * show.
 */
#include "paramwindows/ParamValidity.h"

#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"

namespace ParamValidity {

namespace {

struct GroupOfWindow
{
    int window;
    const AxisParamGroup *group;
};

} // namespace

ErrorPlace NextError(const clsParameters &set)
{
    QString name;
    if (const clsUnitParameters *unit = set.UnitGroup(); unit && !unit->Valid(name))
        return {0, -1, name};
    // Axes come before groups: with errors in the servo group of axis 0 and the machine group of
    // axis 1, the result is window 5, axis 0.
    for (int a = 0; a < set.NumberOfAxes() && a < clsParameters::kAxes; ++a) {
        const GroupOfWindow order[] = {{2, set.MachineGroup(a)},
                                       {1, set.FeedRateGroup(a)},
                                       {3, set.CoordinateGroup(a)},
                                       {4, set.ZoneGroup(a)},
                                       {5, set.ServoGroup(a)}};
        for (const GroupOfWindow &entry : order) {
            // Keeps text left by an earlier group out of this one's result.
            name.clear();
            if (entry.group && !entry.group->Valid(name))
                return {entry.window, a, name};
        }
    }
    return {};
}

bool Validate(const clsParameters &set)
{
    return set.hasGroups() && NextError(set).window < 0;
}

} // namespace ParamValidity
