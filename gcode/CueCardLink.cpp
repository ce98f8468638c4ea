#include "gcode/CueCardLink.h"

namespace velumo {

namespace {
// The one reference card of the program, while it is shown.
CueCardLink *g_card = nullptr;
} // namespace

CueCardLink *cueCard()
{
    return g_card;
}

void setCueCard(CueCardLink *card)
{
    g_card = card;
}

} // namespace velumo
