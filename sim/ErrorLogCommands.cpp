#include "sim/ErrorLogCommands.h"

#include "sim/EndCodes.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

constexpr int ReadHeader = 6;
constexpr int RecordSize = 10;

} // namespace

QList<quint16> ErrorLogCommands::codes() const
{
    return {code::ErrorLogRead, code::ErrorLogClear};
}

Reply ErrorLogCommands::handle(UnitState &unit, const Request &request)
{
    if (request.code() == code::ErrorLogClear) {
        unit.errorLog().clear();
        // An LQ unit clears its log without a proper answer: the tool then counts the clear as
        // done once the unit answers its controller data.
        return Reply::withCode(unit.model().isLq() ? endcode::NoResponse : endcode::Ok);
    }
    if (request.data.size() < 4)
        return Reply::withCode(endcode::FormatError);
    // The log is read in pages: the request names the page (the reads done so far) and the
    // records a page holds, so that each read goes on where the last one ended.
    const int page = quint8(request.data[1]);
    const int wanted = quint8(request.data[3]);
    const QList<QByteArray> &log = unit.errorLog();
    const int first = page * wanted;
    Reply reply{endcode::Ok, QByteArray(ReadHeader, '\0')};
    writeBe16(reply.data, 0, quint16(log.size()));
    int sent = 0;
    for (int index = first; index < log.size() && sent < wanted; ++index, ++sent)
        reply.data.append(log[index].leftJustified(RecordSize, '\0', true));
    writeBe16(reply.data, 2, quint16(sent));
    // LQ units are read once and always answer 0000; the others end their last page with 1104,
    // and a page that leaves records behind with 0000, which asks for the next page.
    if (!unit.model().isLq() && first + sent >= log.size())
        reply.endCode = endcode::EndOfData;
    return reply;
}

} // namespace velumo::sim
