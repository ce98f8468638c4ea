#pragma once

#include "core/PendingFlashAreas.h"

#include <QString>
#include <functional>

// Writing a unit's memory areas into its flash memory, so that a power-off does not lose what
// a download put there. An LQ5 unit takes one command word per area (0202); the other units
// take a memory write of area C1 (0102) followed by a one-element read of that area (0101).
namespace online {

using FlashArea = velumo::FlashArea;

// The command data of one area as hex digits: 16 for LQ5 units, 20 for the others.
QString flashCommandText(FlashArea area, bool lq5);

// Sends one flash write without touching the access right. True only when the unit answered
// every command of it with end code "0000": only then may the caller take the area off the
// unit's pending flash areas.
bool bSendFlashCommand(const QString &text, bool lq5);

// The Flash Memory Write run: each ticked area in the order programs, parameters, positions,
// each with its own access right, stopping at the first failure.
class FlashWriteRun
{
public:
    static inline const QString Caller = QStringLiteral("frmFlashWrite");

    // One area: acquire the access right (the abort write on LQ5 units), write, release. True
    // when every command of it, the release included, ended with "0000".
    static bool ProgressWrite(const QString &text, bool lq5);

    struct Choice
    {
        bool programs = false;
        bool parameters = false;
        bool positions = false;
    };
    // `barWidth` receives the bar's width in twips after each step, of a bar `fullWidth` long.
    // True when every ticked area was written; then the user is told (string 1969) after a 2 s
    // pause. Each area the unit confirmed is taken off the unit's `pending` areas, whatever the
    // areas after it did; an area that failed, or was not reached, stays on.
    static bool run(const Choice &choice, velumo::PendingFlashAreas &pending, int fullWidth,
                    const std::function<void(int)> &barWidth);
};

} // namespace online
