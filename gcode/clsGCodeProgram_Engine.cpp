// The rule evaluation engine: matches the tokens of a line against a rule of the tables.
#include "gcode/clsGCodeProgram.h"

#include "gcode/PlainText.h"
#include "gcode/ReusedString.h"
#include "gcode/VbValue.h"
#include "platform/StringTable.h"

#include <optional>
#include <utility>

namespace velumo {

namespace {

const QString Done = QStringLiteral("#done#");
const QString CrLf = QStringLiteral("\r\n");

// Lowers the nesting depth again on every way out of an evaluation.
class DepthGuard
{
public:
    explicit DepthGuard(qint16 &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    qint16 &m_depth;
};

QString num(int n)
{
    return QString::number(n);
}

} // namespace

void clsGCodeProgram::setRuleError(std::initializer_list<QStringView> parts)
{
    // Most of these errors are dropped again when another term matches: the text is written
    // into the buffer the last one left.
    emptyKeepingBuffer(sRuleError);
    for (const QStringView part : parts)
        appendInPlace(sRuleError, part);
}

void clsGCodeProgram::clearRuleError()
{
    emptyKeepingBuffer(sRuleError);
}

void clsGCodeProgram::trace(int detail, const QString &line)
{
    if (fDebug && nDebugLevel > detail)
        sDebugText += line + CrLf;
}

qint16 clsGCodeProgram::Logic(int ruleno) const
{
    return ruleno >= 1 && ruleno <= NoRules && Rules[ruleno].isAnd ? 1 : 0;
}

qint16 clsGCodeProgram::ObeysRuleName(const QString &name, int where, int start)
{
    const qint16 n = NameToNumber(name);
    return n == 0 ? qint16(0) : ObeysRule(n, where, start, 1, 1);
}

bool clsGCodeProgram::mayEnterRule(int ruleno)
{
    // A reference outside the table (a named rule the tables lack) is a rule never obeyed.
    if (ruleno < 1 || ruleno > NoRules)
        return false;
    // A rule that reaches itself without taking a token would recurse without end.
    if (nRuleDepth >= MaxRuleDepth) {
        if (sRuleError.isEmpty() || sRuleError == Done)
            setRuleError({m_texts.text(1023)});
        CriticalFailure = 1;
        return false;
    }
    return true;
}

qint16 clsGCodeProgram::ObeysRule(int ruleno, int where, int tokenno, int comp, int level)
{
    (void)where;
    if (!mayEnterRule(ruleno))
        return 0;
    DepthGuard depth(nRuleDepth);
    const RuleRecord &rule = std::as_const(Rules)[ruleno];
    if (rule.action == RuleAction::RestoreAxes)
        RestoreAxes();
    clearRuleError();
    if (fDebug)
        trace(0, u'(' + num(nRuleDepth) + QStringLiteral(") ") + rule.name + QStringLiteral(", ")
                         + num(comp) + QStringLiteral(", ") + num(level));
    RuleAttempt at{ruleno, rule, tokenno, comp, level, qBound(0, int(rule.NoTerms), 10)};
    for (at.term = 1; at.term <= at.terms; ++at.term) {
        if (CriticalFailure == 1) {
            trace(0, QStringLiteral("Fail1"));
            return 0;
        }
        const RuleTerm &term = rule.Term[at.term - 1];
        // The required repeats of a term first (phase 1), then its optional ones (phase 0).
        for (at.phase = 1; at.phase >= 0; --at.phase) {
            if (fDebug)
                trace(1, QStringLiteral("Phase: ") + num(at.phase));
            const int count = at.phase == 1 ? term.minCount : term.maxCount - term.minCount;
            for (int repeat = 0; repeat < count; ++repeat) {
                if (const auto ended = matchTermOnce(at))
                    return *ended;
            }
            if (fDebug)
                trace(1, QStringLiteral("EndPhase: ") + num(at.phase));
        }
    }
    return finishRule(at);
}

std::optional<qint16> clsGCodeProgram::matchTermOnce(RuleAttempt &at)
{
    const bool isAnd = at.rule.isAnd;
    const int m = matchTerm(std::as_const(Rules)[at.ruleno].Term[at.term - 1],
                            at.tokenno + at.covered, at.phase, at.level);
    if (fDebug)
        trace(0, u'(' + num(nRuleDepth) + QStringLiteral(") Returns: ") + num(m));
    // A required term of a top-level AND rule that does not match fails the whole rule.
    if (isAnd && at.phase == 1 && at.level == 1 && m == 0) {
        trace(0, QStringLiteral("FailNew"));
        if (sRuleError.isEmpty())
            setRuleError({m_texts.text(1023)});
        return 0;
    }
    if (!isAnd) {
        if (const auto ended = orTermResult(at, m))
            return ended;
    }
    // At the lowest level an AND rule whose term fails simply does not apply.
    if (isAnd && m == 0 && at.level == 3) {
        if (!sRuleError.isEmpty() && at.rule.name.size() == 4
            && at.rule.name == QLatin1String("axis") && at.comp == 1)
            return 0;
        trace(1, QStringLiteral("G_LOWEST:"));
        clearRuleError();
        if (fDebug) {
            trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: 0"));
            trace(0, QStringLiteral("Fail3"));
        }
        runAction(at.rule, at.tokenno);
        return 0;
    }
    at.covered += m;
    if ((!isAnd && at.term == at.terms) || (at.comp == 1 && at.phase == 1 && isAnd))
        return reportPendingError(at);
    return std::nullopt;
}

std::optional<qint16> clsGCodeProgram::orTermResult(const RuleAttempt &at, int m)
{
    const bool last = at.term == at.terms;
    if (!last) {
        // An alternative that failed leaves no error behind: the next one may match.
        if (fDebug)
            trace(1, QStringLiteral("Pre: ") + num(at.term) + QStringLiteral(", ") + num(m));
        clearRuleError();
    } else if (fDebug) {
        trace(1, QStringLiteral("At: ") + num(at.term) + QStringLiteral(", ") + num(m));
    }
    if (m == 0)
        return std::nullopt;
    // The first alternative that matches decides an OR rule.
    clearRuleError();
    if (fDebug) {
        trace(1, QStringLiteral("Found .or. term: ") + token(at.tokenno + at.covered));
        trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: ") + num(m));
        trace(0, QStringLiteral("Fail2"));
    }
    runAction(at.rule, at.tokenno);
    return qint16(m);
}

std::optional<qint16> clsGCodeProgram::reportPendingError(const RuleAttempt &at)
{
    if (fDebug)
        trace(1, QStringLiteral("Possible error: '") + sRuleError + u'\'');
    if (sRuleError.isEmpty())
        return std::nullopt;
    // An error reported further down is not reported a second time on the way up.
    if (sRuleError == Done) {
        if (fDebug) {
            trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: 0"));
            trace(0, QStringLiteral("Fail5"));
        }
        return 0;
    }
    AddErr(sRuleError);
    if (fDebug)
        trace(1, num(at.ruleno) + QStringLiteral(" Error: ") + num(at.comp) + QStringLiteral(", ")
                         + num(at.phase) + QStringLiteral(", ") + num(Logic(at.ruleno))
                         + QStringLiteral(", ") + num(at.terms) + QStringLiteral(", ")
                         + num(at.level));
    sRuleError = Done;
    CriticalFailure = 1;
    trace(0, QStringLiteral("Fail4"));
    return 0;
}

qint16 clsGCodeProgram::finishRule(const RuleAttempt &at)
{
    int result = at.covered;
    if (fDebug)
        trace(0, QStringLiteral("Set res (1): ") + num(Logic(at.ruleno)) + QStringLiteral(", ")
                         + num(at.covered) + QStringLiteral(", ") + num(at.rule.NoTerms));
    if (at.level != 1 && at.rule.isAnd && at.covered < at.rule.NoTerms) {
        trace(0, QStringLiteral("Incomplete rule"));
        result = 0;
    }
    // A line rule must take every token of the line.
    if (at.level == 1 && at.tokenno + at.covered < nNextToken) {
        AddErr(LoadResString(1016) + token(at.tokenno + at.covered));
        CriticalFailure = 1;
    }
    if (fDebug)
        trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: ") + num(result));
    runAction(at.rule, at.tokenno);
    return qint16(result);
}

qint16 clsGCodeProgram::TermMatches(int ruleno, int termno, int tokenno, int comp, int level)
{
    const int k = (termno - 2) / 3;
    if (ruleno < 1 || ruleno > NoRules || k < 1 || k > 10)
        return 0;
    return matchTerm(std::as_const(Rules)[ruleno].Term[k - 1], tokenno, comp, level);
}

qint16 clsGCodeProgram::matchTerm(const RuleTerm &term, int tokenno, int comp, int level)
{
    const QString &tok = token(tokenno);
    const bool numeric
            = term.kind == RuleTerm::Kind::DataType || term.kind == RuleTerm::Kind::SubRule;
    if (tok.isEmpty()) {
        if (numeric)
            setRuleError({m_texts.text(1023)});
        else
            setRuleError({m_texts.text(1022), term.literal});
        return 0;
    }
    switch (term.kind) {
    case RuleTerm::Kind::Wildcard:
        return 1;
    case RuleTerm::Kind::Literal:
        if (term.literal.size() == tok.size() + 2 && term.literal.startsWith(u'#')
            && term.literal.endsWith(u'#') && QStringView(term.literal).mid(1, tok.size()) == tok) {
            appendInPlace(sToken[tokenno], u' '); // the token itself: no copy
            return 1;
        }
        if (plain::contains(term.literal, tok))
            return 1;
        if (comp == 1 && sRuleError.isEmpty())
            setRuleError({m_texts.text(1024), tok, CrLf, m_texts.text(1025), term.literal});
        return 0;
    case RuleTerm::Kind::DataType: {
        if (term.ref > NoDataTypes)
            return 0;
        const TypeCheck &type = typeCheck(term.ref);
        const auto value = vb::toNumber(tok, sDecimal);
        if (!value) {
            if (sRuleError.isEmpty())
                setRuleError({m_texts.text(1026), tok});
            return 0;
        }
        if (type.max && *value > *type.max) {
            if (sRuleError.isEmpty())
                setRuleError({m_texts.text(1027), tok});
            return 0;
        }
        if (type.min && *value < *type.min) {
            if (sRuleError.isEmpty())
                setRuleError({m_texts.text(1028), tok});
            return 0;
        }
        const QStringView trimmed = plain::trimmed(tok);
        const qsizetype point = plain::indexOf(trimmed, sDecimal);
        if (point >= 0 && type.places && trimmed.size() - point - sDecimal.size() > *type.places) {
            if (sRuleError.isEmpty())
                setRuleError({m_texts.text(1029), tok});
            return 0;
        }
        // The token is rewritten in its slot: formatted, and with a plain point.
        if (type.formatted)
            vb::formatNumberInto(sToken[tokenno], *value, type.format, sDecimal);
        if (!plain::is(sDecimal, u'.'))
            sToken[tokenno].replace(sDecimal, QStringLiteral("."));
        return 1;
    }
    case RuleTerm::Kind::SubRule: {
        const qint16 r = ObeysRule(term.ref, 1, tokenno, comp, level == 1 ? 2 : 3);
        if (comp == 0) {
            if (fDebug)
                trace(0, QStringLiteral("Number(a): ") + num(r));
            clearRuleError();
        }
        if (term.ref >= 1 && term.ref <= NoRules && std::as_const(Rules)[term.ref].spaceFollows) {
            const int last = iMax(qint16(tokenno + r - 1), 1);
            // Only a token of the line takes the blank; a slot past the end stays empty.
            if (last < nNextToken && !sToken[last].endsWith(u' '))
                appendInPlace(sToken[last], u' ');
        }
        return r;
    }
    }
    return 0;
}

const TypeCheck &clsGCodeProgram::typeCheck(int n)
{
    // The data types change only while rules are read or set up: their checks are worked out
    // again after any such change, and otherwise once.
    static const TypeCheck none;
    if (n < 0 || n > MaxDataTypes)
        return none;
    if (m_typeChecksAt != DataTypes.changes()) {
        for (int i = 0; i <= MaxDataTypes; ++i)
            m_typeChecks[size_t(i)] = TypeCheck::of(std::as_const(DataTypes)[size_t(i)]);
        m_typeChecksAt = DataTypes.changes();
    }
    return m_typeChecks[size_t(n)];
}

void clsGCodeProgram::runAction(const RuleRecord &rule, int tokenno)
{
    // Each action gets what it needs of the rule's store term and the token number where the
    // rule started. "RestoreAxes" runs when the rule is entered, not here.
    const int store = rule.storeTerm;
    switch (rule.action) {
    case RuleAction::None:
    case RuleAction::RestoreAxes:
        return;
    case RuleAction::NextLine:
        return NextLine(store);
    case RuleAction::ProgNo:
        return progno(store);
    case RuleAction::TerminateMain:
        return TerminateMain();
    case RuleAction::TerminateSub:
        return TerminateSub();
    case RuleAction::JumpTarget:
        return JumpTarget(store);
    case RuleAction::StashAxes:
        return StashAxes();
    case RuleAction::UseAxis:
        return UseAxis(tokenno);
    case RuleAction::CheckNeg:
        return CheckNeg();
    case RuleAction::HaveStopOver:
        return HaveStopOver(tokenno);
    case RuleAction::SaveSpeed:
        return SaveSpeed(tokenno);
    case RuleAction::CheckSpeed:
        return CheckSpeed();
    case RuleAction::Relcentre:
        return Relcentre(tokenno);
    case RuleAction::Radius:
        return Radius(tokenno);
    case RuleAction::ClearCentre:
        return ClearCentre();
    case RuleAction::StopOverCheck:
        return StopOverCheck(tokenno);
    case RuleAction::HashRanges:
        return HashRanges();
    }
}

} // namespace velumo
