/*
 * Judges a reply by its echoed command, end code and the circumstances of the send, and returns
 * what to do with it. classifyReply() tries its rules from top to bottom and returns at the first
 * match, so their order is part of their meaning: later rules rely on earlier ones having taken
 * the mismatched and the plain successful replies. It keeps no state and shows nothing itself; the
 * message travels in the verdict.
 */
#include "comms/ReplyRules.h"

#include "platform/StringTable.h"

using velumo::LoadResString;

namespace CorvaneInterface {

namespace {

ReplyVerdict verdict(ReplyVerdict::Outcome outcome, const QString &endCode, int rule,
                     const QString &message = {})
{
    return ReplyVerdict{outcome, message, endCode, rule};
}

// For commands that have one further end code meaning data. "0000" needs no mention, as rule 2 has
// already accepted it.
ReplyVerdict dataOr(const QString &accepted, const ReplyFacts &facts, const QString &endCode,
                    int rule)
{
    if (endCode == accepted)
        return verdict(ReplyVerdict::Outcome::Data, endCode, rule);
    return verdict(ReplyVerdict::Outcome::Error, endCode, rule,
                   endCodeMessage(facts.replyCommand, endCode));
}

} // namespace

// The text opens with the echoed command. Codes 1100 and 001B are replaced by their explanation,
// 2300 and those beginning "10" are shown with one, and the rest appear bare.
QString endCodeMessage(const QString &replyCommand, const QString &endCode)
{
    const QString m = LoadResString(649) + replyCommand + QStringLiteral(") ");
    if (endCode == QLatin1String("1100"))
        return m + LoadResString(1575);
    if (endCode.startsWith(QLatin1String("10")))
        return m + endCode + QLatin1Char(' ') + LoadResString(1577);
    if (endCode == QLatin1String("2300"))
        return m + endCode + QLatin1Char(' ') + LoadResString(1576);
    if (endCode == QLatin1String("001B"))
        return m + LoadResString(553);
    return m + endCode;
}

ReplyVerdict classifyReply(const ReplyFacts &facts)
{
    using Outcome = ReplyVerdict::Outcome;
    const QString &echo = facts.replyCommand;
    const QString &code = facts.endCode;
    // A reply to another command says nothing of this one: its end code, even "0000", is not
    // this command's, so callers see no answer.
    if (code != QLatin1String("001B") && echo != facts.commandCode)
        return verdict(Outcome::Error, QStringLiteral("****"), 1,
                       LoadResString(647) + echo + QStringLiteral(") ") + LoadResString(648)
                               + facts.commandCode + QLatin1Char(')'));
    // From here on the echo matches the command sent, unless the end code is 001B, which passes
    // the check above whatever was echoed.
    if (code == QLatin1String("0000"))
        return verdict(Outcome::Data, code, 2);
    if (echo == QLatin1String("0333") && code == QLatin1String("3009"))
        return verdict(Outcome::Error, code, 3, LoadResString(1970));
    if (echo == QLatin1String("0C01") || echo == QLatin1String("0C02"))
        return verdict(Outcome::Error, code, 4, LoadResString(637));
    // Outside script mode and on other models, 3001 falls through to the rules below and usually
    // ends as the general error of rule 13.
    if (code == QLatin1String("3001") && facts.lqOrScript)
        return verdict(Outcome::Error, code, 5, LoadResString(637));
    if (code == QLatin1String("0202"))
        return verdict(Outcome::Error, code, 6, LoadResString(637));
    if (echo == QLatin1String("0202") && facts.commandTag == QLatin1String("PDEL")
        && code == QLatin1String("2105"))
        return verdict(Outcome::Silent, code, 7);
    // Must come before the general 0201 rule: under this tag 1104 means data and 2300 is an error,
    // while an untagged 0201 has it the other way round.
    if (echo == QLatin1String("0201") && facts.commandTag == QLatin1String("0201c2"))
        return dataOr(QStringLiteral("1104"), facts, code, 8);
    if (echo == QLatin1String("0201"))
        return dataOr(QStringLiteral("2300"), facts, code, 9);
    if (facts.currentModelLq && echo == QLatin1String("2103") && code == QLatin1String("001B"))
        return verdict(Outcome::Silent, code, 10);
    if (echo == QLatin1String("0330") && code == QLatin1String("3005"))
        return verdict(Outcome::Silent, code, 11);
    if (echo == QLatin1String("2102")) {
        // Both codes count as data, and the verdict carries 1104 for either, so a caller has one
        // code to test: 1103 comes back as Data with 1104.
        const QString kept = code == QLatin1String("1103") ? QStringLiteral("1104") : code;
        return dataOr(QStringLiteral("1104"), facts, kept, 12);
    }
    return verdict(Outcome::Error, code, 13, endCodeMessage(echo, code));
}

} // namespace CorvaneInterface
