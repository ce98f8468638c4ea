#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace velumo {

class clsPLC;
class MCClass;

// The leading number of a text with "." as the decimal point: blanks skipped, reading stops
// at the first other character, 0 when there is none.
double leadingNumber(const QString &text);

// The unit number of a unit: the number behind the tag of its MCUnitNumber.
int unitNumberOf(const MCClass &unit);

// How many unit numbers above its own a unit of the model takes as well.
int unitNumberSpan(const QString &model);

// Whether the unit numbers the unit would take at `unitNumber` are clear of the PLC's other
// units. Without `compareWithAll` the unit itself (by its id) is left out; the scan upwards
// gives up after `scanBound` numbers.
bool bUnitNumbersFree(const clsPLC &plc, const MCClass &unit, int unitNumber, int scanBound,
                      bool compareWithAll = false);

// True when no unit of the project's PLCs has the title "McTi" & name (letter case ignored),
// leaving out only the unit of id `mcId` in `ownPlc`: ids count per PLC, so a unit of another
// PLC with the same id and name is a clash. A unit not added yet has id 0.
bool fCheckUniqueMCName(const std::vector<std::shared_ptr<clsPLC>> &plcs, const QString &name,
                        int mcId, const clsPLC &ownPlc);
// True when no unit of the PLC other than the one with id `mcId` has "McUn" & the unit text
// (letter case ignored, so "5" and "05" differ).
bool fCheckUniqueMCUnitNumber(const QString &unitText, int mcId, const clsPLC &plc);

} // namespace velumo
