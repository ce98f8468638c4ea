// The reply callback on any reply block: whatever a peer sends, the layer never reads or writes
// outside its buffers.
#include "comms/CorvaneInterface.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_comms_reply";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The middleware always hands a whole block of 2001 bytes, padded with NULs.
    uint8_t block[2001] = {};
    std::memcpy(block, bytes, std::min<size_t>(size, sizeof block));
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    d.bShowCommsErrors = false; // no message box in a fuzz run
    d.TransactionNumber = 7;
    d.ownReplyArrived = false;
    d.CommandCode = QStringLiteral("0201");
    CorvaneInterface::CorvaneCallBack(0, 0, block, 2001, size > 0 ? bytes[0] % 9 + 3 : 7);
    return 0;
}
