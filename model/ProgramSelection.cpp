#include "model/ProgramSelection.h"

#include "platform/Seams.h"

namespace velumo {

namespace {
ProgramSelectionDialog *installed = nullptr;
// Without the dialog a verify or an upload of programs has nothing to choose from.
const SeamDeclaration dialogSeam(QStringLiteral("ProgramSelectionDialog"),
                                 [] { return installed != nullptr; });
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
