#include "model/ProgramSelection.h"

namespace velumo {

namespace {
ProgramSelectionDialog *installed = nullptr;
} // namespace

ProgramSelectionDialog *programSelectionDialog()
{
    return installed;
}

void setProgramSelectionDialog(ProgramSelectionDialog *dialog)
{
    installed = dialog;
}

} // namespace velumo
