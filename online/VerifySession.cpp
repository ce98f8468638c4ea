// The verify dialog's run: the link check, the abort write of LQ5 units, the dispatch by kind,
// the stage and progress display, and the stop and close rules.
#include "online/VerifySession.h"

#include "comms/AccessRight.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "online/FalStatusReads.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"

#include <cmath>

namespace online {

using CorvaneInterface::data;
using velumo::LoadResString;

// The view is held by reference and must outlive the session; the target is taken over by move.
VerifySession::VerifySession(VerifyTarget target, VerifyView &view)
    : m_target(std::move(target))
    , m_view(view)
{}

// The flag is set by cancelClicked while events are handled, so a running step sees it only at its
// next check.
bool VerifySession::cancelled() const
{
    return m_cancel;
}

void VerifySession::load()
{
    m_view.showProgressBar(false);
    m_cancel = false;
    m_busy = false;
    Trnx::values().fModalDialogShown = true;
    m_lq5 = m_target.model.startsWith(u"LQ", Qt::CaseInsensitive);
    setDestinationToUnit();
    CommsNew::OpenUnitLink(Caller);
    const int names[] = {525, 180, 526};
    // The names are indexed by kind, so their order must follow the enum; None is -1 and would
    // read before the array. The name is set after ShowStage, which clears it.
    if (m_target.kind != VerifyTarget::None) {
        ShowStage(QStringLiteral("."));
        m_view.setName(LoadResString(names[m_target.kind]));
    }
}

// A single "." is a full reset: as a non-empty text it clears the name and blocks and sets the bar
// to 20, and then the stage itself is emptied. An empty text leaves name, blocks and bar as they
// are.
void VerifySession::ShowStage(const QString &text)
{
    m_stage = text;
    m_view.setStage(text);
    if (!text.isEmpty()) {
        m_view.setName({});
        m_view.setBlocks({});
        m_view.setIndicatorWidth(20);
    }
    m_view.setResult({});
    if (text == u".") {
        m_stage.clear();
        m_view.setStage({});
    }
}

void VerifySession::ShowProgressPercent(double percent)
{
    // With a bar of 1000 twips, 50 percent gives 500 - 45 = 455.
    m_view.setIndicatorWidth(int(std::lround(percent / 100.0 * m_view.progressLength())) - 45);
}

void VerifySession::AddProgress(int n)
{
    m_progressTotal += n;
    if (m_progressTotal <= 0)
        return;
    // The expected total grows when more steps arrive than were announced, so the share never
    // passes one. With 187 expected, 21 done and a bar of 1000 the width is 112; the full share is
    // held 45 short of the end.
    m_verifyBlocks = std::max(m_verifyBlocks, m_progressTotal);
    const int full = m_view.progressLength();
    int width = int(qint64(full) * m_progressTotal / m_verifyBlocks);
    if (width >= full)
        width = full - 45;
    m_view.setIndicatorWidth(width);
}

bool VerifySession::bCheckUnitLink()
{
    const bool held = CommsNew::CheckAccessRight(Caller);
    velumo::shell().processEvents();
    const bool ok = held && data().EndCode == u"0000";
    if (ok)
        velumo::shell().SetlblColor(1);
    return ok;
}

// While m_busy is set, a cancel click only raises the flag and the dialog stays open until the run
// has unwound.
void VerifySession::RunVerify()
{
    m_view.setIndicatorWidth(20);
    m_view.showProgressBar(true);
    m_busy = true;
    m_cancel = false;
    m_matched = false;
    m_shortReply = false;
    {
        const velumo::BusyCursor busy;
        bool ok = bCheckUnitLink();
        // An LQ5 unit must accept the abort with end code 0000 before any kind is read; otherwise
        // the run ends without a compare.
        if (ok && m_lq5)
            ok = CorvaneInterface::CrvAbort() && data().EndCode == u"0000";
        if (ok) {
            switch (m_target.kind) {
            case VerifyTarget::Program:
                runProgram();
                break;
            case VerifyTarget::Parameters:
                ShowStage(LoadResString(517));
                if (bUploadParameters()) {
                    m_view.setStage(LoadResString(514));
                    bCompareParameters();
                } else {
                    reportUnfinishedUpload();
                }
                break;
            case VerifyTarget::Positions:
                ShowStage(LoadResString(517));
                if (bUploadPositions()) {
                    m_view.setStage(LoadResString(514));
                    if (m_target.positions)
                        m_target.positions->QuerySave();
                    bComparePositions();
                } else {
                    reportUnfinishedUpload();
                }
                break;
            case VerifyTarget::None:
                break;
            }
        }
    }
    m_busy = false;
    velumo::shell().SetlblColor(0);
    m_view.showProgressBar(false);
}

// Returns false so that a read can return it directly; the flag makes the later message give 1829
// instead of 1830.
bool VerifySession::shortReply()
{
    m_shortReply = true;
    return false;
}

void VerifySession::reportUnfinishedUpload()
{
    reportUnfinished(m_shortReply ? 1829 : 1830);
}

void VerifySession::reportUnfinished(int reasonId)
{
    // After a cancel nothing is reported, as cancelClicked has already emptied the stage.
    if (m_cancel)
        return;
    m_view.setStage(LoadResString(519));
    velumo::msgBox(LoadResString(1828).arg(LoadResString(reasonId)), velumo::MsgButtons::Ok,
                   velumo::MsgIcon::Exclamation);
}

bool VerifySession::cancelClicked()
{
    if (!m_busy)
        return true;
    m_cancel = true;
    m_view.setStage({});
    return false;
}

void VerifySession::unload()
{
    m_cancel = false;
    velumo::shell().SetlblColor(0);
    // The right is given back while the link is still open, so this must come before the close.
    CorvaneInterface::Crv0C03();
    CommsNew::CloseUnitLink(Caller);
    Trnx::values().fModalDialogShown = false;
}

} // namespace online
