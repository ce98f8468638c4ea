#pragma once

#include "gcode/RuleSlots.h"
#include "gcode/RuleTables.h"

#include <QString>

#include <memory>

namespace velumo {

// The rule tables of one model as built from one state of a rule file, ready to check with.
// Built once and then shared, unchanged, by every program that reads the same tables.
struct LoadedRules
{
    std::shared_ptr<const RuleSlots<DataTypeRecord, MaxDataTypes + 1>::Slots> dataTypes;
    qint16 noDataTypes = 0;
    QString axisLetters;
    std::shared_ptr<const RuleSlots<GenRuleRecord, MaxGenRules + 1>::Slots> genRules;
    qint16 noGenRules = 0;
    std::shared_ptr<const RuleSlots<MnemRecord, MaxMnems + 1>::Slots> mnems;
    qint16 noMnems = 0;
    std::shared_ptr<const RuleSlots<RuleRecord, MaxRules + 1>::Slots> rules;
    qint16 noRules = 0;
};

} // namespace velumo
