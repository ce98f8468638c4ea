/*
 * Walks the project's PLCs and their units and builds a text line for each unit whose
 * pending-flash flags are not all clear.
 */
#include "project/PendingFlashWrites.h"

#include "core/PendingFlashAreas.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "project/TreeClass.h"

namespace velumo {

namespace {

QString pendingAreasOf(const MCClass &unit)
{
    QStringList names;
    // The order of this list fixes the order of the names in the line, whichever area was
    // downloaded first.
    for (const FlashArea area :
         {FlashArea::Programs, FlashArea::Parameters, FlashArea::Positions}) {
        if (unit.pendingFlash.holds(area))
            names << flashAreaName(area);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

QStringList unitsAwaitingFlashWrite(const TreeClass &project)
{
    QStringList lines;
    for (const auto &plc : project.colPLCs()) {
        for (const auto &unit : plc->colMCunit) {
            // Null entries are skipped, and a unit with nothing pending adds no line.
            if (unit && unit->pendingFlash.any())
                lines << plc->PLCNodeName + QStringLiteral(" / ") + unit->MCNodeName
                                 + QStringLiteral(": ") + pendingAreasOf(*unit);
        }
    }
    return lines;
}

} // namespace velumo
