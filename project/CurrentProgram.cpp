/*
 * Keeps one shared pointer in a function-local static, which the getter copies out, the setter
 * replaces and the release at project close empties.
 */
#include "project/CurrentProgram.h"

#include "model/MCClass.h"
#include "model/clsPLC.h"

namespace velumo {

namespace {
std::shared_ptr<IGCodeProgram> &currentProgramSlot()
{
    // Built on the first call, so the order of static initialisation does not matter.
    static std::shared_ptr<IGCodeProgram> program;
    return program;
}
} // namespace

std::shared_ptr<IGCodeProgram> obCurrentProgram()
{
    return currentProgramSlot();
}

void setObCurrentProgram(std::shared_ptr<IGCodeProgram> program)
{
    currentProgramSlot() = std::move(program);
}

void releaseCurrentObjects()
{
    setObCurrentProgram(nullptr);
    clearObCurrentMC();
    setObCurrentPLC(std::make_shared<clsPLC>());
}

} // namespace velumo
