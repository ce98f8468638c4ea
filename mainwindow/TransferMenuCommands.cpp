// Each on-line dialog runs with the download script kept off the link and the communications
// layer's messages on; both are given back when the dialog closes.
#include "mainwindow/TransferMenuCommands.h"

#include "comms/CorvaneInterface.h"
#include "core/Waiting.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/frmMDI.h"
#include "online/ui/FrmProgDel.h"
#include "online/ui/frmFlashWrite.h"

#include <memory>

namespace {

template<typename Dialog>
void showOnlineDialog(frmMDI &main)
{
    Trnx::SetOnlineWindowOpen(true);
    bool &showErrors = CorvaneInterface::data().bShowCommsErrors;
    const bool savedShowErrors = showErrors;
    showErrors = true;
    {
        Dialog dialog(&main);
        dialog.exec();
    }
    showErrors = savedShowErrors;
}

} // namespace

void addTransferMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    table.add(QStringLiteral("MenuOnLineEEPROM"),
              [&main](velumo::MenuTool &) { showOnlineDialog<velumo::frmFlashWrite>(main); });
    table.add(QStringLiteral("MenuOnLineDeleteProgram"),
              [&main](velumo::MenuTool &) { showOnlineDialog<velumo::FrmProgDel>(main); });
}
