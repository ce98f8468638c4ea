#pragma once

#include <QString>

#include <memory>

namespace velumo {

class clsGCodeProgram;

// The program editor's windows as a program document opens them itself. The windowed program
// installs the editor's own; without one no window opens and such members fail.
class ProgramEditors
{
public:
    virtual ~ProgramEditors() = default;
    // Opens a new editor window on the program, which it shares, captioned as given; the
    // window's panes become the program's. False when no window could be made.
    virtual bool openEditor(std::shared_ptr<clsGCodeProgram> program, const QString &caption) = 0;
};

ProgramEditors *programEditors();
void setProgramEditors(ProgramEditors *editors);

} // namespace velumo
