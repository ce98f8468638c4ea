/*
 * Decides whether a set is valid by combining the unit group's own check, a "Valid" cell in each
 * axis workbook and the rules for sharing axes among tasks. Validate tries the set as it stands
 * and, for most types, once more after ClearZU has reduced it to X and Y. NextError repeats the
 * same checks to find the window, axis and name of the first bad value. SetNewLQ5Stuff works
 * separately and rewrites a few values on all four axes.
 */
#include "params/clsParameters.h"

#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/workbook/Workbook.h"

#include <bit>
#include <cmath>

// Whether a set may go to a unit, where its first invalid value is, and the adjustments a set
// needs after it changed model.

namespace {

constexpr int kAxisDefaultColumn = 7;
constexpr int kAxisEntryColumn = 9;

// A unit value as a whole number; nothing when its text reads as no number.
std::optional<qint32> wholeOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > 2147483647.0)
        return std::nullopt;
    return qint32(std::lround(v));
}

} // namespace

// Has three outcomes: valid, invalid, or nothing when there is no workbook or it cannot be read.
// validOnce passes over an axis without an answer, whereas NextError treats it as invalid.
std::optional<bool> clsParameters::axisValid(int axis) const
{
    velumo::Workbook *book = AxisBook(axis);
    if (!book)
        return std::nullopt;
    try {
        book->SelectCell(QStringLiteral("Valid"));
        return book->CellValue();
    } catch (const velumo::WorkbookError &) {
        return std::nullopt;
    }
}

// Each task value is a bit mask of axes, bit 0 for the first. The set passes if no axis is in two
// tasks, Task1 is not empty, and the tasks together hold no more axes than NumAxis.
bool clsParameters::bTaskAxisValid() const
{
    const auto unit = [this](const QString &name) {
        bool unused = false;
        return wholeOf(UnitParam(unused, name));
    };
    std::array<qint32, 4> masks{};
    for (int t = 0; t < m_numberOfAxes && t < 4; ++t)
        masks[t] = qint16(unit(QStringLiteral("TASK%1").arg(t + 1)).value_or(0));

    bool valid = true;
    int assigned = 0;
    for (int a = 0; a < m_numberOfAxes; ++a) {
        const qint32 bit = 1 << a;
        qint32 sum = 0;
        for (const qint32 mask : masks)
            sum += mask & bit;
        // Each mask adds either 0 or the bit itself. With Task1 = 3 and Task2 = 6, bit 2 sums to 4
        // and the set is invalid.
        if (sum > bit)
            valid = false; // the axis belongs to more than one task
    }
    // Counts only bits of axes that exist. Masks 3 and 12 on four axes give 4, which fits NumAxis
    // 4 but not 3; fewer than NumAxis is accepted.
    for (int t = 0; t < m_numberOfAxes && t < 4; ++t)
        assigned += std::popcount(quint32(masks[t]) & ((1u << m_numberOfAxes) - 1));
    const auto task1 = unit(QStringLiteral("TASK1"));
    if (!task1 || *task1 == 0)
        valid = false;
    const auto numAxis = unit(QStringLiteral("NumAxis"));
    if (!numAxis || assigned > *numAxis)
        valid = false;
    return valid;
}

bool clsParameters::validOnce() const
{
    QString name;
    bool ok = m_unitGroup->Valid(name);
    for (int a = 0; a < m_numberOfAxes; ++a) {
        if (const auto valid = axisValid(a))
            ok = ok && *valid;
    }
    return bTaskAxisValid() && ok;
}

// May change the set: if the first check fails, ClearZU alters it before the second, and the
// changes stay even when that fails too. Types ending in MV481 are refused without being altered.
bool clsParameters::Validate()
{
    if (!hasGroups())
        return false;
    if (validOnce())
        return true;
    if (m_mcType.endsWith(QLatin1String("MV481")))
        return false;
    ClearZU();
    return validOnce();
}

// Leaves -1, -1 and an empty name when no bad value is found. Window 0 stands for the unit values
// and comes without an axis.
void clsParameters::NextError(qint16 &nWindow, qint16 &nErrAxis, QString &sErrName) const
{
    nWindow = -1;
    nErrAxis = -1;
    sErrName.clear();
    if (!hasGroups())
        return;
    QString name;
    if (!m_unitGroup->Valid(name) || !bTaskAxisValid()) {
        nWindow = 0;
        sErrName = name;
        return;
    }
    int axis = -1;
    for (int a = 0; a < m_numberOfAxes && axis < 0; ++a) {
        if (!axisValid(a).value_or(false))
            axis = a;
    }
    if (axis < 0)
        return;
    // The first number is the window to report. The order of the list decides which group is named
    // first, so machine values come before feed rates although their window number is higher.
    const std::pair<int, const AxisParamGroup *> groups[] = {
            {2, MachineGroup(axis)}, {1, FeedRateGroup(axis)}, {3, CoordinateGroup(axis)},
            {4, ZoneGroup(axis)},    {5, ServoGroup(axis)},
    };
    for (const auto &[window, group] : groups) {
        if (!group->Valid(name)) {
            nWindow = qint16(window);
            nErrAxis = qint16(axis);
            sErrName = name;
            return;
        }
    }
}

void clsParameters::ClearZU()
{
    if (!hasGroups())
        return;
    bool unused = false;
    const auto read
            = [&](const char *name) { return wholeOf(UnitParam(unused, QLatin1String(name))); };
    const auto write
            = [&](const char *name, double v) { setUnitParam(unused, QLatin1String(name), v); };
    // Values are only lowered to 2, so a set with one axis or one task keeps its 1.
    if (const auto axes = read("Numaxis"); axes && *axes > 2)
        write("Numaxis", 2);
    if (const auto tasks = read("NumTasks"); tasks && *tasks > 2)
        write("NumTasks", 2);
    // Only the X and Y bits stay.
    if (const auto task1 = read("Task1"))
        write("Task1", *task1 % 4);
    // The remainder by 4 keeps the two lowest bits: 15 becomes 3 and 12 becomes 0.
    if (const auto task2 = read("Task2"))
        write("Task2", *task2 % 4);
    write("Task3", 0);
    write("Task4", 0);
    // The last position address; a model with a smaller position memory takes its own last
    // address, so that the cleared set is valid again.
    qint32 low = 0;
    qint32 lastAddress = 1999;
    // The limit is capped at 1999 even if the model allows more: 999 stays 999, 9999 becomes 1999.
    // The T3ME limit serves T4ME too.
    if (UnitMinMax(QStringLiteral("T3ME"), low, lastAddress))
        lastAddress = std::min(lastAddress, 1999);
    write("T3MS", 0);
    write("T3ME", lastAddress);
    write("T4MS", 0);
    write("T4ME", lastAddress);
    for (int a = 2; a < kAxes; ++a) {
        velumo::Workbook *book = AxisBook(a);
        // The try block sits inside the loop, so a workbook error on Z does not keep U from being
        // handled.
        try {
            book->CopyRange(-1, kAxisEntryColumn, -1, kAxisEntryColumn, book->BookHandle(), -1,
                            kAxisDefaultColumn, -1, kAxisDefaultColumn);
        } catch (const velumo::WorkbookError &) {
        }
    }
}

// Must run once per change of model, since each call halves the times again.
void clsParameters::SetNewLQ5Stuff()
{
    if (!hasGroups())
        return;
    bool unused = false;
    for (int a = 0; a < kAxes; ++a) {
        ZoneGroup(a)->setParamValue(unused, QStringLiteral("ZT"), 128);
        clsFeedRateParameters &feed = *FeedRateGroup(a);
        for (const char *name : {"MPG1D", "MPG2D", "MPG3D", "MPG4D"})
            feed.setParamValue(unused, QLatin1String(name), 1);
        for (const char *name : {"AT", "IAT", "DT", "IDT"}) {
            const double v = feed.ParamValue(unused, QLatin1String(name));
            // Halves and drops the fraction: 25 becomes 12.
            feed.setParamValue(unused, QLatin1String(name), std::trunc(v / 2));
        }
        clsMachineParameters &machine = *MachineGroup(a);
        machine.setParamValue(unused, QStringLiteral("APSV"),
                              machine.ABSEncValue() + machine.AbsSoftReset());
    }
}
