/*
 * Serves reads and writes of the position memory and the flash-write words. handle() checks
 * length, model, payload size and access right before it looks at the area, so a refused request
 * changes nothing.
 */
#include "sim/MemoryCommands.h"

#include "sim/EndCodes.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

constexpr int MemoryHeader = 6;
constexpr int ElementSize = 4;
constexpr quint8 PositionArea = 0xC0;
constexpr quint8 FlashArea = 0xC1;
constexpr int FlashWords = 3;

Reply flashWord(UnitState &unit, int address, int elements, bool writing)
{
    // Address 1 with 2 elements covers positions and programs; address 2 with 2 elements passes
    // the end and is refused before any word is written.
    if (address + elements > FlashWords)
        return Reply::withCode(endcode::AddressRange);
    if (!writing)
        return Reply{endcode::Ok, QByteArray(elements * ElementSize, '\0')};
    static constexpr FlashRegion regions[FlashWords]
            = {FlashRegion::Parameters, FlashRegion::Positions, FlashRegion::Programs};
    bool stored = true;
    // writeFlash() stands first in the expression so that the remaining words are still written
    // after one has failed.
    for (int word = address; word < address + elements; ++word)
        stored = unit.writeFlash(regions[word]) && stored;
    return Reply::withCode(stored ? endcode::Ok : endcode::FlashFailed);
}

} // namespace

QList<quint16> MemoryCommands::codes() const
{
    return {code::MemoryRead, code::MemoryWrite};
}

Reply MemoryCommands::handle(UnitState &unit, const Request &request)
{
    const bool writing = request.code() == code::MemoryWrite;
    if (request.data.size() < MemoryHeader)
        return Reply::withCode(endcode::FormatError);
    if (unit.model().isLq())
        return Reply::withCode(endcode::NoSuchArea);
    const quint8 area = quint8(request.data[0]);
    // The address is in bytes and the count in elements: address 16 with count 2 covers bytes 16
    // to 23.
    const int address = readBe16(request.data, 1);
    const int elements = readBe16(request.data, 4);
    const int bytes = elements * ElementSize;
    const QByteArrayView payload = QByteArrayView(request.data).sliced(MemoryHeader);
    if (writing && payload.size() != bytes)
        return Reply::withCode(endcode::FormatError);
    // Only writes need the access right; a read is answered while another client holds it.
    if (writing && unit.heldByOther(request.peer))
        return Reply::withCode(endcode::AccessRefused);
    if (area == FlashArea)
        return flashWord(unit, address, elements, writing);
    if (area != PositionArea)
        return Reply::withCode(endcode::NoSuchArea);
    QByteArray &positions = unit.ram().positions;
    if (address + bytes > positions.size() || bytes > link::MaxReplyData)
        return Reply::withCode(endcode::AddressRange);
    if (!writing)
        return Reply{endcode::Ok, positions.mid(address, bytes)};
    // The payload was checked to be exactly this many bytes, so the memory keeps its size.
    positions.replace(address, bytes, payload.toByteArray());
    unit.noteWritten(FlashRegion::Positions);
    return Reply::withCode(endcode::Ok);
}

} // namespace velumo::sim
