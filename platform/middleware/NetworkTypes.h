#pragma once

#include <QByteArrayList>

namespace velumo {

// The network types a PLC entry's [NET] NET entry can name, in the order the PLC dialog offers
// them. Every type travels over the entry's own UDP host or serial line; what differs is how a
// unit behind the PLC is reached. On TREKOS (and CMAVRIKS, its older name) the program speaks to
// the unit directly; on KELO and RNTOOL the PLC is asked first (the link "T": the unit's access
// right is requested of the PLC, address 16, before the unit's own).
inline const QByteArrayList &networkTypes()
{
    static const QByteArrayList types{"TREKOS", "CMAVRIKS", "KELO", "RNTOOL"};
    return types;
}

} // namespace velumo
