/*
 * Answers the commands addressed to the PLC's CPU with replies built from the units' state.
 * handle() picks the method by command code. A client can ask statusAddresses() where a unit's two
 * blocks lie and then read them through memoryRead(); both take the addresses from the same two
 * functions, so they agree. Units are looked up afresh for each request, and nothing is kept
 * between requests.
 */
#include "sim/PlcCpu.h"

#include "sim/CommandFamily.h"
#include "sim/EndCodes.h"
#include "sim/MonitorData.h"
#include "sim/UnitModel.h"
#include "sim/UnitState.h"

#include <utility>

namespace velumo::sim {

namespace {

constexpr int Units = 16;
constexpr int Block80Words = 16;
constexpr int Block82Words = 48;
constexpr int StatusReplySize = 24;

// The status block of one unit in area 80 (unit and task status, I/O) or 82 (FAL words, the
// tasks' programs and blocks).
QByteArray statusBlock(UnitState &unit, quint8 area)
{
    return area == 0x80 ? MonitorData::block80(unit) : MonitorData::block82(unit);
}

} // namespace

PlcCpu::PlcCpu(UnitLookup lookup)
    : m_lookup(std::move(lookup))
{}

Reply PlcCpu::handle(const Request &request)
{
    switch (request.code()) {
    case code::LinkSelect:
        return Reply::withCode(endcode::Ok);
    case code::StatusAddresses:
        return statusAddresses(request);
    case code::MemoryRead:
        return memoryRead(request);
    default:
        return Reply::withCode(endcode::UnknownCommand);
    }
}

Reply PlcCpu::statusAddresses(const Request &request)
{
    if (request.data.size() < 8)
        return Reply::withCode(endcode::FormatError);
    // Units are addressed from 0x10 up, so byte 0x12 means unit 2; a lower byte turns negative and
    // is refused before the lookup.
    const int unit = quint8(request.data[1]) - 0x10;
    if (unit < 0 || unit >= Units || !m_lookup(unit))
        return Reply::withCode(endcode::AddressRange);
    Reply reply{endcode::Ok, request.data.left(8)};
    // The request's first eight bytes are echoed and zeros fill the rest; unit 2 gets 0x0120 at
    // byte 18 and 0x0260 at byte 22.
    reply.data.resize(StatusReplySize, '\0');
    writeBe16(reply.data, 18, statusBlock80(unit));
    writeBe16(reply.data, 22, statusBlock82(unit));
    return reply;
}

Reply PlcCpu::memoryRead(const Request &request)
{
    if (request.data.size() < 6)
        return Reply::withCode(endcode::FormatError);
    const quint8 area = quint8(request.data[0]);
    const int address = readBe16(request.data, 1);
    const int words = readBe16(request.data, 4);
    if (area != 0x80 && area != 0x82)
        return Reply::withCode(endcode::NoSuchArea);
    // The read must lie inside one unit's block.
    for (int number = 0; number < Units; ++number) {
        const int start = area == 0x80 ? statusBlock80(number) : statusBlock82(number);
        const int size = area == 0x80 ? Block80Words : Block82Words;
        // In area 80, 20 words from 0x0100 would run into unit 1's block, so they fit no unit and
        // the answer is EndOfData.
        if (address < start || address + words > start + size)
            continue;
        UnitState *unit = m_lookup(number);
        if (!unit)
            break;
        return Reply{endcode::Ok, statusBlock(*unit, area).mid((address - start) * 2, words * 2)};
    }
    return Reply::withCode(endcode::EndOfData);
}

} // namespace velumo::sim
