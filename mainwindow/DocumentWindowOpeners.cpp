#include "mainwindow/DocumentWindowOpeners.h"

#include "mainwindow/OpenedFileViewers.h"
#include "mainwindow/ParamMenuCommands.h"
#include "mainwindow/frmMDI.h"
#include "project/ui/TreeHost.h"

void installDocumentWindowOpeners(frmMDI &main, velumo::NodeWindowOpeners &openers)
{
    // One slot per document kind; a kind left empty tells the user its window is not available.
    (void)main;
    (void)openers;
    openers.parameters = openParameterSetWindows;
    installOpenedFileViewers(main);
}
