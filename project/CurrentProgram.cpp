#include "project/CurrentProgram.h"

namespace velumo {

namespace {
std::shared_ptr<IGCodeProgram> &currentProgramSlot()
{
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

} // namespace velumo
