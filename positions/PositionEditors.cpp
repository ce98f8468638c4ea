#include "positions/PositionEditors.h"

namespace velumo {

namespace {
PositionEditors *installed = nullptr;
} // namespace

PositionEditors *positionEditors()
{
    return installed;
}

void setPositionEditors(PositionEditors *editors)
{
    installed = editors;
}

} // namespace velumo
