#include "platform/Shell.h"

#include "platform/Seams.h"

#include <QCoreApplication>

namespace velumo {

void Shell::processEvents()
{
    QCoreApplication::processEvents();
}

namespace {
Shell defaultShell;
Shell *current = &defaultShell;
// The main window installs itself as the shell when it loads.
const SeamDeclaration shellSeam(QStringLiteral("Shell"), [] { return current != &defaultShell; });
} // namespace

Shell &shell()
{
    return *current;
}

void setShell(Shell *implementation)
{
    current = implementation ? implementation : &defaultShell;
}

} // namespace velumo
