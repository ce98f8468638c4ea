// The task monitor's first pass and polls, one command at a time.
#include "online/ui/frmTaskMonitor2.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ui/ClickLabel.h"
#include "online/FalStatusReads.h"
#include "online/UnitAreaReads.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

namespace velumo::online {

namespace {

using CorvaneInterface::data;
using ::online::endedWell;
using ::online::readPlcArea;
using ::online::replyHolds;

// The exchanges of a poll share this one reply buffer, so each reply is decoded before the next
// command goes out; what is needed later, such as the task states, is kept as a decoded value.
const quint8 *reply()
{
    return data().ReplyBuffer.data();
}

int replyBytes()
{
    return data().CommandBuffer.count();
}

void events()
{
    shell().processEvents();
}

// An area read whose good replies leave the communications errors shown as they are.
bool readKeepingErrorDisplay(const QString &area, const CommsNew::MonitorAddress &address,
                             const QString &words)
{
    // The flag is up for this one read and comes down whether or not the read ended well, so it
    // does not cover the exchanges that follow.
    data().bHoldCommsErrors = true;
    const bool read = endedWell(readPlcArea(area, address, words));
    data().bHoldCommsErrors = false;
    return read;
}

// The unit's status word (area 80, data byte 1) above 8 reports a system error.
bool systemErrorReported()
{
    return reply()[1] > 8;
}

} // namespace

bool frmTaskMonitor2::firstPass()
{
    const QString name = objectName();
    if (!CommsNew::CheckAccessRight(name))
        return false;
    shell().SetlblColor(1);
    // PollTasksLQ5() gets its task data without the area reads prepared below, so an LQ5 window
    // has nothing more to learn here.
    if (bIsLQ5)
        return true;
    // Without the unit's own addresses no area is read: an earlier window's addresses would show
    // another unit's tasks.
    if (!::online::learnStatusAddresses()) {
        Trnx::LogEvent(name + QStringLiteral(" Crv0220"));
        return false;
    }
    // The word count is in hex and a word is two bytes: 000E asks for 14 words, so 28 bytes must
    // have arrived before the reply is used.
    if (!endedWell(readPlcArea(QStringLiteral("80"), CommsNew::MonitorAddress1(),
                               QStringLiteral("000E")))
        || !replyHolds(28)) {
        Trnx::LogEvent(name + QStringLiteral(" Crv0101"));
        return false;
    }
    // This has to come before the read of area 82, whose reply replaces the status byte tested
    // here.
    if (systemErrorReported())
        LblStatus->setText(LoadResString(422));
    if (!endedWell(readPlcArea(QStringLiteral("82"), CommsNew::MonitorAddress2(),
                               QStringLiteral("000A")))
        || !replyHolds(20)) {
        Trnx::LogEvent(name + QStringLiteral(" Crv0101/2"));
        return false;
    }
    // The label's text carries the system error over from the first reply: when there is any, the
    // code made from bytes 1 to 3 of the second reply is appended, and an empty label stays empty.
    if (!LblStatus->text().isEmpty())
        LblStatus->setText(LblStatus->text()
                           + ::online::systemErrorCode(reply()[1], reply()[2], reply()[3]));
    return true;
}

void frmTaskMonitor2::poll()
{
    if (bIsLQ5) {
        // The counter runs from 0 to 5, and the slow part of PollTasksLQ5() runs at 5. It starts
        // at 4, so the first poll already includes the slow part, then every sixth one.
        if (++nSlowCycle > 5)
            nSlowCycle = 0;
        PollTasksLQ5();
    } else {
        PollTasks();
    }
}

void frmTaskMonitor2::PollTasks()
{
    const QString name = objectName();
    const QString failed = name + QStringLiteral(" MonitorTask ");
    if (!readKeepingErrorDisplay(QStringLiteral("80"), CommsNew::MonitorAddress1(),
                                 QStringLiteral("0006"))
        || !replyHolds(12)) {
        Trnx::LogEvent(failed + QStringLiteral("Crv0101"));
        return;
    }
    if (!bRunning)
        return;
    // This text stands until the message from area 82 replaces it further down; it stays when an
    // exchange in between fails.
    if (systemErrorReported())
        LblStatus->setText(LoadResString(422));

    bool sent = CorvaneInterface::Crv0601();
    events();
    auto states
            = endedWell(sent) ? ::online::decodeTaskStates(reply(), replyBytes()) : std::nullopt;
    if (!states) {
        Trnx::LogEvent(name + QStringLiteral(" MonitorTask(A) Crv0601"));
        return;
    }
    // events() lets pending window events run, and these can end the monitoring, so bRunning is
    // tested again before the labels are changed.
    if (!bRunning)
        return;
    showTaskStates(*states);

    const bool read = readKeepingErrorDisplay(QStringLiteral("82"), CommsNew::MonitorAddress2(),
                                              QStringLiteral("002C"));
    const auto message = read ? ::online::decodeErrorMessage(reply(), replyBytes()) : std::nullopt;
    if (!message) {
        Trnx::LogEvent(failed + QStringLiteral("Crv0101/2"));
        return;
    }
    if (!bRunning)
        return;
    LblStatus->setText(*message);
    const int task = chooseTask(states->defaultTask);
    // The position is taken from the same area 82 reply as the message, so it must be decoded
    // before Crv0601 is sent again. Without a position the listing stays as it was.
    if (const auto position = ::online::decodeTaskPosition(reply(), replyBytes(), task))
        showListingOf(*position);

    // Only the outcome of this second task read counts here: its reply is not decoded, and a
    // failure skips the present values.
    sent = CorvaneInterface::Crv0601();
    events();
    if (!endedWell(sent)) {
        Trnx::LogEvent(failed + QStringLiteral("Crv0601"));
        return;
    }
    if (bRunning)
        UpdatePresentValues();
}

void frmTaskMonitor2::PollTasksLQ5()
{
    bool sent = CorvaneInterface::Crv0601();
    events();
    auto states
            = endedWell(sent) ? ::online::decodeTaskStatesLQ5(reply(), replyBytes()) : std::nullopt;
    if (!states)
        return;
    showTaskStates(*states);
    const int task = chooseTask(states->defaultTask);

    // The setting is saved and put back, not simply switched on again, because it may have been
    // off before this command.
    bool &showErrors = CorvaneInterface::data().bShowCommsErrors;
    const bool shown = showErrors;
    showErrors = false;
    sent = CorvaneInterface::Crv0201v(QStringLiteral("500200000010"));
    showErrors = shown;
    const bool programsRead = endedWell(sent) && replyHolds(::online::TaskProgramBytesLQ5);
    // A failed program read is logged only when a task is to be shown; with no task the poll ends
    // quietly at the next test of programsRead.
    if (task > 0) {
        if (!programsRead) {
            Trnx::LogEvent(QStringLiteral("FrmTaskMonitor-MonitorIOTaskLQ5 Crv0201"));
            return;
        }
        const auto position = ::online::decodeTaskPositionLQ5(reply(), replyBytes(), task);
        // Program 0 with block 0 leaves the listing on screen unchanged; one of the two being
        // non-zero is enough to show a new one.
        if (position->program != 0 || position->block != 0) {
            nShownProgram = position->program;
            // Without a listing the whole poll ends here, present values included, whereas
            // PollTasks() goes on after showListingOf().
            const auto lines
                    = m_listings.listingOf(nShownProgram, true, [this] { return running(); });
            if (!lines)
                return;
            ShowListingLines(*lines, position->block);
        }
    }
    if (!programsRead)
        return;
    const bool slowPart = nSlowCycle > 4;
    if (slowPart) {
        sent = CorvaneInterface::Crv0601();
        events();
        states = endedWell(sent) ? ::online::decodeTaskStatesLQ5(reply(), replyBytes())
                                 : std::nullopt;
        if (!states)
            return;
        showTaskStates(*states);
    }
    // UpdatePresentValues() must stay the first operand: with slowPart tested first, the values
    // would be read in only one poll out of six.
    if (!UpdatePresentValues() || !slowPart)
        return;
    sent = CorvaneInterface::Crv0201v(QStringLiteral("500100000012"));
    events();
    const auto message = endedWell(sent) ? ::online::decodeErrorMessageLQ5(reply(), replyBytes())
                                         : std::nullopt;
    if (!message) {
        Trnx::LogEvent(QStringLiteral("FrmTaskMonitor-MonitorTaskLQ5 Crv0201"));
        return;
    }
    LblStatus->setText(*message);
}

void frmTaskMonitor2::showListingOf(const ::online::TaskPosition &position)
{
    // The program number is recorded before its listing is fetched, so it changes even when no
    // listing comes back.
    nShownProgram = position.program;
    const auto lines = m_listings.listingOf(nShownProgram, false, [this] { return running(); });
    if (lines)
        ShowListingLines(*lines, position.block);
}

} // namespace velumo::online
