/*
 * Moves programs in and out of a unit block by block and deletes them by task. A download start
 * opens an empty transfer, the blocks go through ProgramMemory::addBlock(), and the last one
 * stores the program. An upload start takes the stored image, from which uploadBlock() cuts the
 * blocks asked for. Both transfers live in the UnitState, and the commands that change the unit
 * are refused while another peer holds it.
 */
#include "sim/ProgramCommands.h"

#include "sim/EndCodes.h"
#include "sim/ProgramMemory.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

// 0332 and 0330 carry the program number at data bytes 2-3 of 8.
constexpr int StartSize = 8;
constexpr int BlockHeader = 4;

} // namespace

QList<quint16> ProgramCommands::codes() const
{
    return {code::DownloadStart, code::DownloadBlock, code::UploadStart, code::UploadNext,
            code::ProgramDelete};
}

Reply ProgramCommands::handle(UnitState &unit, const Request &request)
{
    if (unit.model().isLq())
        return Reply::withCode(endcode::UnknownCommand);
    switch (request.code()) {
    case code::DownloadStart:
        return downloadStart(unit, request);
    case code::DownloadBlock:
        return downloadBlock(unit, request);
    case code::UploadStart:
        return uploadStart(unit, request);
    case code::UploadNext:
        return uploadBlock(unit, request);
    // ProgramDelete is the one code of codes() without a case of its own; a code added there needs
    // a case, or it would delete tasks.
    default:
        return deleteTasks(unit, request);
    }
}

Reply ProgramCommands::downloadStart(UnitState &unit, const Request &request)
{
    if (request.data.size() < StartSize)
        return Reply::withCode(endcode::FormatError);
    if (unit.heldByOther(request.peer))
        return Reply::withCode(endcode::AccessRefused);
    const quint16 number = readBe16(request.data, 2);
    if (!ProgramMemory::taskFor(unit, number))
        return Reply::withCode(endcode::ParameterConflict);
    // A new start discards a download still under way, along with the blocks it had collected.
    unit.download() = ProgramTransfer{number, {}, 0};
    return Reply::withCode(endcode::Ok);
}

Reply ProgramCommands::downloadBlock(UnitState &unit, const Request &request)
{
    if (request.data.size() < BlockHeader || !unit.download())
        return Reply::withCode(endcode::FormatError);
    if (unit.heldByOther(request.peer))
        return Reply::withCode(endcode::AccessRefused);
    // A block message carries no program number, just its index, length word and bytes, so the
    // number comes from the start command.
    const quint16 number = unit.download()->number;
    return Reply::withCode(ProgramMemory::addBlock(
            unit, unit.download(), number, readBe16(request.data, 0), readBe16(request.data, 2),
            QByteArrayView(request.data).sliced(4)));
}

Reply ProgramCommands::uploadStart(UnitState &unit, const Request &request)
{
    if (request.data.size() < StartSize)
        return Reply::withCode(endcode::FormatError);
    const quint16 number = readBe16(request.data, 2);
    const auto found = unit.ram().programs.find(number);
    if (found == unit.ram().programs.end()) {
        // A failed start also ends the previous upload; otherwise UploadNext would go on sending
        // blocks of the program asked for before.
        unit.upload().reset();
        return Reply::withCode(endcode::NoProgram);
    }
    // The transfer holds its own value of the image, so storing or deleting the program meanwhile
    // does not change the blocks being uploaded.
    unit.upload() = ProgramTransfer{number, found->second.image, 0};
    return Reply::withCode(endcode::Ok);
}

Reply ProgramCommands::uploadBlock(UnitState &unit, const Request &request)
{
    if (request.data.size() < 2)
        return Reply::withCode(endcode::FormatError);
    if (!unit.upload())
        return Reply::withCode(endcode::NoProgram);
    const int k = readBe16(request.data, 0);
    const QByteArray &image = unit.upload()->bytes;
    // The client picks the index, so blocks may be repeated or skipped. A 1024-byte image has
    // blocks 0 and 1, and 2 is refused; block 0 is let through even for an empty image, which goes
    // out as one empty last block.
    if (k > 0 && qsizetype(k) * ProgramMemory::BlockSize >= image.size())
        return Reply::withCode(endcode::AddressRange);
    const auto [lengthWord, bytes] = ProgramMemory::block(image, k);
    Reply reply{endcode::Ok, request.data.left(2)};
    appendBe16(reply.data, lengthWord);
    reply.data.append(bytes);
    return reply;
}

Reply ProgramCommands::deleteTasks(UnitState &unit, const Request &request)
{
    if (request.data.size() < 3 || quint8(request.data[0]) != 0xFF
        || quint8(request.data[1]) != 0xFF)
        return Reply::withCode(endcode::FormatError);
    if (unit.heldByOther(request.peer))
        return Reply::withCode(endcode::AccessRefused);
    // The low four bits select tasks 1 to 4. The result is not looked at: deleting from tasks that
    // hold no program also answers Ok.
    ProgramMemory::deleteTasks(unit, quint8(request.data[2]) & 0x0F);
    return Reply::withCode(endcode::Ok);
}

} // namespace velumo::sim
