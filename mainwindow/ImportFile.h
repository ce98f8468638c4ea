#pragma once

#include <QString>

class frmMDI;

// One chosen file taken into the project at the selected node: a program, position or
// parameter file into the selected MC unit, a script file into the project at its root.
namespace ImportFile {

// True unless the file was refused or could not be read.
bool bImportFile(frmMDI &main, const QString &fileName);

} // namespace ImportFile
