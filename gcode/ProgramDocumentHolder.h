#pragma once

#include <memory>

namespace velumo {

class clsGCodeProgram;

// A project entry that holds a program document: its editor window edits that document
// itself, so what is typed is in the project's program when the window closes.
class ProgramDocumentHolder
{
public:
    virtual ~ProgramDocumentHolder() = default;
    virtual std::shared_ptr<clsGCodeProgram> programDocument() const = 0;
};

} // namespace velumo
