#include "core/ProgramValues.h"

#include "platform/StringTable.h"

namespace Trnx {

ProgramValues &values()
{
    static ProgramValues instance;
    return instance;
}

int nLanguageOffset()
{
    return velumo::languageOffset();
}

void setLanguageOffset(int offset)
{
    velumo::setLanguageOffset(offset);
}

} // namespace Trnx
