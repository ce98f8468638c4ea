#pragma once

#include <QString>

class clsParameters;

// The set's value and limits accessors of one group, chosen by the window that shows it; an
// axis group's accessors read the axis the set gives that window.
namespace ParamAccess {

enum class Group { Unit, FeedRate, Machine, Coordinate, Zone, Servo };

struct Limits
{
    double min = 0;
    double max = 0;
    double calcMax = 0;
    bool valid = false;
};

double value(const clsParameters &set, Group group, const QString &name, bool &fvalid);
void store(clsParameters &set, Group group, const QString &name, double v);
Limits limits(const clsParameters &set, Group group, const QString &name);

} // namespace ParamAccess
