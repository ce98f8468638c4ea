/*
 * Turns the loosely typed fields of rule records into plain cached values, and holds the fixed
 * names that lead from a unit model to its database tables. A term's text becomes a literal, a
 * wildcard or a numbered reference, and a rule's action name becomes an enum value, so evaluation
 * need not convert variants again. The cached members do not follow the raw ones: after a raw
 * field is changed, the matching classify call must be made again. For the tables, a model gives a
 * tag and the tag gives each table name.
 */
#include "gcode/RuleTables.h"

#include "gcode/VbValue.h"

#include <QStringList>

namespace velumo {

// Counts that are null, not numeric or outside 16 bits become 0.
void RuleTerm::classify(const QString &decimal)
{
    minCount = vb::toInt16(Min).value_or(0);
    maxCount = vb::toInt16(Max).value_or(0);
    classifyText(decimal);
}

void RuleTerm::classifyText(const QString &decimal)
{
    ref = 0;
    // A text that is no number is taken as it is, without the general conversions below.
    if (const QString *text = vb::storedText(Text); text && !vb::isNumeric(*text, decimal)) {
        literal = *text;
        kind = literal == QLatin1String("#anything#") ? Kind::Wildcard : Kind::Literal;
        return;
    }
    literal.clear();
    if (vb::isNumeric(Text, decimal)) {
        // Text is converted with the user's separator first, because toInt16 reads text with "."
        // only. The result is rounded half to even, so "2.5" refers to 2.
        const int n = vb::toInt16(Text.typeId() == QMetaType::QString ? QVariant(
                                          vb::toNumber(Text.toString(), decimal).value_or(0.0))
                                                                      : Text)
                              .value_or(0);
        // The sign tells the two references apart: "7" is data type 7, "-12" is rule 12. Zero, or
        // a number too large for 16 bits, ends as a sub-rule with ref 0.
        kind = n >= 1 ? Kind::DataType : Kind::SubRule;
        ref = n >= 1 ? n : -n;
        return;
    }
    literal = Text.toString();
    kind = literal == QLatin1String("#anything#") ? Kind::Wildcard : Kind::Literal;
}

// Covers the rule's own fields only; the terms have their own classify, which needs the decimal
// separator.
void RuleRecord::classify()
{
    name = Name.toString();
    nameKey = ruleNameKey(name);
    const auto number = [](const QVariant &v) {
        // The number 1, not a Yes (which reads as -1 or true).
        return !v.isNull() && v.typeId() != QMetaType::Bool && vb::toInt16(v) == 1;
    };
    isAnd = number(Logic);
    spaceFollows = number(SpaceFollows);
    storeTerm = vb::toInt16(StoreTerm).value_or(0);
    termRule = TermRule.isNull() ? QString() : TermRule.toString();
    action = ruleActionNamed(termRule);
}

RuleAction ruleActionNamed(QStringView name)
{
    static const std::pair<QLatin1String, RuleAction> actions[] = {
            {QLatin1String("NextLine"), RuleAction::NextLine},
            {QLatin1String("ProgNo"), RuleAction::ProgNo},
            {QLatin1String("TerminateMain"), RuleAction::TerminateMain},
            {QLatin1String("TerminateSub"), RuleAction::TerminateSub},
            {QLatin1String("JumpTarget"), RuleAction::JumpTarget},
            {QLatin1String("StashAxes"), RuleAction::StashAxes},
            {QLatin1String("UseAxis"), RuleAction::UseAxis},
            {QLatin1String("CheckNeg"), RuleAction::CheckNeg},
            {QLatin1String("HaveStopOver"), RuleAction::HaveStopOver},
            {QLatin1String("SaveSpeed"), RuleAction::SaveSpeed},
            {QLatin1String("CheckSpeed"), RuleAction::CheckSpeed},
            {QLatin1String("Relcentre"), RuleAction::Relcentre},
            {QLatin1String("Radius"), RuleAction::Radius},
            {QLatin1String("ClearCentre"), RuleAction::ClearCentre},
            {QLatin1String("StopOverCheck"), RuleAction::StopOverCheck},
            {QLatin1String("HashRanges"), RuleAction::HashRanges},
            {QLatin1String("RestoreAxes"), RuleAction::RestoreAxes},
    };
    // The comparison is case-sensitive, so "nextline" gives None, as does an empty name.
    for (const auto &[text, action] : actions)
        if (name == text)
            return action;
    return RuleAction::None;
}

// For example, "RN700-MV481" gives "700/481", from which rulesTable makes "Table - 700/481 Rules".
// An unknown model gives an empty tag, which the table name functions do not check for.
QString DBTagOf(const QString &model)
{
    static const std::pair<const char *, const char *> tags[] = {
            {"T310K-MV281", "310/281"}, {"RN700-MV281", "700/281"}, {"RN700-MV481", "700/481"},
            {"LQ5W-MV281", "Q5/281"},   {"LQ5W-MV481", "Q5/481"},
    };
    for (const auto &[name, tag] : tags)
        if (model == QLatin1String(name))
            return QString::fromLatin1(tag);
    return {};
}

const QStringList &knownModels()
{
    // These names must match those in DBTagOf letter for letter; a new model has to be added to
    // both lists.
    static const QStringList models{QStringLiteral("T310K-MV281"), QStringLiteral("RN700-MV281"),
                                    QStringLiteral("RN700-MV481"), QStringLiteral("LQ5W-MV281"),
                                    QStringLiteral("LQ5W-MV481")};
    return models;
}

QString dataTypesTable(const QString &tag)
{
    return QStringLiteral("Table - ") + tag + QStringLiteral(" Data Types");
}

QString axesTable(const QString &tag)
{
    return QStringLiteral("Table - ") + tag + QStringLiteral(" Axes");
}

QString generalRulesTable(const QString &tag)
{
    return QStringLiteral("Table - ") + tag + QStringLiteral(" General Rules");
}

QString rulesTable(const QString &tag)
{
    return QStringLiteral("Table - ") + tag + QStringLiteral(" Rules");
}

} // namespace velumo
