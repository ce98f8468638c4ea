#include "platform/Shell.h"

#include <QCoreApplication>

namespace velumo {

void Shell::processEvents()
{
    QCoreApplication::processEvents();
}

namespace {
Shell defaultShell;
Shell *current = &defaultShell;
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
