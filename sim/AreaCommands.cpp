#include "sim/AreaCommands.h"

#include "sim/EndCodes.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

constexpr int AreaHeader = 6;
constexpr quint16 CountMask = 0x7FFF;

struct AreaRequest
{
    quint16 area = 0;
    int address = 0;
    int bytes = 0;
    AreaSpec spec;
};

// The header of an area command, or the end code that refuses it.
std::variant<AreaRequest, quint16> parseHeader(const UnitState &unit, const Request &request)
{
    if (request.data.size() < AreaHeader)
        return endcode::FormatError;
    AreaRequest parsed;
    parsed.area = readBe16(request.data, 0);
    parsed.address = readBe16(request.data, 2);
    const auto spec = findArea(unit.model(), parsed.area);
    if (!spec)
        return endcode::NoSuchArea;
    parsed.spec = *spec;
    parsed.bytes = (readBe16(request.data, 4) & CountMask) * spec->countUnit;
    if (parsed.address + parsed.bytes > spec->size)
        return endcode::AddressRange;
    return parsed;
}

Reply echoWith(quint16 endCode, const Request &request)
{
    return Reply{endCode, request.data.left(AreaHeader)};
}

} // namespace

QList<quint16> AreaCommands::codes() const
{
    return {code::AreaRead, code::AreaWrite};
}

Reply AreaCommands::handle(UnitState &unit, const Request &request)
{
    return request.code() == code::AreaRead ? read(unit, request) : write(unit, request);
}

Reply AreaCommands::read(UnitState &unit, const Request &request)
{
    const auto parsed = parseHeader(unit, request);
    if (const auto *refused = std::get_if<quint16>(&parsed))
        return echoWith(*refused, request);
    const auto &area = std::get<AreaRequest>(parsed);
    if (AreaHeader + area.bytes > link::MaxReplyData)
        return echoWith(endcode::AddressRange, request);
    Reply reply = echoWith(endcode::Ok, request);
    reply.data.append(areaContent(unit, area.area, area.spec).mid(area.address, area.bytes));
    // An LQ unit answers the directory of a task without programs with "no data".
    if (area.spec.kind == AreaKind::Directory && unit.model().isLq()
        && readBe16(directoryContent(unit, area.spec.task), 0) == 0)
        reply.endCode = endcode::EndOfData;
    return reply;
}

Reply AreaCommands::write(UnitState &unit, const Request &request)
{
    const auto parsed = parseHeader(unit, request);
    if (const auto *refused = std::get_if<quint16>(&parsed))
        return Reply::withCode(*refused);
    const auto &area = std::get<AreaRequest>(parsed);
    const QByteArrayView payload = QByteArrayView(request.data).sliced(AreaHeader);
    if (payload.size() != area.bytes)
        return Reply::withCode(endcode::FormatError);
    if (unit.heldByOther(request.peer))
        return Reply::withCode(endcode::AccessRefused);
    switch (area.spec.kind) {
    case AreaKind::Parameters:
        unit.ram().parameters.replace(area.address, area.bytes, payload.toByteArray());
        unit.noteWritten(FlashRegion::Parameters);
        return Reply::withCode(endcode::Ok);
    case AreaKind::Positions:
        unit.ram().positions.replace(area.address, area.bytes, payload.toByteArray());
        unit.noteWritten(FlashRegion::Positions);
        return Reply::withCode(endcode::Ok);
    case AreaKind::CommandWords:
        return commandWord(unit, quint16(area.address), payload);
    case AreaKind::Directory:
    case AreaKind::Status:
        break;
    }
    return Reply::withCode(endcode::AddressRange);
}

Reply AreaCommands::commandWord(UnitState &unit, quint16 address, QByteArrayView value)
{
    if (value.size() != 2 || readBe16(value, 0) != 1)
        return Reply::withCode(endcode::AddressRange);
    switch (address) {
    case 0x0000:
        unit.noteAbort();
        return Reply::withCode(endcode::Ok);
    case 0x0100:
        return Reply::withCode(unit.writeFlash(FlashRegion::Parameters) ? endcode::Ok
                                                                        : endcode::FlashFailed);
    case 0x0102:
        return Reply::withCode(unit.writeFlash(FlashRegion::Positions) ? endcode::Ok
                                                                       : endcode::FlashFailed);
    case 0x0104:
        return Reply::withCode(unit.writeFlash(FlashRegion::Programs) ? endcode::Ok
                                                                      : endcode::FlashFailed);
    default:
        return Reply::withCode(endcode::AddressRange);
    }
}

} // namespace velumo::sim
