#include "mainwindow/DocumentWindowOpeners.h"

#include "gcode/ui/ProgramEditorOpener.h"
#include "mainwindow/OpenedFileViewers.h"
#include "mainwindow/ParamMenuCommands.h"
#include "mainwindow/ProgramEditorWiring.h"
#include "mainwindow/frmMDI.h"
#include "positions/ui/PositionEditorWindows.h"
#include "project/ui/TreeHost.h"

void installDocumentWindowOpeners(frmMDI &main, velumo::NodeWindowOpeners &openers)
{
    // One slot per document kind; a kind left empty tells the user its window is not available.
    installProgramEditor(main, openers);
    velumo::installProgramEditors(main.mdiArea(), &main);
    openers.parameters = openParameterSetWindows;
    openers.positions = positionWindowOpener(main.mdiArea(), &main);
    installOpenedFileViewers(main);
}
