#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The program-wide values of the application core: set at start-up and by the settings load,
// read everywhere. One instance for the whole run, reached through Trnx::values().
namespace Trnx {

struct ProgramValues
{
    // Start-up
    bool fTrapErrors = true; // the error-trap switch; off only in a development run
    QString sProgramFolder;  // the executable's folder, ending in "/"
    QString sLanguageCode = QStringLiteral("GB");
    QString sTempFolder; // the system's temporary folder, ending in "/"
    QString HelpFile;    // the help file in use
    bool bHtmlHelp = false;
    QString sDatabasePath;          // copied into every new MC unit object
    bool fModalDialogShown = false; // a modal dialog is shown: dropped files are not opened

    // The user settings, each named after its value in the settings key. Before the settings
    // load every one holds false, 0 or the empty text, not its default.
    bool ToolBarVisible = false;
    bool StatusBarVisible = false;
    bool PicPanelVisible = false;
    bool AutoLineFlag = false;
    bool ColourFlag = false;
    quint32 GreenText = 0; // editor colours (BGR): comments, errors, line numbers, instructions
    quint32 RedText = 0;
    quint32 GreyText = 0;
    quint32 BlueText = 0;
    bool SaveBeforeDownload = false;
    bool SaveBeforePrint = false;
    bool OverwriteConfirm = false;
    bool FlyByFlag = false;
    bool TutorialFlag = false;
    qint16 LogEntries = 0; // lines kept by the event log
    bool ConfirmOnlineOperations = false;
    QString BrowserPath;
    // The maker's web site that Help opens: one address for the language code "JP", one for
    // the others.
    QString WebAddressJP = QStringLiteral("https://www.example.com/velumo/jp/");
    QString WebAddress = QStringLiteral("https://www.example.com/velumo/");
    qint16 HelpDelay = 0; // milliseconds before fly-by help shows
    QString FindText;
    bool fMatchCase = false; // the Find dialog's Match Case, for the whole run (not stored)
    QString DefaultDataPath;
    QString LastUsedPath; // the last folder of the file dialogs
    qint32 TheTop = 0;    // main window placement in twips, and its state (0 normal, 1
    qint32 TheLeft = 0;   // minimised, 2 maximised)
    qint32 TheHeight = 0;
    qint32 TheWidth = 0;
    qint32 MDIState = 0;
    qint32 CueCardTop = 0; // the G-code reference card: placement, model shown, open at exit
    qint32 CueCardLeft = 0;
    QString CueCardType;
    qint16 CueCardLoaded = 0;
    QString ServoTraceMode; // one character
    qint16 ServoAxisGen = 0;
    qint16 ServoSRate = 0;
    bool DisplayToolTipHelp = false;
    qint16 MRUNumber = 0;
    QStringList MRUList;       // the recent files, index 0 is place 1 (the newest)
    bool bSuiteFolder = false; // the suite's save folder was found: it is the last used folder

    // Indicator colours (BGR): 0 off, 1 on, 2 a third state set by a monitor window.
    std::array<quint32, 3> StateColours{0x0000FF, 0x008000, 0x808080};

    // The on-line guard: a window is on line, so the download script keeps off the link.
    bool fOnlineWindowOpen = false;
    // A modal dialog is open: the main window ignores dropped files meanwhile.
    bool bDialogOpen = false;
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
    // The current unit's model name ("RN700-MV481"), its file form ("McNa" and the model), its
    // response time in seconds and its serial port, which the communications layer reads.
    QString currentUnitModel;
    QString currentUnitMCName;
    double currentUnitResponseTime = 10;
    QString currentUnitCOMport = QStringLiteral("COM1");
    // The coordinate group the task monitor shows the present values of (0: none), kept between
    // its windows.
    int currentUnitGroup = 0;
    // The selected tree node is an MC unit or one of its documents (the main window sets it).
    bool bMCUnitSelected = false;

    // The open project has changes not yet saved: raised by every document or parameter change,
    // cleared by a project save.
    bool bProjectChanged = false;
    // The program file readers show their message boxes only while this is raised: the main
    // window raises it once the command line is processed, and it stays raised, so a file the
    // user opens later always says why it could not be read. What a running download script and
    // the transfer steps silence is the communications layer's own messages
    // (`CorvaneInterface::ModuleData::bShowCommsErrors`), not the readers': neither reads a file.
    bool bShowMessages = false;

    // The main window's menu context (0 project tree, 1 program editor, 2 parameters,
    // 3 positions, 4 script, 5 servo graph, 6 no project yet, 7 second servo graph); written
    // only by the context switch.
    qint16 nMenuContext = 0;

    // The printer dialog last found the program's printer to open (PrinterSetupModule).
    bool bPrinterOpened = false;

    // The last base drawn for window tags (NextWindowId).
    qint32 nLastWindowId = 35000;
};

ProgramValues &values();

// The language offset of every user text (kept with the string table, which reads it).
int nLanguageOffset();
void setLanguageOffset(int offset);

} // namespace Trnx

namespace GeneralCode {

// A new base for the tags of a document's windows: the next multiple of 8 above the last one
// drawn (35008 first), so the windows of two documents never share a tag. Defined with the
// Window menu (core/GeneralCode.cpp).
qint32 NextWindowId();

} // namespace GeneralCode
