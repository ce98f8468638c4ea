#include "project/TreeClass.h"

#include "model/MCClass.h"
#include "model/clsPLC.h"

namespace velumo {

void TreeClass::fSetScriptIndicator()
{
    bool present = false;
    for (const auto &plc : colPLCs()) {
        for (const auto &unit : plc->colMCunit)
            present = present || unit->name().startsWith(QLatin1String("LQ"));
    }
    setScriptIND(present);
}

} // namespace velumo
