#pragma once

#include <QString>

class clsParameters;

// Whether a whole parameter set is valid, and where its first invalid parameter is shown.
namespace ParamValidity {

// The unit group and every group of the set's first NumberOfAxes axes are valid.
bool Validate(const clsParameters &set);

struct ErrorPlace
{
    int window = -1; // -1 none, 0 the unit window, else the window of the group
    int axis = -1;   // -1 for the unit window
    QString name;    // the parameter's mnemonic (empty when the unit group cannot name it)
};
// Per axis, the first invalid group in the order machine, feed rate, coordinate, zone, servo;
// an invalid unit group comes first.
ErrorPlace NextError(const clsParameters &set);

} // namespace ParamValidity
