#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

namespace velumo {

// One data type of a unit model's rule tables: the bounds, decimals and format of a value.
struct DataTypeRecord
{
    QVariant Name;
    QVariant Min;
    QVariant Max;
    QVariant dp;
    QVariant Format;
    QVariant FlyByHelp;
};

// One general rule: a named number of the rule tables.
struct GenRuleRecord
{
    QVariant Rule;
    QVariant Value;
};

// One term of a rule: its text (a literal, or after compilation a reference) and repeat range,
// with the reading of that text cached so that evaluation never looks at it again.
struct RuleTerm
{
    enum class Kind { Literal, Wildcard, DataType, SubRule };

    QVariant Text;
    QVariant Min;
    QVariant Max;

    Kind kind = Kind::Literal;
    int ref = 0;     // data type or rule number
    QString literal; // the text of a literal
    int minCount = 0;
    int maxCount = 0;

    // Works out the cached reading from Text, Min and Max.
    void classify(const QString &decimal);
    // The same for a new Text alone, the repeat range as it was.
    void classifyText(const QString &decimal);
};

// The built-in actions a rule may name in its "term rule" field.
enum class RuleAction : quint8 {
    None,
    NextLine,
    ProgNo,
    TerminateMain,
    TerminateSub,
    JumpTarget,
    StashAxes,
    UseAxis,
    CheckNeg,
    HaveStopOver,
    SaveSpeed,
    CheckSpeed,
    Relcentre,
    Radius,
    ClearCentre,
    StopOverCheck,
    HashRanges,
    RestoreAxes,
};

// The action of a name (exactly as written); None for any other name.
RuleAction ruleActionNamed(QStringView name);

// The key of a rule name that RuleRecord keeps beside it.
inline size_t ruleNameKey(const QString &name)
{
    return qHash(name) | 1;
}

// One rule of the grammar: name, logic, up to ten terms, and what it does once evaluated.
struct RuleRecord
{
    QVariant Name;
    QVariant Logic;
    qint16 NoTerms = 0;
    std::array<RuleTerm, 10> Term; // term k is Term[k - 1]
    QVariant SpaceFollows;
    QVariant StoreTerm;
    QVariant StoreIn;
    QVariant TermRule;
    QVariant FlyByHelp;

    // Cached readings for evaluation.
    QString name;
    // A hash of name (never 0), to pass over other names at once; 0 before the first reading.
    size_t nameKey = 0;
    bool isAnd = false;        // Logic holds the number 1
    bool spaceFollows = false; // "space follows" holds the number 1
    int storeTerm = 0;
    QString termRule;
    RuleAction action = RuleAction::None;
    void classify();
};

// One mnemonic: a word that stands for a G code.
struct MnemRecord
{
    QString Mnemonic;
    QString GCode;
    QString Title;
};

// Slot limits of the rule tables (slots are numbered from 1).
constexpr int MaxDataTypes = 20;
constexpr int MaxGenRules = 15;
constexpr int MaxRules = 150;
constexpr int MaxMnems = 100;
constexpr int MaxTokens = 100;
constexpr int MaxJumps = 800;
constexpr int MaxUnitTypes = 10;

// The tag in the rule tables' names of a unit model; empty for a model outside the list.
QString DBTagOf(const QString &model);

// The five unit models and the names of the tables read for a tag.
const QStringList &knownModels();
QString dataTypesTable(const QString &tag);
QString axesTable(const QString &tag);
QString generalRulesTable(const QString &tag);
QString rulesTable(const QString &tag);
inline QString mnemonicsByLength()
{
    return QStringLiteral("Query - Mnemonics in Length Order");
}
inline QString mnemonicsByGCode()
{
    return QStringLiteral("Query - Mnemonics in G order");
}

} // namespace velumo
