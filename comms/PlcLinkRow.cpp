#include "comms/PlcLinkRow.h"

namespace velumo {

namespace {

PlcLinkRow *installed = nullptr;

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
