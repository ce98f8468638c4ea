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
});

} // namespace HelpTopics

} // namespace velumo
