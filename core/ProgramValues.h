#pragma once

#include <QString>
#include <array>

// The program-wide values of the application core: set at start-up and by the settings load,
// read everywhere. One instance for the whole run, reached through Trnx::values().
namespace Trnx {

struct ProgramValues
{
    // Start-up
    bool fTrapErrors = true;        // the error-trap switch; off only in a development run
    QString sProgramFolder;         // the executable's folder, ending in "/"
    QString sLanguageCode = QStringLiteral("GB");
    QString sTempFolder;            // the system's temporary folder, ending in "/"
    QString HelpFile;               // the help file in use
    bool bHtmlHelp = false;
    QString sDatabasePath;          // copied into every new MC unit object
    bool fModalDialogShown = false; // a modal dialog is shown: dropped files are not opened

    // Indicator colours (BGR): 0 off, 1 on, 2 a third state set by a monitor window.
    std::array<quint32, 3> StateColours{0x0000FF, 0x008000, 0x808080};

    // The on-line guard: a window is on line, so the download script keeps off the link.
    bool fOnlineWindowOpen = false;
    bool fScriptSuspended = false;
    bool fScriptPolling = false;
    double nScriptResponseTime = 0;

    // Memory limits in percent, in the order GDI, page file, physical, system, user, virtual;
    // -1 (or anything outside 0 to 100) switches a check off. Filled by the settings load.
    std::array<int, 6> windowMemoryLimits{-1, -1, -1, -1, -1, -1};
    std::array<int, 6> projectMemoryLimits{-1, -1, -1, -1, -1, -1};

    // What the current unit object carries for the whole program: its language code and the
    // database path. The project model keeps these in step with the current unit.
    QString currentUnitLanguage = QStringLiteral("GB");
    QString currentUnitDatabase;
};

ProgramValues &values();

// The language offset of every user text (kept with the string table, which reads it).
int nLanguageOffset();
void setLanguageOffset(int offset);

} // namespace Trnx
