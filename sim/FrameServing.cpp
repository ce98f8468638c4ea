#include "sim/FrameServing.h"

#include "sim/SimulatorControl.h"
#include "sim/UnitSimulator.h"

namespace velumo::sim {

std::optional<QList<Outgoing>> serveFrame(UnitSimulator &simulator, const link::Frame &frame,
                                          const Peer &peer)
{
    if (frame.kind == link::FrameKind::ControlRequest) {
        const QString answer = runControl(simulator, QString::fromUtf8(frame.block));
        return QList<Outgoing>{
                Outgoing{link::encodeFrame({frame.transaction, link::FrameKind::ControlReply,
                                            answer.toUtf8().left(link::MaxControlText)}),
                         0}};
    }
    if (frame.kind != link::FrameKind::Request)
        return std::nullopt;
    // A request frame always holds a whole header: the frame decoder sees to it.
    const link::BlockHeader request = link::BlockHeader::read(frame.block).value();
    const QByteArrayView data = QByteArrayView(frame.block).sliced(link::HeaderSize);
    // A unit that has stopped neither carries the request out nor answers it.
    if (simulator.faults().silences(request, data))
        return QList<Outgoing>{};
    const QByteArray reply = simulator.answer(frame.block, peer);
    return simulator.faults().apply(request, frame.transaction, reply, data);
}

} // namespace velumo::sim
