#pragma once

#include <array>

namespace velumo {

// One topic of the help pages: the help context id that its windows carry, and a short English
// name for developers (the pages give the user's own heading in each language).
struct HelpTopic
{
    int contextId;
    const char *name;
};

// The help context ids of the program's windows. A window sets its constant from here as its
// help context id; every language's help page holds a topic, anchored "h" & id, for each.
namespace HelpTopics {

// The main window, which every window without a topic of its own inside it falls back to.
inline constexpr int MainWindow = 10;
// The about box and its credits share one topic.
inline constexpr int AboutBox = 30;
inline constexpr int Options = 40;
// The language selection dialog and the welcome dialog's tutorial share one topic.
inline constexpr int GettingStarted = 60;
// The servo trace set-up dialog and its chart window share one topic.
inline constexpr int ServoTrace = 2000;
inline constexpr int PresentValueMonitor = 4000;
inline constexpr int TaskMonitor = 4001;
inline constexpr int AlarmStatusMonitor = 4002;
inline constexpr int ErrorLog = 4003;
inline constexpr int IOStatusMonitor = 4004;
// The error-code lookup and the error-code browser share one topic.
inline constexpr int ErrorCodes = 4006;
inline constexpr int UnitSettings = 6000;
inline constexpr int UnitModelChooser = 6010;
// The flash memory write dialog and the program delete dialog share one topic.
inline constexpr int FlashWriteAndProgramDelete = 7000;
inline constexpr int Transfer = 7001;
inline constexpr int Verify = 7002;
inline constexpr int ProgramSelection = 7003;
inline constexpr int ProgramEditor = 1000;
inline constexpr int Find = 1001;
// The program's properties and its compilation-type choice share one topic.
inline constexpr int ProgramProperties = 1002;
inline constexpr int ReferenceCard = 1003;
inline constexpr int Mnemonics = 1004;
inline constexpr int PositionEditor = 3000;
inline constexpr int PositionProperties = 3001;
inline constexpr int PositionPrint = 3002;
inline constexpr int ParameterSetProperties = 5000;
// The six parameter windows, by their window id (unit 0, feed rate 1, machine 2, coordinate 3,
// zone 4, servo 5).
inline constexpr int UnitParameters = 5001;
inline constexpr int MachineParameters = 5002;
inline constexpr int CoordinateParameters = 5003;
inline constexpr int FeedRateParameters = 5004;
inline constexpr int ZoneParameters = 5005;
inline constexpr int ServoParameters = 5006;
inline constexpr int ProjectProperties = 8000;
inline constexpr int ScriptProperties = 8001;
inline constexpr int SuiteUnitChoice = 8002;
inline constexpr int PlcConnection = 8003;

inline constexpr std::array all = std::to_array<HelpTopic>({
        {AboutBox, "About box"},
        {Options, "Options dialog"},
        {GettingStarted, "Language selection and welcome"},
        {ServoTrace, "Servo trace set-up and chart"},
        {PresentValueMonitor, "Present-value monitor"},
        {TaskMonitor, "Task monitor"},
        {AlarmStatusMonitor, "Alarm status monitor"},
        {ErrorLog, "Error log"},
        {IOStatusMonitor, "I/O status monitor"},
        {ErrorCodes, "Error-code lookup and browser"},
        {UnitSettings, "MC unit settings"},
        {UnitModelChooser, "Unit model chooser"},
        {FlashWriteAndProgramDelete, "Flash memory write and program delete"},
        {Transfer, "Transfer (download and upload)"},
        {Verify, "Verify"},
        {ProgramSelection, "Program upload selection"},
        {MainWindow, "Main window"},
        {ProgramEditor, "Program editor"},
        {Find, "Find"},
        {ProgramProperties, "Program properties and compilation type"},
        {ReferenceCard, "G-code reference card"},
        {Mnemonics, "Mnemonics"},
        {PositionEditor, "Position editor"},
        {PositionProperties, "Position data properties"},
        {PositionPrint, "Position print"},
        {ParameterSetProperties, "Parameter set properties"},
        {UnitParameters, "Unit parameters window"},
        {MachineParameters, "Machine parameters window"},
        {CoordinateParameters, "Coordinate parameters window"},
        {FeedRateParameters, "Feed-rate parameters window"},
        {ZoneParameters, "Zone parameters window"},
        {ServoParameters, "Servo parameters window"},
        {ProjectProperties, "Project properties"},
        {ScriptProperties, "Download script properties"},
        {SuiteUnitChoice, "Suite unit choice"},
        {PlcConnection, "PLC connection"},
});

} // namespace HelpTopics

} // namespace velumo
