#include "core/PrinterSetupModule.h"

#include "core/ProgramValues.h"
#include "platform/PrintSurface.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

namespace PrinterSetupModule {

bool ShowPrinterDialog(QObject *owner)
{
    // The prompts place the dialog over the active window, which is the owner asking for it.
    (void)owner;
    velumo::PrintService &printing = velumo::printService();
    for (;;) {
        Trnx::values().bPrinterOpened = true;
        const std::optional<QString> before = printing.printerName();
        if (!before) {
            Trnx::values().bPrinterOpened = false;
            return false;
        }
        if (!velumo::prompts().printerSetup())
            return false;
        // The same printer keeps the chosen settings for the program's jobs.
        if (printing.printerName().value_or(QString()) == *before)
            return true;
        if (printing.applyChosenSettings())
            return true;
        velumo::msgBox(velumo::LoadResString(1321), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
    }
}

void SetPrinterOrientation()
{
    // The settings set aside for this step are never filled in: handing that empty set to the
    // printer as its defaults would wipe what the user set up, so the printer stays as it is.
}

} // namespace PrinterSetupModule
