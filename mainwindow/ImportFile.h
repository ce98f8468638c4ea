#pragma once

#include <QString>
#include <functional>

class frmMDI;

namespace velumo {
class MCClass;
} // namespace velumo

// One chosen file taken into the project at the selected node: a program, position or
// parameter file into the selected MC unit, a script file into the project at its root.
namespace ImportFile {

// True unless the file was refused or could not be read.
bool bImportFile(frmMDI &main, const QString &fileName);

// Adds a document file to a unit (a program is added, positions or parameters replace the
// unit's own after its question); the project's file handling installs it.
using UnitFileAdder = std::function<bool(velumo::MCClass &unit, const QString &fileName)>;
void setUnitFileAdder(UnitFileAdder adder);

} // namespace ImportFile
