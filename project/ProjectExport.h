#pragma once

namespace velumo {
class TreeClass;
}

namespace FileHandling {

// Exports every document of the project to stand-alone files: after one question, either all
// into a folder the user picks under their default names, or each into a file the user names.
// True when every PLC's documents were written, or when the project holds no document.
bool ExportProject(velumo::TreeClass &project);

} // namespace FileHandling
