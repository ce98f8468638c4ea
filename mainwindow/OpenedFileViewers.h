#pragma once

class frmMDI;

// Fills the windows a file opened on its own is shown in: the unit model chooser and the
// parameter set windows (the program, position and script editors fill their own slots).
void installOpenedFileViewers(frmMDI &main);
