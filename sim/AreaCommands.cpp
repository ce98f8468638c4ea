/*
 * Serves reads and writes of the unit's memory areas. handle splits them by code, and each side
 * first diverts LQ program areas to their block-wise routes; the rest pass through parseHeader,
 * which checks the header and finds the area's layout. Writes change the RAM image and note the
 * flash region concerned, while copying to flash is a separate step started by a command word.
 * Writes from a peer are refused while another holds the unit. Read replies echo the header, even
 * when refused; write replies are a bare end code.
 */
#include "sim/AreaCommands.h"

#include "sim/EndCodes.h"
#include "sim/ProgramMemory.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

// Three big-endian words: area at offset 0, address at 2, count at 4.
constexpr int AreaHeader = 6;
constexpr quint16 CountMask = 0x7FFF;

struct AreaRequest
{
    quint16 area = 0;
    int address = 0;
    int bytes = 0;
    AreaLayout layout;
};

// The header of an area command, or the end code that refuses it.
std::variant<AreaRequest, quint16> parseHeader(const UnitState &unit, const Request &request)
{
    if (request.data.size() < AreaHeader)
        return endcode::FormatError;
    AreaRequest parsed;
    parsed.area = readBe16(request.data, 0);
    parsed.address = readBe16(request.data, 2);
    const auto layout = findArea(unit.model(), parsed.area);
    if (!layout)
        return endcode::NoSuchArea;
    parsed.layout = *layout;
    // The mask drops the top bit before scaling: count 0x8010 with a unit of 2 bytes gives 32
    // bytes.
    parsed.bytes = (readBe16(request.data, 4) & CountMask) * layout->countUnit;
    // Callers index the area without further checks and rely on this one. At address 100, 32 bytes
    // need a size of at least 132. The sum is done in int, so it cannot wrap at 16 bits.
    if (parsed.address + parsed.bytes > layout->size)
        return endcode::AddressRange;
    return parsed;
}

Reply echoWith(quint16 endCode, const Request &request)
{
    // left() also copes with a request shorter than the header and echoes what there is.
    return Reply{endCode, request.data.left(AreaHeader)};
}

bool isProgramArea(const UnitState &unit, const Request &request)
{
    // Matches areas 0x3000 to 0x3FFF. The size test comes first because readBe16 does not check
    // bounds; a shorter request falls through to parseHeader, which refuses it.
    return unit.model().isLq() && request.data.size() >= AreaHeader
           && (readBe16(request.data, 0) & 0xF000) == 0x3000;
}

Reply flashWrite(UnitState &unit, FlashRegion region)
{
    return Reply::withCode(unit.writeFlash(region) ? endcode::Ok : endcode::FlashFailed);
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
    if (isProgramArea(unit, request))
        return programRead(unit, request);
    const auto parsed = parseHeader(unit, request);
    if (const auto *refused = std::get_if<quint16>(&parsed))
        return echoWith(*refused, request);
    const auto &area = std::get<AreaRequest>(parsed);
    // The echoed header takes up reply space too. Without this test encodeReplyBlock would cut the
    // data short and still report success.
    if (AreaHeader + area.bytes > link::MaxReplyData)
        return echoWith(endcode::AddressRange, request);
    Reply reply = echoWith(endcode::Ok, request);
    reply.data.append(areaContent(unit, area.area, area.layout).mid(area.address, area.bytes));
    // An LQ unit answers the directory of a task without programs with "no data".
    if (area.layout.kind == AreaKind::Directory && unit.model().isLq()
        && readBe16(directoryContent(unit, area.layout.task), 0) == 0)
        reply.endCode = endcode::EndOfData;
    return reply;
}

Reply AreaCommands::write(UnitState &unit, const Request &request)
{
    if (isProgramArea(unit, request))
        return programWrite(unit, request);
    const auto parsed = parseHeader(unit, request);
    if (const auto *refused = std::get_if<quint16>(&parsed))
        return Reply::withCode(*refused);
    const auto &area = std::get<AreaRequest>(parsed);
    // parseHeader has made sure that the header is there, as sliced requires.
    const QByteArrayView payload = QByteArrayView(request.data).sliced(AreaHeader);
    // The payload must match the count exactly, so the replacements below put in as many bytes as
    // they take out.
    if (payload.size() != area.bytes)
        return Reply::withCode(endcode::FormatError);
    // Ownership is tested before anything is changed, and it covers command words and trace set-up
    // as well.
    if (unit.heldByOther(request.peer))
        return Reply::withCode(endcode::AccessRefused);
    switch (area.layout.kind) {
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
    case AreaKind::ServoTrace:
        return traceSetUp(unit, area.address, payload);
    // These areas can be read but not written.
    case AreaKind::Directory:
    case AreaKind::Status:
    case AreaKind::TaskState:
    case AreaKind::Signals:
    case AreaKind::PresentValues:
    case AreaKind::JobRequest:
        break;
    }
    return Reply::withCode(endcode::AddressRange);
}

// The servo trace takes its three set-up words at address 0 and nothing else.
Reply AreaCommands::traceSetUp(UnitState &unit, int address, QByteArrayView words)
{
    if (address != 0 || words.size() != ServoTrace::SetUpSize)
        return Reply::withCode(endcode::AddressRange);
    return Reply::withCode(unit.trace().setUp(readBe16(words, 0), readBe16(words, 2),
                                              readBe16(words, 4), unit.now()));
}

Reply AreaCommands::programRead(UnitState &unit, const Request &request)
{
    // The low 12 bits are the program number: area 0x3012 is program 0x012, or 18.
    const quint16 number = readBe16(request.data, 0) & 0x0FFF;
    const int k = readBe16(request.data, 2);
    const auto found = unit.ram().programs.find(number);
    if (found == unit.ram().programs.end())
        return echoWith(endcode::ProgramMissing, request);
    const QByteArray &image = found->second.image;
    // Block k starts at k times BlockSize and must start inside the image: an image of exactly two
    // blocks has blocks 0 and 1, and 2 is refused. Block 0 is exempt, so an empty image can still
    // be answered.
    if (k > 0 && qsizetype(k) * ProgramMemory::BlockSize >= image.size())
        return echoWith(endcode::AddressRange, request);
    // The echo keeps area and block; the length word takes the count's place.
    const auto [lengthWord, bytes] = ProgramMemory::block(image, k);
    Reply reply{endcode::Ok, request.data.left(4)};
    appendBe16(reply.data, lengthWord);
    reply.data.append(bytes);
    return reply;
}

Reply AreaCommands::programWrite(UnitState &unit, const Request &request)
{
    if (unit.heldByOther(request.peer))
        return Reply::withCode(endcode::AccessRefused);
    const quint16 number = readBe16(request.data, 0) & 0x0FFF;
    // This route bypasses parseHeader, so the word at offset 4 is passed on with its top bit
    // intact. sliced(6) is valid because isProgramArea has checked the size.
    return Reply::withCode(ProgramMemory::addBlock(
            unit, unit.download(), number, readBe16(request.data, 2), readBe16(request.data, 4),
            QByteArrayView(request.data).sliced(6)));
}

// Command words of LQ units: the address names the task (top digit) and the program (the
// rest); task 0 holds the unit's own commands.
Reply AreaCommands::commandWord(UnitState &unit, quint16 address, QByteArrayView value)
{
    // A command word is triggered by writing the single value 1; other values or lengths are
    // refused before the word is noted.
    if (value.size() != 2 || readBe16(value, 0) != 1)
        return Reply::withCode(endcode::AddressRange);
    unit.noteCommandWord(address);
    // Address 0x2005 splits into task 2 and program 5.
    const int task = address >> 12;
    const quint16 program = address & 0x0FFF;
    if (task == 0)
        return systemWord(unit, address);
    if (task > UnitModel::Tasks)
        return Reply::withCode(endcode::AddressRange);
    if (program == 0x0FFF) {
        // Program 0x0FFF stands for the whole task. deleteTasks takes one bit per task, so task 3
        // gives 0x04.
        ProgramMemory::deleteTasks(unit, quint8(1 << (task - 1)));
        return Reply::withCode(endcode::Ok);
    }
    auto &programs = unit.ram().programs;
    const auto found = programs.find(program);
    // A program that exists under another task counts as missing and is left alone.
    if (found == programs.end() || found->second.task != task)
        return Reply::withCode(endcode::ProgramMissing);
    programs.erase(found);
    // The erase affects RAM only; word 0x0104 writes the programs to flash.
    unit.noteWritten(FlashRegion::Programs);
    return Reply::withCode(endcode::Ok);
}

Reply AreaCommands::systemWord(UnitState &unit, quint16 address)
{
    switch (address) {
    case 0x0000:
        // The abort ends a transfer's exchange, not the unit's motion: the monitors write it to
        // take the unit while they watch a program run. A unit that asks the download script for
        // its next job stops what runs, as the script is about to hand it a new one.
        unit.noteAbort();
        if (unit.jobRequest() != 0)
            unit.run().stop(0, unit.now());
        return Reply::withCode(endcode::Ok);
    case 0x0100:
        return flashWrite(unit, FlashRegion::Parameters);
    case 0x0102:
        return flashWrite(unit, FlashRegion::Positions);
    case 0x0104:
        return flashWrite(unit, FlashRegion::Programs);
    case 0x0999:
        // The mask 0x0F selects tasks 1 to 4 at once.
        ProgramMemory::deleteTasks(unit, 0x0F);
        return Reply::withCode(endcode::Ok);
    case 0x0105: // the script's job was downloaded
    case 0x0106: // the script found no such job
        // The address itself is recorded, which tells the two outcomes apart.
        unit.noteJobReply(address);
        return Reply::withCode(endcode::Ok);
    default:
        return Reply::withCode(endcode::AddressRange);
    }
}

} // namespace velumo::sim
