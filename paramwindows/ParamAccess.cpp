/*
 * Routes a read, a store or a limits query to the set's accessor for the group the caller names,
 * so a window can handle every group through one interface of doubles. The unit group differs from
 * the others: its values are text and its limits are 32-bit whole numbers, and both are converted
 * here. Nothing is kept between calls.
 */
#include "paramwindows/ParamAccess.h"

#include "params/clsParameters.h"
#include "platform/NumberRules.h"

namespace ParamAccess {

double value(const clsParameters &set, Group group, const QString &name, bool &fvalid)
{
    switch (group) {
    case Group::Unit:
        // The unit group keeps the value as entered; it reads as the number it begins with.
        return velumo::NumberRules::Val(set.UnitParam(fvalid, name)).value_or(0);
    case Group::FeedRate:
        return set.FeedRateParam(fvalid, name);
    case Group::Machine:
        return set.MachineParam(fvalid, name);
    case Group::Coordinate:
        return set.CoordinateParam(fvalid, name);
    case Group::Zone:
        return set.ZoneParam(fvalid, name);
    case Group::Servo:
        return set.ServoParam(fvalid, name);
    }
    // Reached only for a number outside the enum; fvalid is then untouched. The switch has no
    // default, which lets a compiler warn when a new group is not handled.
    return 0;
}

void store(clsParameters &set, Group group, const QString &name, double v)
{
    // The flag is dropped after the call. A caller that must know whether the value was accepted
    // has to read it back through value.
    bool fvalid = false;
    switch (group) {
    case Group::Unit:
        set.setUnitParam(fvalid, name, v);
        break;
    case Group::FeedRate:
        set.setFeedRateParam(fvalid, name, v);
        break;
    case Group::Machine:
        set.setMachineParam(fvalid, name, v);
        break;
    case Group::Coordinate:
        set.setCoordinateParam(fvalid, name, v);
        break;
    case Group::Zone:
        set.setZoneParam(fvalid, name, v);
        break;
    case Group::Servo:
        set.setServoParam(fvalid, name, v);
        break;
    }
}

Limits limits(const clsParameters &set, Group group, const QString &name)
{
    Limits l;
    switch (group) {
    case Group::Unit: {
        // Preset to 0 because clsUnitParameters::MinMax leaves an output alone when the name or
        // the limit cannot be read.
        qint32 low = 0;
        qint32 high = 0;
        l.valid = set.UnitMinMax(name, low, high);
        l.min = low;
        l.max = high;
        // The unit accessor gives no separate calculated maximum, so the plain one serves for
        // both.
        l.calcMax = high;
        break;
    }
    case Group::FeedRate:
        l.valid = set.FeedRateMinMax(name, l.min, l.max, l.calcMax);
        break;
    case Group::Machine:
        l.valid = set.MachineMinMax(name, l.min, l.max, l.calcMax);
        break;
    case Group::Coordinate:
        l.valid = set.CoordinateMinMax(name, l.min, l.max, l.calcMax);
        break;
    case Group::Zone:
        l.valid = set.ZoneMinMax(name, l.min, l.max, l.calcMax);
        break;
    case Group::Servo:
        l.valid = set.ServoMinMax(name, l.min, l.max, l.calcMax);
        break;
    }
    return l;
}

} // namespace ParamAccess
