/*
 * Names the flash areas and decides which downloads leave a reminder: noteDownload checks the
 * model before it raises the area's flag.
 */
#include "core/PendingFlashAreas.h"

#include "platform/StringTable.h"

namespace velumo {

QString flashAreaName(FlashArea area)
{
    return LoadResString(area == FlashArea::Programs     ? 102
                         : area == FlashArea::Parameters ? 103
                                                         : 104);
}

void PendingFlashAreas::noteDownload(FlashArea area, const QString &model,
                                     bool memoryMayHaveChanged)
{
    // When the test fails an earlier reminder stays up, because clearing it is left to lower().
    if (memoryMayHaveChanged && keepsDownloadsOnlyUntilPowerOff(model))
        raise(area);
}

bool keepsDownloadsOnlyUntilPowerOff(const QString &model)
{
    // Just the first two characters count: "lq5" matches, "RN700" does not.
    return model.startsWith(QLatin1String("LQ"), Qt::CaseInsensitive)
           || model.startsWith(QLatin1String("T3"), Qt::CaseInsensitive);
}

} // namespace velumo
