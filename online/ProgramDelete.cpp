// The two command forms of a program delete: an LQ5 unit takes a command word (area 7000) that
// names the task and the program, the other units a program-area clear (0308) with a task mask.
#include "online/ProgramDelete.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "online/FalStatusReads.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <optional>

namespace Trnx {

namespace {

using CorvaneInterface::data;

// The number is sent to an LQ5 unit as three hex digits, so 4095 would become FFF, the field
// deleteOnLq5 uses for a whole task.
constexpr int HighestProgram = 999;
constexpr double DeleteResponseTime = 10;

struct DeleteRequest
{
    enum Kind { All, Task, Program } kind = All;
    int value = 0; // the task (1 to 4) or the program number
};

// Tries the two word forms first and then a plain number. "PTK5" or "PTK12" fails the task test,
// then the digit test because of its letters, and is refused.
std::optional<DeleteRequest> parse(const QString &argument)
{
    const QString text = argument.trimmed().toUpper();
    if (text == u"PALL")
        return DeleteRequest{DeleteRequest::All, 0};
    if (text.size() == 4 && text.startsWith(u"PTK") && text[3] >= u'1' && text[3] <= u'4')
        return DeleteRequest{DeleteRequest::Task, text[3].digitValue()};
    // Digits are checked one by one because toInt alone would also take a sign, as in "+5". Empty
    // text is no number.
    bool number = !text.isEmpty();
    for (const QChar c : text)
        number = number && c >= u'0' && c <= u'9';
    // toInt clears the flag again when the digits overflow an int, so a very long number is
    // refused as well.
    const int value = number ? text.toInt(&number) : -1;
    if (!number || value > HighestProgram)
        return std::nullopt;
    return DeleteRequest{DeleteRequest::Program, value};
}

// The send time-out of the link in use: the script's while a script command is in flight.
double &responseTimeInUse()
{
    // Returned by reference so that deleteOnLq5 can raise the value and later restore the same
    // variable, even if ScriptMode changes during the sends.
    return data().ScriptMode ? data().ScriptResponseTimeout : data().ResponseTimeout;
}

// Sends the delete as a word written to area 7000: the first hex digit is the task, the other
// three the program. The result is that of the last command sent; whether the unit agreed has to
// be read from EndCode.
bool deleteOnLq5(const DeleteRequest &request)
{
    auto &d = data();
    // The error display and the time-out are shared with other users of the link, so their old
    // values are kept and put back after the last send. There must be no return between the two
    // places.
    const bool showErrors = d.bShowCommsErrors;
    d.bShowCommsErrors = false;
    double &timeout = responseTimeInUse();
    const double savedTimeout = timeout;
    // Raises a short time-out to the minimum for deletes and leaves a longer one as it is.
    timeout = std::max(timeout, DeleteResponseTime);
    bool result = false;
    if (request.kind == DeleteRequest::Program) {
        const QString field = QString::number(request.value, 16).toUpper().rightJustified(3, u'0');
        // The request does not say which task holds the program, so the tasks are tried in turn
        // until one answers "0000". Program 17 is field 011, which makes the word 1011 for task 1
        // and 2011 for task 2.
        for (int task = 1; task <= 4; ++task) {
            d.CommandTag = QStringLiteral("PDEL");
            result = CorvaneInterface::Crv0202v(QStringLiteral("7000") + QString::number(task)
                                                + field + QStringLiteral("00020001"));
            if (d.EndCode == u"0000")
                break;
        }
    } else {
        // Task 3 gives the word 3FFF; all programs have a fixed word of their own with task digit
        // 0.
        const QString word = request.kind == DeleteRequest::All
                                     ? QStringLiteral("0999")
                                     : QStringLiteral("%1FFF").arg(request.value);
        result = CorvaneInterface::Crv0202v(QStringLiteral("7000") + word
                                            + QStringLiteral("00020001"));
    }
    timeout = savedTimeout;
    d.bShowCommsErrors = showErrors;
    return result;
}

// Takes requests for all programs or for one task. A single program must be refused beforehand,
// since its number would be used here as a task for the shift.
bool deleteOnOther(const DeleteRequest &request)
{
    auto &buffer = data().CommandBuffer;
    // One bit per task, task 1 lowest: task 3 gives 0x04, and 0x0F covers all four.
    const quint8 mask
            = request.kind == DeleteRequest::All ? 0x0F : quint8(1 << (request.value - 1));
    // All eleven bytes are written, zeros included, because the buffer is shared and may still
    // hold an earlier command's data.
    const quint8 bytes[11] = {0xFF, 0xFF, mask, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 11; ++i)
        buffer.Data(i) = bytes[i];
    return CorvaneInterface::Crv0308();
}

} // namespace

UnitFamily currentUnitFamily()
{
    // A model shorter than two characters, or none at all, counts as Other.
    return values().currentUnitModel.left(2).compare(u"LQ", Qt::CaseInsensitive) == 0
                   ? UnitFamily::LQ5
                   : UnitFamily::Other;
}

bool bDeleteMCPrograms(const QString &argument)
{
    return bDeleteMCPrograms(argument, currentUnitFamily());
}

bool bDeleteMCPrograms(const QString &argument, UnitFamily family)
{
    const auto request = parse(argument);
    // A single program has a delete command only on LQ5 units.
    if (!request || (family == UnitFamily::Other && request->kind == DeleteRequest::Program)) {
        LogEvent(QStringLiteral("bDeleteMCPrograms argument \"%1\" refused").arg(argument));
        return false;
    }
    return family == UnitFamily::LQ5 ? deleteOnLq5(*request) : deleteOnOther(*request);
}

} // namespace Trnx

namespace online {

bool deleteUnitPrograms(int option)
{
    using velumo::LoadResString;
    // This return and the one after the question come before the link is touched, so they have
    // nothing to release.
    if (option < 0 || option > 4)
        return false;
    const QString question = option == 0 ? LoadResString(573)
                                         : LoadResString(574) + u' ' + QString::number(option);
    if (velumo::msgBox(question, velumo::MsgButtons::YesNo, velumo::MsgIcon::Question)
        != velumo::MsgAnswer::Yes)
        return false;
    const QString argument
            = option == 0 ? QStringLiteral("PALL") : QStringLiteral("PTK%1").arg(option);
    const QString caller = QStringLiteral("FrmProgDel");
    auto &d = CorvaneInterface::data();
    bool deleted = false;
    {
        // Held in an optional so that the busy cursor can be ended by reset before any message box
        // opens.
        std::optional<velumo::BusyCursor> busy(std::in_place);
        setDestinationToUnit();
        bool access = CommsNew::CheckAccessRight(caller);
        busy.reset();
        velumo::shell().processEvents();
        if (access && d.EndCode == u"0000") {
            velumo::shell().SetlblColor(1);
            if (currentUnitIsLQ5())
                access = CorvaneInterface::CrvAbort();
            // On an LQ5 unit the abort has set a new end code, so both conditions are tested again
            // before anything is deleted.
            if (access && d.EndCode == u"0000") {
                // The middleware accepting the command is not the unit deleting the programs.
                deleted = Trnx::bDeleteMCPrograms(argument) && d.EndCode == u"0000";
                // A task's delete leaves the other tasks' programs: it must not say "all".
                if (deleted)
                    velumo::msgBox(option == 0 ? LoadResString(1968)
                                               : LoadResString(1878).arg(option),
                                   velumo::MsgButtons::Ok, velumo::MsgIcon::Information);
                else
                    velumo::msgBox(LoadResString(1378), velumo::MsgButtons::Ok,
                                   velumo::MsgIcon::Exclamation);
            }
        }
    }
    // Reached whether the access right was refused, the abort failed or the delete ran. The
    // verdict is already in deleted, so the end code of this command cannot change it.
    CorvaneInterface::Crv0C03();
    velumo::shell().SetlblColor(0);
    return deleted;
}

} // namespace online
