// The Transfer action's frame and the stop and close rules of the transfer dialog.
#include "online/TransferSession.h"

#include "comms/AccessRight.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "online/FalStatusReads.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"

namespace online {

using CorvaneInterface::data;

// Returned by reference so that callers assign through it: transfer() clears the mark, and with it
// the lamp hold, before the link is reopened.
bool &bUploadComplete()
{
    // The reply callback reads the same mark to keep the lamp off-line.
    return data().bHoldLampOff;
}

// One mark for the whole program rather than one per session, so it keeps its value between
// transfers until transfer() clears it.
bool &bUploadClosedWindows()
{
    static bool closed = false;
    return closed;
}

// Takes sole ownership of an uploaded set and gives it back shared; an empty pointer comes back
// empty.
std::shared_ptr<clsParameters> TransferView::adoptParameters(std::unique_ptr<clsParameters> set)
{
    return std::shared_ptr<clsParameters>(std::move(set));
}

std::shared_ptr<velumo::clsPosData>
TransferView::adoptPositions(std::unique_ptr<velumo::clsPosData> table)
{
    return std::shared_ptr<velumo::clsPosData>(std::move(table));
}

std::shared_ptr<velumo::clsGCodeProgram>
TransferView::adoptProgram(std::unique_ptr<velumo::clsGCodeProgram> program)
{
    return std::shared_ptr<velumo::clsGCodeProgram>(std::move(program));
}

TransferSession::TransferSession(TransferUnit &unit, TransferView &view, bool download)
    : m_unit(unit)
    , m_view(view)
    , m_download(download)
{}

bool TransferSession::isLq5() const
{
    return m_unit.model.startsWith(u"LQ", Qt::CaseInsensitive);
}

// True only when the access check succeeds and the end code is still "0000" after pending events
// have run. Those events can bring in a stop, which is not looked at again here, so the caller
// must test m_cancel afterwards.
bool TransferSession::acquireAccessRight()
{
    if (m_cancel)
        return false;
    bool held = CommsNew::CheckAccessRight(Caller);
    velumo::shell().processEvents();
    if (data().EndCode != u"0000")
        held = false;
    if (held)
        velumo::shell().SetlblColor(1);
    return held;
}

void TransferSession::showFileCounter()
{
    // m_filesDone counts finished files, so the one in hand is one more: with 0 done of 3, the
    // counter shows 1 and 3.
    m_view.setFileCounter(velumo::LoadResString(405) + QString::number(m_filesDone + 1)
                          + velumo::LoadResString(406) + QString::number(m_filesTotal));
}

bool TransferSession::releaseRight()
{
    // After a stop the release is not worth a message box of its own.
    auto &d = data();
    const bool showErrors = d.bShowCommsErrors;
    if (m_cancel)
        d.bShowCommsErrors = false;
    const bool released = CorvaneInterface::Crv0C03() && d.EndCode == u"0000";
    d.bShowCommsErrors = showErrors;
    return released;
}

// Runs one whole upload or download. The result is not success: it is true only when a second stop
// was asked for during the action.
bool TransferSession::transfer(const TransferChoice &choice)
{
    m_choice = choice;
    m_cancelTwice = false;
    m_downloadCompleteShown = false;
    m_summaryOwed = false;
    auto &d = data();
    d.bTransferCancelled = false;
    m_actionRunning = true;
    bool confirmed = true;
    if (m_download && Trnx::values().ConfirmOnlineOperations)
        confirmed = velumo::msgBox(velumo::LoadResString(1997), velumo::MsgButtons::OkCancel,
                                   velumo::MsgIcon::Exclamation)
                    == velumo::MsgAnswer::Ok;
    if (confirmed) {
        bUploadComplete() = false;
        bUploadClosedWindows() = false;
        m_view.setIdle(false);
        d.bShowCommsErrors = true;
        CommsNew::CloseUnitLink(Caller);
        // A failed link does not end the action here; the download gets the result and skips its
        // steps on it.
        const bool linkResult = CommsNew::OpenUnitLink(Caller);
        const velumo::BusyCursor busy;
        // A stop while the link opened is forgotten, with what it held back.
        m_cancel = false;
        m_errorsLoggedAfterStop.reset();
        m_transferBusy = true;
        if (acquireAccessRight()) {
            if (isLq5())
                CorvaneInterface::CrvAbort();
            if (!m_cancel) {
                if (!m_download) {
                    m_view.showProgressArea(true);
                    m_view.setBarColour(UploadColour);
                    uploadCurrentMC();
                } else {
                    m_view.setBarColour(DownloadColour);
                    downloadBranch(linkResult);
                }
            }
        }
    }
    // Reached on every path, including a declined confirmation or a refused access right.
    commonEnding();
    // After the release of the access right, so that nothing a silent or confused unit does
    // to the steps after the stop follows the summary.
    if (m_summaryOwed)
        reportStoppedDownload();
    m_errorsLoggedAfterStop.reset();
    m_actionRunning = false;
    return m_cancelTwice;
}

void TransferSession::commonEnding()
{
    m_transferBusy = false;
    // After a second stop the view is left untouched.
    if (!m_cancelTwice) {
        m_view.showProgressArea(false);
        m_view.setIdle(true);
    }
    releaseRight();
    velumo::shell().SetlblColor(0);
}

// Types 4, 5 and 6 are parameters, programs and positions, as set by the download steps. A
// download stops the unit's own set or table, an upload the one being received; a program is
// reached through m_xferProgram, which a download sets only around the sending itself.
void TransferSession::passStopToDocument()
{
    switch (m_transferType) {
    case 4:
        if (m_download ? bool(m_unit.parameters) : bool(m_xferParams))
            (m_download ? m_unit.parameters : m_xferParams)->CmdLink(true);
        break;
    case 5:
        if (m_xferProgram)
            m_xferProgram->CmdLink(true);
        break;
    case 6:
        if (m_download ? bool(m_unit.positions) : bool(m_xferPositions))
            (m_download ? m_unit.positions : m_xferPositions)->CmdLink(true);
        break;
    default:
        break;
    }
    data().bTransferCancelled = true;
}

void TransferSession::requestStop()
{
    data().bShowCommsErrors = false;
    // Tested before m_cancel is set, so the first stop leaves m_cancelTwice false and the second
    // sets it.
    if (m_cancel)
        m_cancelTwice = true;
    m_cancel = true;
    downloadStopped();
}

// True means the dialog may close at once. During a transfer step the stop also goes to the
// document; between steps of a running action it only sets the marks, and the answer is still
// false.
bool TransferSession::cancelClicked()
{
    requestStop();
    if (m_transferBusy) {
        passStopToDocument();
        return false;
    }
    return !(m_readingProgList || m_actionRunning);
}

bool TransferSession::closeRequested()
{
    return cancelClicked();
}

} // namespace online
