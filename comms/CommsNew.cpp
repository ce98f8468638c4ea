/*
 * Carries the on-line windows' requests to a unit: it points the shared command buffer at an
 * address, sends a command and judges the end code left in the module data. Handle, destination
 * and reply bytes all live in that one record, so a reply has to be read before the next command
 * goes out. Functions that address the PLC itself put the unit's address back before they return.
 * ReadFALStatus stores two addresses, and bDoesMCRequirePowerCycle reads memory at the second.
 */
#include "comms/CommsNew.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "comms/PlcLinkRow.h"
#include "comms/ProgramDirectory.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Shell.h"

#include <QStringList>

using CorvaneInterface::data;

namespace CommsNew {

namespace {

constexpr quint16 PlcAddress = 16;
const QString SerialEntryName = QStringLiteral("Default_System_PLC");
// Four area codes of four characters run together; pass t of the program search takes the four at
// 4 * t, so t = 2 gives 8041.
const QString TaskAreas = QStringLiteral("8011802180418081");
// The status reply carries the second address in data bytes 22 and 23.
constexpr int StatusReplyBytes = 24;

// Opening and closing both branch on this, so the unit selection must not change between them: a
// serial link is added and deleted each time, while the other kind is kept in the link row.
bool isSerialUnit()
{
    const Trnx::ProgramValues &values = Trnx::values();
    return values.bMCUnitSelected && values.currentUnitModel == QLatin1String("T310K-MV281");
}

void setDestination(quint16 address)
{
    data().CommandBuffer.setDestination(address);
}

void setDestinationToUnit()
{
    bool ok = false;
    // Read as decimal, so "012" gives 12. Text that is no number from 0 to 65535 leaves the
    // buffer's earlier destination in place.
    const int unit = velumo::commsClass().Unit.trimmed().toInt(&ok);
    if (ok && unit >= 0 && unit <= 0xFFFF)
        setDestination(quint16(unit));
}

// The command has already run when its result arrives here as `sent`; a false one fails whatever
// end code an earlier command left behind.
bool answered(bool sent)
{
    velumo::shell().processEvents();
    return sent && data().EndCode == QLatin1String("0000");
}

// The LQ directory read ends with the code of its last read: "1104" is its data.
bool directoryAnswered()
{
    const QString &code = data().EndCode;
    return code == QLatin1String("0000") || code == QLatin1String("1104");
}

void log(const QString &text)
{
    Trnx::LogEvent(text);
}

struct Entry
{
    QString number;
    QString word;
};

// The entries of a directory list: after each "P" three characters of number, four of word.
QList<Entry> listEntries(const QString &list)
{
    QList<Entry> found;
    qsizetype at = list.indexOf(QLatin1Char('P'));
    while (at >= 0) {
        // "P0120034" gives number "012" and word "0034". In a list that ends early, mid() returns
        // shorter or empty texts.
        found.append({list.mid(at + 1, 3), list.mid(at + 4, 4)});
        at = list.indexOf(QLatin1Char('P'), at + 1);
    }
    return found;
}

// No value, rather than 0, for blank or unreadable text, so a damaged entry cannot match program
// 0.
std::optional<int> numeric(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

MonitorAddress &MonitorAddress1()
{
    static MonitorAddress address;
    return address;
}

MonitorAddress &MonitorAddress2()
{
    static MonitorAddress address;
    return address;
}

bool OpenUnitLink(const QString &caller)
{
    CorvaneInterface::ModuleData &d = data();
    if (isSerialUnit()) {
        // The add writes the entry name into the module data, where the open that follows picks it
        // up.
        CorvaneInterface::CorvaneAddSerialPLC(SerialEntryName);
        d.PLCHandle = CorvaneInterface::CorvaneOpenPLC(QStringLiteral("P"));
        if (d.PLCHandle < 0) {
            log(caller + QStringLiteral(" CorvaneOpenPLC"));
            return false;
        }
        return true;
    }
    velumo::PlcLinkRow &row = velumo::plcLinkRow();
    // A handle text in the row means that the connection is already open and is reused; an empty
    // one means closed.
    if (!row.handleText().isEmpty()) {
        d.PLCHandle = row.handleText().toInt();
        return true;
    }
    d.EntryName = row.entryName();
    d.PLCHandle = CorvaneInterface::CorvaneOpenPLC(QStringLiteral("P"));
    if (d.PLCHandle < 0) {
        log(caller + QStringLiteral(" CorvaneOpenPLC"));
        return false;
    }
    // Stored only after a successful open, so a failed one is tried again on the next call.
    row.setHandleText(QString::number(d.PLCHandle));
    return true;
}

bool CloseUnitLink(const QString &caller)
{
    if (isSerialUnit()) {
        CorvaneInterface::CorvaneClosePLC();
        return CorvaneInterface::CorvaneDeletePLC();
    }
    velumo::PlcLinkRow &row = velumo::plcLinkRow();
    if (row.handleText().isEmpty())
        return false;
    if (!CorvaneInterface::CorvaneClosePLC()) {
        log(caller + QStringLiteral(" Close PLC failed"));
        return false;
    }
    // Cleared only once the close succeeded; after a failure the row still holds the handle for
    // another attempt.
    row.setHandleText(QString());
    return true;
}

bool CheckAccessRight(const QString &caller)
{
    CorvaneInterface::ModuleData &d = data();
    if (d.bAccessRightHeld) {
        // No command is sent on this path, so the end code is set by hand; otherwise a caller
        // would see the one from an earlier command.
        d.EndCode = QStringLiteral("0000");
        return true;
    }
    const bool held = answered(CorvaneInterface::CrvAccessAcq());
    if (!held)
        log(caller + QStringLiteral(" CrvAccessAcq"));
    return held;
}

bool bDoesLQ5MCRequirePowerCycle(bool &required)
{
    required = false;
    setDestinationToUnit();
    OpenUnitLink(QStringLiteral("bDoesLQ5MCRequirePowerCycle"));
    const bool read = answered(CorvaneInterface::Crv0201v(QStringLiteral("500100000012")));
    if (read) {
        const auto &reply = data().ReplyBuffer;
        // High byte first: bytes 0 and 11 make 11, the one value that asks for a power cycle.
        required = reply[6] * 256 + reply[7] == 11;
    }
    return read;
}

bool bDoesMCRequirePowerCycle(bool &required)
{
    required = false;
    // Has to run first, as it fills MonitorAddress2, which the memory read below uses.
    ReadFALStatus();
    setDestination(PlcAddress);
    const bool sent = CorvaneInterface::Crv0101(QStringLiteral("82"), MonitorAddress2().high,
                                                MonitorAddress2().low, QStringLiteral("000A"));
    // Done before the reply is judged, so the failure return also leaves the buffer pointing at
    // the unit.
    setDestinationToUnit();
    if (!answered(sent))
        return false;
    const auto &reply = data().ReplyBuffer;
    // Only the last two digits count: "FALNo. 0011" and "FALNo. 0311" both match, while a zero
    // number gives an empty text and does not.
    required = FALNumberText(reply[2], reply[3]).endsWith(QLatin1String("11"));
    return true;
}

bool ReadFALStatus()
{
    if (!answered(CorvaneInterface::Crv0501())) {
        log(QStringLiteral("COMMSNEW Crv0501"));
        return false;
    }
    setDestination(PlcAddress);
    const bool sent = CorvaneInterface::Crv0220(QStringLiteral("00104D430000000C"),
                                                velumo::commsClass().Unit);
    velumo::shell().processEvents();
    setDestinationToUnit();
    // A reply too short to hold both addresses would leave stale bytes in their place.
    const bool read = sent && data().EndCode == QLatin1String("0000")
                      && data().CommandBuffer.count() >= StatusReplyBytes;
    if (!read) {
        log(QStringLiteral("FrmFALStatus Crv0220"));
        return false;
    }
    const auto &reply = data().ReplyBuffer;
    MonitorAddress1() = {reply[18], reply[19]};
    MonitorAddress2() = {reply[22], reply[23]};
    return true;
}

QString FALNumberText(quint8 high, quint8 low)
{
    const QString digits = CorvaneInterface::BytesToHex4(high, low);
    if (digits == QLatin1String("0000"))
        return {};
    return QStringLiteral("FALNo. ") + digits;
}

bool bDoesProgramExistInMCUnit(qint16 program, bool &exists, double *entryWord)
{
    CorvaneInterface::ModuleData &d = data();
    const bool lq = Trnx::values().currentUnitMCName.mid(4, 2) == QLatin1String("LQ");
    velumo::shell().processEvents();
    setDestinationToUnit();
    // Each step counts only when the unit answered it: a read that was sent but never answered
    // (or answered with an error) is no directory, so "no such program" is never said on it.
    bool ok = CheckAccessRight(QStringLiteral("bDoesProgramExistInMCUnit"));
    if (!lq)
        ok = answered(CorvaneInterface::Crv0501());
    velumo::shell().processEvents();
    QStringList lists;
    int counts[4] = {0, 0, 0, 0};
    int total = 0;
    for (int t = 0; t < 4; ++t) {
        velumo::shell().processEvents();
        // After a failed step the remaining passes send nothing and only let window events run.
        if (!ok)
            continue;
        if (lq) {
            lists.append(CorvaneInterface::CrvReadProgramList(qint16(t + 1)));
            ok = directoryAnswered();
            continue;
        }
        // Cleared so that a reply without these bytes counts as 0 instead of repeating the
        // previous area's count.
        d.ReplyBuffer[6] = 0;
        d.ReplyBuffer[7] = 0;
        ok = answered(
                CorvaneInterface::Crv0201(TaskAreas.mid(4 * t, 4) + QStringLiteral("00000003")));
        if (ok) {
            // High byte first: bytes 1 and 4 make 260 entries.
            counts[t] = d.ReplyBuffer[6] * 256 + d.ReplyBuffer[7];
            total += counts[t];
        }
    }
    // With no entries in the four areas there is no list to read; `ok` stays true and the program
    // is reported as absent.
    if (!lq && ok && total != 0) {
        lists.append(CorvaneInterface::CrvReadTaskProgramList(
                qint16(counts[0]), qint16(counts[1]), qint16(counts[2]), qint16(counts[3])));
        // The list read returns text, not a send result, so the end code alone decides.
        ok = answered(true);
    }
    exists = false;
    for (const QString &list : std::as_const(lists)) {
        for (const Entry &entry : listEntries(list)) {
            // Compared as numbers, so the entry "007" matches program 7.
            if (numeric(entry.number) != std::optional<int>(program))
                continue;
            exists = true;
            // The search goes on after a match, so the last matching entry with a readable word
            // sets the value; without one it is left untouched.
            if (entryWord) {
                if (const auto word = numeric(entry.word))
                    *entryWord = *word;
            }
        }
    }
    return ok;
}

} // namespace CommsNew
