// The simulator's request path: any datagram goes through the frame decoder and, when it is a
// request, through the command families of every model. Nothing may crash, and every request
// gets a reply block that itself decodes.
#include "platform/middleware/LinkFrame.h"
#include "sim/SimulatorControl.h"
#include "sim/UnitSimulator.h"

#include <cstdint>
#include <cstdlib>

using namespace velumo;

namespace {

sim::UnitSimulator &simulator()
{
    static sim::UnitSimulator *instance = [] {
        auto *made = new sim::UnitSimulator;
        const char *models[]
                = {"RN700-MV481", "LQ5W-MV481", "T310K-MV281", "RN700-MV281", "LQ5W-MV281"};
        for (int unit = 0; unit < 5; ++unit)
            made->addUnit(unit, QString::fromLatin1(models[unit]));
        return made;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto frame = link::decodeFrame(
            QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!frame)
        return 0;
    if (frame->kind == link::FrameKind::ControlRequest) {
        // Control texts may add faults; keep the plan from growing without end.
        sim::runControl(simulator(), QString::fromUtf8(frame->block));
        simulator().faults().clear();
        return 0;
    }
    if (frame->kind != link::FrameKind::Request)
        return 0;
    const QByteArray reply = simulator().answer(frame->block, sim::Peer{});
    if (!link::decodeFrame(link::encodeFrame({frame->transaction, link::FrameKind::Reply, reply})))
        std::abort();
    return 0;
}
