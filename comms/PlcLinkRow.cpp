#include "comms/PlcLinkRow.h"

#include "platform/Seams.h"

namespace velumo {

namespace {

PlcLinkRow *installed = nullptr;
// The program's start: the open project's PLC rows.
const SeamDeclaration plcLinkRowSeam(QStringLiteral("PlcLinkRow"),
                                     [] { return installed != nullptr; });

PlcLinkRow &plainRow()
{
    static PlcLinkRow row;
    return row;
}

} // namespace

PlcLinkRow &plcLinkRow()
{
    return installed ? *installed : plainRow();
}

void setPlcLinkRow(PlcLinkRow *row)
{
    installed = row;
}

} // namespace velumo
