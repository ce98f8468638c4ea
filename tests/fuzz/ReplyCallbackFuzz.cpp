// The reply path on any input: the frame decoder, the check of a reply against its request and
// the reply callback with every end-code rule. Whatever a peer sends, the layer never reads or
// writes outside its buffers.
//
// Input: the command in flight (code, transaction number, destination, all 16-bit
// little-endian), one byte of flags, then the reply. Flag bit 7 set: the reply is a whole frame
// as it came off the line (check included); clear: it is a reply block, framed here with a good
// check so that the length words and the rules behind them are reached.
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "platform/middleware/FrameCheck.h"
#include "platform/middleware/LinkFrame.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace velumo;

namespace {

constexpr size_t PrefixSize = 7;

enum Flag : uint8_t {
    ScriptMode = 0x01,
    LqModel = 0x02,
    DirectoryTag = 0x04,
    DeleteTag = 0x08,
    MonitorOpen = 0x10,
    HoldLampOff = 0x20,
    WholeFrame = 0x80,
};

quint16 le16(const uint8_t *bytes)
{
    return quint16(bytes[0] | (bytes[1] << 8));
}

QString hex4(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

void setInFlight(const link::SentRequest &request, uint8_t flags)
{
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    d = CorvaneInterface::ModuleData{};
    d.bShowCommsErrors = false; // no message box in a fuzz run
    d.TransactionNumber = request.transaction;
    d.CommandCode = hex4(request.code);
    d.CommandBuffer.setCode(request.code);
    d.CommandBuffer.setDestination(request.destination);
    d.CommandTag = (flags & DirectoryTag) ? QStringLiteral("0201c2")
                   : (flags & DeleteTag)  ? QStringLiteral("PDEL")
                                          : QString();
    d.ScriptMode = flags & ScriptMode;
    d.bMonitorOpen = flags & MonitorOpen;
    d.bHoldLampOff = flags & HoldLampOff;
    d.ReplyDone = false;
    d.EndCode = QStringLiteral("****");
    Trnx::values().currentUnitModel
            = (flags & LqModel) ? QStringLiteral("LQ5W-MV481") : QStringLiteral("RN700-MV481");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_comms_reply";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < PrefixSize)
        return 0;
    const link::SentRequest request{le16(bytes + 2), le16(bytes), le16(bytes + 4)};
    const uint8_t flags = bytes[6];
    const QByteArrayView rest(reinterpret_cast<const char *>(bytes + PrefixSize),
                              qsizetype(size - PrefixSize));
    const QByteArray frameBytes
            = (flags & WholeFrame) ? rest.toByteArray()
                                   : link::encodeFrame({request.transaction, link::FrameKind::Reply,
                                                        rest.toByteArray()});
    const auto frame = link::decodeFrame(frameBytes);
    if (!frame || frame->kind != link::FrameKind::Reply)
        return 0;
    // The middleware judges a reply of the transaction in flight against its request; replies of
    // other transactions go to the callback, which ignores them.
    if (frame->transaction == request.transaction
        && link::replyMismatch(*link::BlockHeader::read(frame->block), request))
        return 0;
    setInFlight(request, flags);
    // The middleware always hands a whole block of 2001 bytes, padded with NULs.
    uint8_t block[link::ReplyBlockSize] = {};
    std::memcpy(block, frame->block.constData(),
                std::min<size_t>(size_t(frame->block.size()), sizeof block));
    CorvaneInterface::CorvaneCallBack(0, 0, block, qint32(frame->block.size()), frame->transaction);
    return 0;
}
