/*
 * Carries out the control commands that act on one unit, and the two that act on the clock. A
 * dispatcher picks a handler by the first word; the handler checks its arguments with the small
 * parsers at the top, which return an empty optional for bad text, then changes the unit and
 * answers OK or a usage text. An empty optional from a dispatcher itself means that the verb
 * belongs to someone else. Programs are built here as byte images and given to the program memory
 * to store.
 */
#include "sim/UnitControl.h"

#include "sim/EndCodes.h"
#include "sim/ProgramMemory.h"
#include "sim/UnitSimulator.h"
#include "sim/UnitState.h"

#include <QRegularExpression>
#include <cmath>

namespace velumo::sim {

namespace {

constexpr int MaxGeneratedBlocks = 500;
constexpr int DefaultGeneratedBlocks = 5;
// Bytes in front of the first program line; both ways of building an image must fill exactly this
// many.
constexpr int TitleArea = 64;
// The position of a name is its bit number in the signal byte of an axis, from ccw at bit 0 to
// sensor at bit 7, so the order must not change.
const char *const SignalNames[]
        = {"ccw", "cw", "origin", "estop", "alarm", "run", "reset", "sensor"};

QString ok(const QString &text = {})
{
    return text.isEmpty() ? QStringLiteral("OK") : QStringLiteral("OK ") + text;
}

QString error(const QString &text)
{
    return QStringLiteral("ERROR ") + text;
}

// Both limits are included. The text is read as 64 bits and compared before the cast, so a value
// too large for an int is refused rather than wrapped; empty text is refused too.
std::optional<int> number(const QString &text, int low, int high, int base = 10)
{
    bool valid = false;
    const qlonglong value = text.toLongLong(&valid, base);
    if (!valid || value < low || value > high)
        return std::nullopt;
    return int(value);
}

// Empty when the word is neither, which callers must tell apart from off.
std::optional<bool> onOff(const QString &text)
{
    if (text.compare(u"on", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"off", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// An axis by letter (X, Y, Z, U) or number (1 to 4); 0-based.
std::optional<int> axisArgument(const QString &text)
{
    const int letter = QStringLiteral("XYZU").indexOf(text.toUpper());
    // The length test is needed because indexOf also finds "XY", and finds an empty text at 0.
    if (text.size() == 1 && letter >= 0)
        return letter;
    const auto numbered = number(text, 1, RunState::Axes);
    return numbered ? std::optional<int>(*numbered - 1) : std::nullopt;
}

// Pads to four digits: 0x1F is written as 001F.
QString hex4(quint16 word)
{
    return QStringLiteral("%1").arg(word, 4, 16, QChar(u'0')).toUpper();
}

// "key=value" options after the fixed words.
std::optional<int> option(const QStringList &words, int from, const QString &key, int low, int high,
                          bool &bad)
{
    // The first word with this key decides. A missing option and a wrong value both return
    // nothing; only the wrong value sets bad.
    for (int i = from; i < words.size(); ++i) {
        if (!words[i].startsWith(key + u'='))
            continue;
        const auto value = number(words[i].mid(key.size() + 1), low, high);
        // bad is set but never cleared, so several calls can share one flag that is tested once at
        // the end.
        bad = bad || !value;
        return value;
    }
    return std::nullopt;
}

// A program of a header line and moving blocks, for a unit to hold and run.
QByteArray generatedProgram(const UnitState &unit, quint16 program, int blocks)
{
    const QString axes = QStringLiteral("XYZU").left(unit.model().axes);
    QByteArray image = QStringLiteral("Program %1").arg(program).toLatin1();
    // The last argument also cuts a longer title, so the lines start at byte 64 in either case.
    image = image.leftJustified(TitleArea, '\0', true);
    // Program 7 on a unit with three axes gets the header line "N000 P007 XYZ".
    image += QStringLiteral("N000 P%1 %2").arg(program, 3, 10, QChar(u'0')).arg(axes).toLatin1();
    image += '\0';
    for (int block = 1; block <= blocks; ++block) {
        // Each block moves every axis of the unit further, by 10 mm for X, 5 for Y and so on. With
        // two axes block 3 reads "N003 G01 X30.000 Y15.000".
        QString line = QStringLiteral("N%1 G01").arg(block, 3, 10, QChar(u'0'));
        for (int axis = 0; axis < axes.size(); ++axis)
            line += QStringLiteral(" %1%2")
                            .arg(axes[axis])
                            .arg(block * (10.0 / (axis + 1)), 0, 'f', 3);
        // A zero byte ends each line, the last one included.
        image += line.toLatin1() + '\0';
    }
    return image;
}

// The text of a command after its first `count` words, as it was given: the blanks inside a
// program line are part of its text.
QString textAfterWords(const QString &command, int count)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QRegularExpressionMatchIterator words = word.globalMatch(command);
    // Stays at the end of the last word counted, so the blanks after that word are still part of
    // the result.
    qsizetype end = 0;
    for (int i = 0; i < count && words.hasNext(); ++i)
        end = words.next().capturedEnd();
    return command.mid(end);
}

// The compiled lines given as "line|line|...": blanks next to a "|" only separate the lines.
QByteArray programFromLines(const QString &lines)
{
    // A program given by its lines has no title; the area is zeros but must be there to keep the
    // lines at their place.
    QByteArray image(TitleArea, '\0');
    // Empty pieces are kept: "a||b" makes three lines, the middle one empty.
    for (const QString &line : lines.split(u'|'))
        image += line.trimmed().toLatin1() + '\0';
    return image;
}

QString program(UnitState &unit, const QStringList &words, const QString &command)
{
    // value() yields an empty text for a missing word, which number() refuses, so no separate
    // length test is needed.
    const auto programNumber = number(words.value(2), 1, 0x0FFF);
    if (!programNumber)
        return error(QStringLiteral("program <unit> <number 1-4095> [blocks | lines a|b|...]"));
    QByteArray image;
    if (words.value(3) == u"lines") {
        // The four words skipped are the verb, the unit, the number and "lines". The raw command
        // is used because words has lost the blanks inside a line.
        image = programFromLines(textAfterWords(command, 4));
    } else {
        // A missing count means the default, while a count that is wrong leaves the optional empty
        // and is refused below.
        const auto blocks = words.size() > 3 ? number(words[3], 0, MaxGeneratedBlocks)
                                             : std::optional<int>(DefaultGeneratedBlocks);
        if (!blocks || words.size() > 4)
            return error(QStringLiteral("blocks: 0 to %1").arg(MaxGeneratedBlocks));
        image = generatedProgram(unit, quint16(*programNumber), *blocks);
    }
    const quint16 result = ProgramMemory::store(unit, quint16(*programNumber), image);
    if (result != endcode::Ok)
        return error(QStringLiteral("the unit refused the program: end code %1").arg(hex4(result)));
    // The command names no task, so the answer takes it from the stored program.
    return ok(QStringLiteral("task=%1 lines=%2")
                      .arg(unit.ram().programs.at(quint16(*programNumber)).task)
                      .arg(ProgramMemory::directoryWord(image)));
}

QString run(UnitState &unit, const QStringList &words)
{
    const auto programNumber = number(words.value(2), 1, 0x0FFF);
    // Starts from the program number and is passed through both options, so one test covers all
    // three values.
    bool bad = !programNumber;
    const auto task = option(words, 3, QStringLiteral("task"), 1, RunState::Tasks, bad);
    const auto blockMs = option(words, 3, QStringLiteral("block-ms"), 1, 3'600'000, bad);
    if (bad)
        return error(QStringLiteral("run <unit> <program> [task=1-4] [block-ms=N]"));
    // Task 0 stands for no task given. The number can be dereferenced here because a missing one
    // has set bad.
    if (!unit.startProgram(quint16(*programNumber), task.value_or(0),
                           blockMs.value_or(RunState::DefaultBlockMs)))
        return error(QStringLiteral("program %1 is not in the unit").arg(*programNumber));
    return ok();
}

QString stop(UnitState &unit, const QStringList &words)
{
    // 0 stands for all tasks and comes only from leaving the word out; a typed 0 is below the
    // lower limit and is refused.
    const auto task
            = words.size() > 2 ? number(words[2], 1, RunState::Tasks) : std::optional<int>(0);
    if (!task)
        return error(QStringLiteral("stop <unit> [task 1-4]"));
    unit.run().stop(*task, unit.now());
    return ok();
}

// fal <unit> mc <hhhh> | task <1-4> <hhhh> | axis <axis> <hhhh>
QString fal(UnitState &unit, const QStringList &words)
{
    const QString usage = QStringLiteral("fal <unit> mc|task N|axis A <4 hex digits>");
    std::optional<int> index;
    QString value;
    if (words.value(2) == u"mc" && words.size() == 4) {
        index = 0;
        value = words[3];
    } else if (words.value(2) == u"task" && words.size() == 5) {
        const auto task = number(words[3], 1, RunState::Tasks);
        index = task ? std::optional<int>(*task) : std::nullopt;
        value = words[4];
    } else if (words.value(2) == u"axis" && words.size() == 5) {
        const auto axis = axisArgument(words[3]);
        // The fal words lie in one row: the unit at 0, then the tasks from 1, then the axes. With
        // four tasks, axis X is entry 5 and axis U entry 8.
        index = axis ? std::optional<int>(1 + RunState::Tasks + *axis) : std::nullopt;
        value = words[4];
    }
    // When none of the forms matched, value is still empty and fails here. The length test refuses
    // "00012", which would otherwise pass by its value.
    const auto word = value.size() <= 4 ? number(value, 0, 0xFFFF, 16) : std::nullopt;
    if (!index || !word)
        return error(usage);
    unit.run().fal[*index] = quint16(*word);
    return ok();
}

// io <unit> input|output <1-4> on|off | io <unit> axis <axis> <signal> on|off
QString io(UnitState &unit, const QStringList &words)
{
    RunState &state = unit.run();
    // The state is the last word in each form. The list holds at least the verb, so last() has
    // something to return.
    const auto on = onOff(words.last());
    const QString kind = words.value(2);
    if ((kind == u"input" || kind == u"output") && words.size() == 5 && on) {
        const auto k = number(words[3], 1, 4);
        if (!k)
            return error(QStringLiteral("general I/O 1 to 4"));
        // A reference, so the change below lands in the unit's own byte.
        quint8 &bits = kind == u"input" ? state.generalInputs : state.generalOutputs;
        // Input 3 is bit 2: on sets 0x04, off clears it, and the other bits keep their state.
        bits = *on ? quint8(bits | (1 << (*k - 1))) : quint8(bits & ~(1 << (*k - 1)));
        return ok();
    }
    if (kind != u"axis" || words.size() != 6 || !on)
        return error(QStringLiteral("io <unit> input|output N on|off, io <unit> axis A <signal> "
                                    "on|off"));
    const auto axis = axisArgument(words[3]);
    // Stays -1 when the name is not in the table, which is refused together with a wrong axis.
    int signal = -1;
    for (int s = 0; s < 8; ++s) {
        if (words[4] == QLatin1String(SignalNames[s]))
            signal = s;
    }
    if (!axis || signal < 0)
        return error(QStringLiteral("signals: ccw cw origin estop alarm run reset sensor"));
    quint8 &bits = state.axisSignals[*axis];
    // For estop, at bit 3, the mask is 0x08; the other seven signals of the axis are left alone.
    bits = *on ? quint8(bits | (1 << signal)) : quint8(bits & ~(1 << signal));
    return ok();
}

QString origin(UnitState &unit, const QStringList &words)
{
    const auto axis = axisArgument(words.value(2));
    bool valid = false;
    const double mm = words.value(3).toDouble(&valid);
    if (!axis || !valid || words.size() != 4 || qAbs(mm) > RunState::MaxPosition / 1000)
        return error(QStringLiteral("origin <unit> <axis> <mm>"));
    // Positions are held in thousandths of a millimetre: 12.5 mm becomes 12500, and 12.3456 is
    // rounded to 12346.
    unit.run().originShift[*axis] = qint64(std::llround(mm * 1000));
    return ok();
}

// move <unit> <axis> <mm> [ms=N]
QString move(UnitState &unit, const QStringList &words)
{
    const auto axis = axisArgument(words.value(2));
    bool valid = false;
    const double mm = words.value(3).toDouble(&valid);
    bool bad = !axis || !valid || !std::isfinite(mm) || qAbs(mm) > RunState::MaxPosition / 1000;
    const auto ms = option(words, 4, QStringLiteral("ms"), 1, 3'600'000, bad);
    // The order matters: bad must be tested before the axis is dereferenced, and the move, which
    // acts on the unit, comes last. If the move itself is refused, the same usage text is the
    // answer.
    if (bad || *axis >= unit.model().axes
        || !unit.run().move(*axis, qint64(std::llround(mm * 1000)), unit.now(), ms.value_or(1000)))
        return error(QStringLiteral("move <unit> <axis of the unit> <mm> [ms=N]"));
    return ok();
}

QString runStatus(UnitState &unit)
{
    RunState &state = unit.run();
    QStringList parts;
    for (int task = 1; task <= RunState::Tasks; ++task) {
        // A task that is not running shows as done if it is marked complete, else as off.
        const TaskRun &run = state.task(task);
        parts << QStringLiteral("task%1=%2 program=%3 block=%4")
                         .arg(task)
                         .arg(run.running ? u"on" : (run.complete ? u"done" : u"off"))
                         .arg(run.program)
                         .arg(run.block);
    }
    // Lists just the axes the model has. Dividing by 1000.0 rather than 1000 keeps the fraction,
    // so 12500 shows as X=12.500.
    for (int axis = 0; axis < unit.model().axes; ++axis)
        parts << QStringLiteral("%1=%2")
                         .arg(QChar(u"XYZU"[axis]))
                         .arg(state.position(axis, unit.now()) / 1000.0, 0, 'f', 3);
    parts << QStringLiteral("trace=%1").arg(hex4(unit.trace().status()));
    return ok(parts.join(u' '));
}

QString jobs(const UnitState &unit)
{
    QStringList records;
    for (const JobRecord &record : unit.jobLog()) {
        QStringList numbers;
        for (quint16 program : record.programs)
            numbers << QString::number(program);
        records << QStringLiteral("job=%1 reply=%2 programs=%3 positions=%4")
                           .arg(record.job)
                           .arg(hex4(record.reply))
                           .arg(numbers.isEmpty() ? QStringLiteral("none") : numbers.join(u','))
                           .arg(record.positionsWritten ? u"yes" : u"no");
    }
    // With no records the joined text is empty and the answer is a plain OK.
    return ok(records.join(QStringLiteral("; ")));
}

QString jobRequest(UnitState &unit, const QStringList &words)
{
    // The length is tested first, so at most four digits are read; a missing word is empty and
    // fails in number().
    const auto word
            = words.value(2).size() <= 4 ? number(words.value(2), 0, 0xFFFF, 16) : std::nullopt;
    const bool hold = words.size() == 4 && words[3] == u"hold";
    // Three words are the plain form and four are allowed only when the last is "hold", so a
    // misspelt option is refused instead of ignored.
    if (!word || (words.size() != 3 && !hold))
        return error(QStringLiteral("job-request <unit> <4 hex digits> [hold]"));
    unit.setJobRequest(quint16(*word), hold);
    return ok();
}

QString powerCycleRequired(UnitState &unit, const QStringList &words)
{
    const auto on = onOff(words.value(2));
    if (!on || words.size() != 3)
        return error(QStringLiteral("power-cycle-required <unit> on|off"));
    unit.setPowerCycleRequired(*on);
    return ok();
}

} // namespace

// Expects the verb in lower case. The list must name the same verbs as runUnitControl: one missing
// here is reported as unknown by runControl, and one that is only here would fall through to its
// firmware branch.
bool isUnitControlVerb(const QString &verb)
{
    static const QStringList verbs{QStringLiteral("program"),
                                   QStringLiteral("run"),
                                   QStringLiteral("stop"),
                                   QStringLiteral("fal"),
                                   QStringLiteral("io"),
                                   QStringLiteral("origin"),
                                   QStringLiteral("run-status"),
                                   QStringLiteral("jobs"),
                                   QStringLiteral("job-request"),
                                   QStringLiteral("power-cycle-required"),
                                   QStringLiteral("trace-trigger"),
                                   QStringLiteral("move")};
    return verbs.contains(verb);
}

std::optional<QString> runUnitControl(UnitState &unit, const QStringList &words,
                                      const QString &command)
{
    // Lowered again because words still has the case that was typed.
    const QString verb = words.first().toLower();
    if (verb == u"program")
        return program(unit, words, command);
    if (verb == u"run")
        return run(unit, words);
    if (verb == u"stop")
        return stop(unit, words);
    if (verb == u"fal")
        return fal(unit, words);
    if (verb == u"io")
        return io(unit, words);
    if (verb == u"origin")
        return origin(unit, words);
    if (verb == u"move")
        return move(unit, words);
    if (verb == u"run-status")
        return runStatus(unit);
    if (verb == u"jobs")
        return jobs(unit);
    if (verb == u"job-request")
        return jobRequest(unit, words);
    if (verb == u"power-cycle-required")
        return powerCycleRequired(unit, words);
    // trigger() both tests and starts, so its result decides the answer; it is false unless a
    // trace is waiting.
    if (verb == u"trace-trigger")
        return unit.trace().trigger(unit.now())
                       ? ok()
                       : error(QStringLiteral("no Axis Run trace waits for its trigger"));
    return std::nullopt;
}

// Needs no unit, so runControl calls it before looking one up. Empty for verbs other than clock
// and advance.
std::optional<QString> runClockControl(UnitSimulator &simulator, const QStringList &words)
{
    const QString verb = words.first().toLower();
    if (verb == u"clock") {
        if (words.size() != 2 || (words[1] != u"manual" && words[1] != u"real"))
            return error(QStringLiteral("clock manual|real"));
        // Repeating the mode the clock is already in changes nothing.
        simulator.clock().setManual(words[1] == u"manual");
        return ok();
    }
    if (verb != u"advance")
        return std::nullopt;
    bool valid = false;
    const qlonglong ms = words.value(1).toLongLong(&valid);
    // The clock is moved inside the test, as its last part, so it stays put when the words are
    // wrong. The clock itself refuses a negative step, one beyond its limit, or any step while it
    // runs in real time.
    if (words.size() != 2 || !valid || !simulator.clock().advance(ms))
        return error(QStringLiteral("advance <ms>: only a manual clock, by 0 or more"));
    // Returns the new time: a clock stopped at 1000 and advanced by 500 answers "OK now=1500".
    return ok(QStringLiteral("now=%1").arg(simulator.clock().nowMs()));
}

} // namespace velumo::sim
