#pragma once

#include <QString>
#include <memory>

namespace velumo {
class IParameterSet;
class IPositionData;
class MCClass;
class clsPLC;
} // namespace velumo

// The documents a unit is given when it is made, and their four description lines: the kind
// of data (string `kindString`), the project's title, "PLC:" and the PLC's title, "MC: " and
// the unit's name, each trimmed, separated by CR LF.
namespace DefaultDocuments {

QString description(int kindString, const velumo::clsPLC &plc, const velumo::MCClass &unit);

// A parameter set of the unit's model with the model's defaults, titled as given.
std::shared_ptr<velumo::IParameterSet>
parameterSet(const velumo::clsPLC &plc, const velumo::MCClass &unit, const QString &title);

// An empty position table titled as given, under the placeholder file name.
std::shared_ptr<velumo::IPositionData> positions(const velumo::clsPLC &plc,
                                                 const velumo::MCClass &unit, const QString &title,
                                                 const QString &fileName);

} // namespace DefaultDocuments
