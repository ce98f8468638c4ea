#include "mainwindow/ScriptPolling.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"

bool scriptPolling()
{
    return Trnx::values().fScriptPolling || Trnx::projectFlags().g_bScriptRunning;
}
