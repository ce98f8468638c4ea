// The rule evaluation engine: matches the tokens of a line against a rule of the tables.
#include "gcode/clsGCodeProgram.h"

#include "gcode/VbValue.h"
#include "platform/StringTable.h"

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

qint16 clsGCodeProgram::ObeysRule(int ruleno, int where, int tokenno, int comp, int level)
{
    (void)where;
    // A reference outside the table (a named rule the tables lack) is a rule never obeyed.
    if (ruleno < 1 || ruleno > NoRules)
        return 0;
    // A rule that reaches itself without taking a token would recurse without end.
    if (nRuleDepth >= MaxRuleDepth) {
        if (sRuleError.isEmpty() || sRuleError == Done)
            sRuleError = LoadResString(1023);
        CriticalFailure = 1;
        return 0;
    }
    DepthGuard depth(nRuleDepth);
    const RuleRecord &rule = Rules[ruleno];
    const bool tracing = fDebug;
    if (rule.termRule == QLatin1String("RestoreAxes"))
        RestoreAxes();
    sRuleError.clear();
    if (tracing)
        trace(0, u'(' + num(nRuleDepth) + QStringLiteral(") ") + rule.name + QStringLiteral(", ")
                         + num(comp) + QStringLiteral(", ") + num(level));
    const int terms = qBound(0, int(rule.NoTerms), 10);
    const bool isAnd = rule.isAnd;
    int covered = 0;
    for (int i = 1; i <= terms; ++i) {
        if (CriticalFailure == 1) {
            trace(0, QStringLiteral("Fail1"));
            return 0;
        }
        const RuleTerm &term = rule.Term[i - 1];
        for (int phase = 1; phase >= 0; --phase) {
            if (tracing)
                trace(1, QStringLiteral("Phase: ") + num(phase));
            const int count = phase == 1 ? term.minCount : term.maxCount - term.minCount;
            for (int repeat = 0; repeat < count; ++repeat) {
                const int m = TermMatches(ruleno, 3 * i + 2, tokenno + covered, phase, level);
                if (tracing)
                    trace(0, u'(' + num(nRuleDepth) + QStringLiteral(") Returns: ") + num(m));
                if (isAnd && phase == 1 && level == 1 && m == 0) {
                    trace(0, QStringLiteral("FailNew"));
                    if (sRuleError.isEmpty())
                        sRuleError = LoadResString(1023);
                    return 0;
                }
                if (!isAnd && i != terms) {
                    if (tracing)
                        trace(1, QStringLiteral("Pre: ") + num(i) + QStringLiteral(", ") + num(m));
                    sRuleError.clear();
                }
                if (!isAnd && i == terms && tracing)
                    trace(1, QStringLiteral("At: ") + num(i) + QStringLiteral(", ") + num(m));
                if (!isAnd && m != 0) {
                    sRuleError.clear();
                    if (tracing) {
                        trace(1, QStringLiteral("Found .or. term: ") + token(tokenno + covered));
                        trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: ") + num(m));
                        trace(0, QStringLiteral("Fail2"));
                    }
                    runAction(rule, tokenno);
                    return qint16(m);
                }
                if (isAnd && m == 0 && level == 3) {
                    if (!sRuleError.isEmpty() && rule.name == QLatin1String("axis") && comp == 1)
                        return 0;
                    trace(1, QStringLiteral("G_LOWEST:"));
                    sRuleError.clear();
                    if (tracing) {
                        trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: 0"));
                        trace(0, QStringLiteral("Fail3"));
                    }
                    runAction(rule, tokenno);
                    return 0;
                }
                covered += m;
                if ((!isAnd && i == terms) || (comp == 1 && phase == 1 && isAnd)) {
                    if (tracing)
                        trace(1, QStringLiteral("Possible error: '") + sRuleError + u'\'');
                    if (sRuleError.isEmpty())
                        continue;
                    if (sRuleError == Done) {
                        if (tracing) {
                            trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: 0"));
                            trace(0, QStringLiteral("Fail5"));
                        }
                        return 0;
                    }
                    AddErr(sRuleError);
                    if (tracing)
                        trace(1, num(ruleno) + QStringLiteral(" Error: ") + num(comp)
                                         + QStringLiteral(", ") + num(phase) + QStringLiteral(", ")
                                         + num(Logic(ruleno)) + QStringLiteral(", ") + num(terms)
                                         + QStringLiteral(", ") + num(level));
                    sRuleError = Done;
                    CriticalFailure = 1;
                    trace(0, QStringLiteral("Fail4"));
                    return 0;
                }
            }
            if (tracing)
                trace(1, QStringLiteral("EndPhase: ") + num(phase));
        }
    }
    int result = covered;
    if (tracing)
        trace(0, QStringLiteral("Set res (1): ") + num(Logic(ruleno)) + QStringLiteral(", ")
                         + num(covered) + QStringLiteral(", ") + num(rule.NoTerms));
    if (level != 1 && isAnd && covered < rule.NoTerms) {
        trace(0, QStringLiteral("Incomplete rule"));
        result = 0;
    }
    if (level == 1 && tokenno + covered < nNextToken) {
        AddErr(LoadResString(1016) + token(tokenno + covered));
        CriticalFailure = 1;
    }
    if (tracing)
        trace(1, u'(' + num(nRuleDepth) + QStringLiteral(") result: ") + num(result));
    runAction(rule, tokenno);
    return qint16(result);
}

qint16 clsGCodeProgram::TermMatches(int ruleno, int termno, int tokenno, int comp, int level)
{
    const int k = (termno - 2) / 3;
    if (ruleno < 1 || ruleno > NoRules || k < 1 || k > 10)
        return 0;
    const RuleTerm &term = Rules[ruleno].Term[k - 1];
    const QString tok = token(tokenno);
    const bool numeric
            = term.kind == RuleTerm::Kind::DataType || term.kind == RuleTerm::Kind::SubRule;
    if (tok.isEmpty()) {
        sRuleError = numeric ? LoadResString(1023) : LoadResString(1022) + term.literal;
        return 0;
    }
    switch (term.kind) {
    case RuleTerm::Kind::Wildcard:
        return 1;
    case RuleTerm::Kind::Literal:
        if (term.literal.size() == tok.size() + 2 && term.literal.startsWith(u'#')
            && term.literal.endsWith(u'#') && QStringView(term.literal).mid(1, tok.size()) == tok) {
            sToken[tokenno] = tok + u' ';
            return 1;
        }
        if (term.literal.contains(tok))
            return 1;
        if (comp == 1 && sRuleError.isEmpty())
            sRuleError = LoadResString(1024) + tok + CrLf + LoadResString(1025) + term.literal;
        return 0;
    case RuleTerm::Kind::DataType: {
        if (term.ref > NoDataTypes)
            return 0;
        const DataTypeRecord &type = DataTypes[term.ref];
        const auto value = vb::toNumber(tok, sDecimal);
        if (!value) {
            if (sRuleError.isEmpty())
                sRuleError = LoadResString(1026) + tok;
            return 0;
        }
        bool ok = false;
        const double max = type.Max.toDouble(&ok);
        if (ok && !type.Max.isNull() && *value > max) {
            if (sRuleError.isEmpty())
                sRuleError = LoadResString(1027) + tok;
            return 0;
        }
        const double min = type.Min.toDouble(&ok);
        if (ok && !type.Min.isNull() && *value < min) {
            if (sRuleError.isEmpty())
                sRuleError = LoadResString(1028) + tok;
            return 0;
        }
        const QString trimmed = tok.trimmed();
        const int point = trimmed.indexOf(sDecimal);
        const auto places = vb::toInt16(type.dp);
        if (point >= 0 && places && trimmed.size() - point - sDecimal.size() > *places) {
            if (sRuleError.isEmpty())
                sRuleError = LoadResString(1029) + tok;
            return 0;
        }
        QString rewritten = tok;
        if (vb::hasText(type.Format))
            rewritten = vb::formatNumber(*value, type.Format.toString(), sDecimal);
        if (sDecimal != QLatin1String("."))
            rewritten.replace(sDecimal, QStringLiteral("."));
        sToken[tokenno] = rewritten;
        return 1;
    }
    case RuleTerm::Kind::SubRule: {
        const qint16 r = ObeysRule(term.ref, 1, tokenno, comp, level == 1 ? 2 : 3);
        if (comp == 0) {
            if (fDebug)
                trace(0, QStringLiteral("Number(a): ") + num(r));
            sRuleError.clear();
        }
        if (term.ref >= 1 && term.ref <= NoRules && Rules[term.ref].spaceFollows) {
            const int last = iMax(qint16(tokenno + r - 1), 1);
            // Only a token of the line takes the blank; a slot past the end stays empty.
            if (last < nNextToken && !sToken[last].endsWith(u' '))
                sToken[last] += u' ';
        }
        return r;
    }
    }
    return 0;
}

void clsGCodeProgram::runAction(const RuleRecord &rule, int tokenno)
{
    const QString &name = rule.termRule;
    if (name.isEmpty())
        return;
    const int s = rule.storeTerm;
    if (name == QLatin1String("NextLine"))
        NextLine(s);
    else if (name == QLatin1String("ProgNo"))
        progno(s);
    else if (name == QLatin1String("TerminateMain"))
        TerminateMain();
    else if (name == QLatin1String("TerminateSub"))
        TerminateSub();
    else if (name == QLatin1String("JumpTarget"))
        JumpTarget(s);
    else if (name == QLatin1String("StashAxes"))
        StashAxes();
    else if (name == QLatin1String("UseAxis"))
        UseAxis(tokenno);
    else if (name == QLatin1String("CheckNeg"))
        CheckNeg();
    else if (name == QLatin1String("HaveStopOver"))
        HaveStopOver(tokenno);
    else if (name == QLatin1String("SaveSpeed"))
        SaveSpeed(tokenno);
    else if (name == QLatin1String("CheckSpeed"))
        CheckSpeed();
    else if (name == QLatin1String("Relcentre"))
        Relcentre(tokenno);
    else if (name == QLatin1String("Radius"))
        Radius(tokenno);
    else if (name == QLatin1String("ClearCentre"))
        ClearCentre();
    else if (name == QLatin1String("StopOverCheck"))
        StopOverCheck(tokenno);
    else if (name == QLatin1String("HashRanges"))
        HashRanges();
}

} // namespace velumo
