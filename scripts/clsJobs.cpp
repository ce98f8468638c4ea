#include "scripts/clsJobs.h"

namespace velumo {

void clsJobs::ReOrganiseGCodeCollection()
{
    KeyedCollection<IGCodeProgram> renumbered;
    int id = 0;
    for (const auto &program : colMCPrograms) {
        program->setGCodeProgramId(++id);
        renumbered.Add(program, QString::number(id));
    }
    colMCPrograms = std::move(renumbered);
}

} // namespace velumo
