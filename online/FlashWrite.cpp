/*
 * Writes the ticked memory areas to flash one after another, building each area's command text and
 * sending it between a request for the access right and its release. Success is read from the
 * shared end code, which a later exchange may replace, so it is checked before the next command
 * goes out. A failure, or the shared no-response flag, keeps the areas behind it from being sent.
 */
#include "online/FlashWrite.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/Waiting.h"
#include "online/FalStatusReads.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

namespace online {

namespace {

using CorvaneInterface::data;

bool answeredOk()
{
    return data().EndCode == u"0000";
}

// The memory write of area C1 and its read back, on units outside the LQ5 series.
bool flashOnOtherUnit(const QString &text)
{
    auto &buffer = data().CommandBuffer;
    for (int i = 6; i <= 10; ++i)
        buffer.Data(i) = 0;
    buffer.setLength(24);
    buffer.setCount(10);
    CorvaneInterface::Crv0102(text);
    velumo::shell().processEvents();
    // The read back is sent only after a write that ended well, and its own end code then decides
    // the result.
    if (!answeredOk())
        return false;
    CorvaneInterface::Crv0101(QStringLiteral("C1"), 0, 0, QStringLiteral("0001"));
    velumo::shell().processEvents();
    return answeredOk();
}

bool sendFlash(const QString &text, bool lq5)
{
    if (lq5)
        return CorvaneInterface::Crv0202v(text) && answeredOk();
    return flashOnOtherUnit(text);
}

} // namespace

QString flashCommandText(FlashArea area, bool lq5)
{
    // The area number is doubled for LQ5 units. Positions give 01 and so C1000100000100000000, but
    // 02 on an LQ5 unit and so 7000010200020001.
    const int word = area == FlashArea::Parameters ? 0 : area == FlashArea::Positions ? 1 : 2;
    const QString digits = QStringLiteral("0%1").arg(lq5 ? word * 2 : word);
    return lq5 ? QStringLiteral("700001") + digits + QStringLiteral("00020001")
               : QStringLiteral("C100") + digits + QStringLiteral("000001")
                           + QStringLiteral("00000000");
}

bool bSendFlashCommand(const QString &text, bool lq5)
{
    return sendFlash(text, lq5);
}

bool FlashWriteRun::ProgressWrite(const QString &text, bool lq5)
{
    bool result = false;
    {
        const velumo::BusyCursor busy;
        setDestinationToUnit();
        data().bAbortWritten = false;
        CommsNew::CheckAccessRight(Caller);
    }
    velumo::shell().processEvents();
    // The access right is judged by the end code it left behind, not by its return value.
    if (!answeredOk())
        return false;
    velumo::shell().SetlblColor(1);
    const velumo::BusyCursor busy;
    result = sendFlash(text, lq5);
    // Released even when the write failed, so that the right is not kept; a failed release makes
    // the area count as not written.
    const bool released = CorvaneInterface::Crv0C03();
    return result && released;
}

bool FlashWriteRun::run(const Choice &choice, velumo::PendingFlashAreas &pending, int fullWidth,
                        const std::function<void(int)> &barWidth)
{
    auto &d = data();
    // A flag left set by an earlier run would make the areas below be skipped.
    d.bNoResponse = false;
    const bool lq5 = currentUnitIsLQ5();
    const int ticked = int(choice.programs) + int(choice.parameters) + int(choice.positions);
    // With nothing ticked the run ends here, before the division by the count.
    if (ticked == 0)
        return false;
    const double share = 1.0 / ticked;
    const int step = int(fullWidth * share);
    bool success = true;
    int width = 15;
    barWidth(width);
    const auto write = [&](bool chosen, FlashArea area, int newWidth) {
        if (!chosen || !success || d.bNoResponse)
            return;
        success = ProgressWrite(flashCommandText(area, lq5), lq5);
        if (success && !d.bNoResponse)
            pending.lower(area);
        if (success) {
            width = newWidth;
            barWidth(width);
        }
    };
    write(choice.programs, FlashArea::Programs, step - 500);
    // For a bar of 6000 with programs and parameters ticked, step is 3000: programs set the width
    // to 2500, then parameters to 3000 + 2500 - 500 = 5000. The call above must come first, as it
    // changes the width used here; with parameters alone the width is still 15 and the result
    // 5515.
    write(choice.parameters, FlashArea::Parameters, step + width - 500);
    write(choice.positions, FlashArea::Positions, fullWidth - 500);
    // A no-response flag raised during the last area would otherwise pass as success.
    if (d.bNoResponse)
        success = false;
    if (success) {
        Trnx::WaitSeconds(2);
        barWidth(fullWidth - 45);
        velumo::msgBox(velumo::LoadResString(1969), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Information);
    }
    velumo::shell().SetlblColor(0);
    return success;
}

} // namespace online
