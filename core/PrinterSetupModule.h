#pragma once

class QObject;

// The printer dialog shown before anything is printed: it works on the program's one printer
// (velumo::printService()), which stays switched to the printer chosen last.
namespace PrinterSetupModule {

// Shows the printer dialog over the owner window; true when the user confirmed it and the
// printer took the chosen settings. A newly chosen printer that refuses the settings is
// reported (string 1321) and the dialog comes again. Without any printer to open, nothing is
// shown and the answer is false (Trnx::values().bPrinterOpened is then false).
bool ShowPrinterDialog(QObject *owner);

// Called after a parameter set has been printed; leaves the printer as it is.
void SetPrinterOrientation();

} // namespace PrinterSetupModule
