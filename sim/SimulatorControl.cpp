/*
 * Turns one line of text into an action on the simulator and one line of answer. The line is split
 * into words and the lower-cased first word picks the branch: commands for the whole simulator
 * come first, then the clock, then those that need a unit. For the last group the unit is looked
 * up once and handed on, so the branches behind it can rely on it.
 */
#include "sim/SimulatorControl.h"

#include "sim/UnitControl.h"
#include "sim/UnitSimulator.h"

#include <QStringList>

namespace velumo::sim {

namespace {

QString ok(const QString &text = {})
{
    return text.isEmpty() ? QStringLiteral("OK") : QStringLiteral("OK ") + text;
}

QString error(const QString &text)
{
    return QStringLiteral("ERROR ") + text;
}

// Returns null exactly when it has filled problem, so a caller tests the pointer and passes the
// text on. A word that is no decimal integer, such as "1a", gets the same answer as a number
// without a unit.
UnitState *unitArgument(UnitSimulator &simulator, const QStringList &words, QString &problem)
{
    if (words.size() < 2) {
        problem = error(QStringLiteral("unit number missing"));
        return nullptr;
    }
    bool number = false;
    const int index = words[1].toInt(&number);
    UnitState *unit = number ? simulator.unit(index) : nullptr;
    if (!unit)
        problem = error(QStringLiteral("no unit \"%1\"").arg(words[1]));
    return unit;
}

QString fault(UnitSimulator &simulator, const QString &rule)
{
    auto parsed = FaultRule::parse(rule);
    if (const auto *problem = std::get_if<QString>(&parsed))
        return error(*problem);
    simulator.faults().add(std::get<FaultRule>(parsed));
    return ok();
}

QString powerCycle(UnitSimulator &simulator, const QStringList &words)
{
    // The bare verb must be handled before the lookup, which would report a missing unit number.
    if (words.size() == 1) {
        for (UnitState *unit : simulator.units())
            unit->powerCycle();
        return ok();
    }
    QString problem;
    UnitState *unit = unitArgument(simulator, words, problem);
    if (!unit)
        return problem;
    unit->powerCycle();
    return ok();
}

// Two decimal digits as one BCD byte, as the error log keeps dates and times.
std::optional<char> bcdByte(const QString &digits)
{
    bool valid = false;
    const int value = digits.toInt(&valid);
    // The length test refuses "7" and "007"; the sign test is still needed because "-5" has two
    // characters and parses.
    if (!valid || digits.size() != 2 || value < 0)
        return std::nullopt;
    // 47 gives 4 << 4 | 7 = 0x47, so the byte reads in hex as the digits that were typed.
    return char(((value / 10) << 4) | (value % 10));
}

// A record from its code, date and time: "hhhh yy-mm-dd hh:mm:ss".
std::optional<QByteArray> errorRecord(const QStringList &words)
{
    const QByteArray code = QByteArray::fromHex(words[2].toLatin1());
    const QStringList date = words[3].split(u'-');
    const QStringList time = words[4].split(u':');
    // fromHex skips characters that are not hex digits, so "12g34" would pass as 1234; comparing
    // the bytes turned back into text refuses it.
    if (code.size() != 2 || code.toHex() != words[2].toLower().toLatin1() || date.size() != 3
        || time.size() != 3)
        return std::nullopt;
    // Entry bytes: code, two unused, minute, second, day, hour, year, month.
    const QString fields[] = {time[1], time[2], date[2], time[0], date[0].right(2), date[1]};
    // "1234 24-05-17 08:30:59" becomes 12 34 00 00 30 59 17 08 24 05.
    QByteArray record = code + QByteArray(2, '\0');
    for (const QString &field : fields) {
        const auto byte = bcdByte(field);
        if (!byte)
            return std::nullopt;
        record.append(*byte);
    }
    return record;
}

QString errorLog(UnitState &unit, const QStringList &words)
{
    std::optional<QByteArray> record;
    // The number of words tells the two forms apart; with another count the record stays empty and
    // the usage text is the answer.
    if (words.size() == 3) {
        record = QByteArray::fromHex(words[2].toLatin1());
        if (record->size() != 10 || record->toHex() != words[2].toLower().toLatin1())
            record.reset();
    } else if (words.size() == 5) {
        record = errorRecord(words);
    }
    if (!record)
        return error(QStringLiteral("error-log <unit> <20 hex digits> or <hhhh> <yy-mm-dd> "
                                    "<hh:mm:ss>"));
    unit.errorLog().append(*record);
    return ok();
}

QString status(const UnitState &unit)
{
    const auto holder = unit.accessHolder();
    const auto word = unit.lastCommandWord();
    // Each arg call fills the lowest placeholders still open, so the calls must keep the order of
    // the numbers; the call with two strings fills %2 and %3.
    return ok(QStringLiteral("unit=%1 model=%2 access=%3 power-cycle=%4 aborts=%5 programs=%6 "
                             "command-word=%7")
                      .arg(unit.number())
                      .arg(unit.model().name, holder ? holder->text() : QStringLiteral("none"))
                      .arg(unit.powerCycleRequired() ? 1 : 0)
                      .arg(unit.abortCount())
                      .arg(unit.ram().programs.size())
                      .arg(word ? QStringLiteral("%1").arg(*word, 4, 16, QChar(u'0')).toUpper()
                                : QStringLiteral("none")));
}

} // namespace

QString runControl(UnitSimulator &simulator, const QString &command)
{
    const QStringList words = command.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return error(QStringLiteral("empty command"));
    const QString verb = words.first().toLower();
    if (verb == u"ping")
        return ok();
    // The rule is the whole rest of the line, with runs of blanks reduced to one.
    if (verb == u"fault")
        return fault(simulator, command.simplified().section(u' ', 1));
    if (verb == u"clear") {
        simulator.faults().clear();
        return ok();
    }
    if (verb == u"power-cycle")
        return powerCycle(simulator, words);
    // An empty result means the verb is not a clock command, not that it failed.
    if (auto answer = runClockControl(simulator, words))
        return *answer;
    // Testing the verb before the unit lets a misspelt command be reported as unknown even when
    // its unit is missing too.
    if (!isUnitControlVerb(verb) && verb != u"status" && verb != u"error-log"
        && verb != u"firmware")
        return error(QStringLiteral("unknown command \"%1\"").arg(verb));
    QString problem;
    UnitState *unit = unitArgument(simulator, words, problem);
    if (!unit)
        return problem;
    // The raw command goes along because the words no longer show how many blanks stood between
    // them.
    if (auto answer = runUnitControl(*unit, words, command))
        return *answer;
    if (verb == u"status")
        return status(*unit);
    if (verb == u"error-log")
        return errorLog(*unit, words);
    // Only firmware is left here, as the other accepted verbs have returned above.
    if (words.size() != 3 || words[2].size() > 16)
        return error(QStringLiteral("firmware <unit> <version of at most 16 characters>"));
    unit->setFirmwareVersion(words[2]);
    return ok();
}

} // namespace velumo::sim
