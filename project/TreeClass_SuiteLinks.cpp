// The project's ties to the tool suite's target devices.
#include "project/KeyedTree.h"
#include "project/TreeClass.h"

namespace velumo {

void TreeClass::ClearHalvonLinks(KeyedTree &Tree1)
{
    for (int i = 0; i < m_colPLCs.Count(); ++i) {
        clsPLC &plc = *m_colPLCs.at(i);
        if (plc.PLCHalvon) {
            plc.PLCHalvon = false;
            Tree1.setImage(plc.PLCNodeKey, plc.PLCImage());
        }
        for (int u = 0; u < plc.colMCunit.Count(); ++u) {
            MCClass &unit = *plc.colMCunit.at(u);
            if (unit.bHalvon) {
                unit.bHalvon = false;
                Tree1.setImage(unit.MCNodeKey, unit.MCImage());
            }
        }
    }
}

} // namespace velumo
