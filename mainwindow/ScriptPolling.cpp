/*
 * Answers from the program's shared values whether the download script is polling.
 */
#include "mainwindow/ScriptPolling.h"

#include "core/ProgramValues.h"

bool scriptPolling()
{
    return Trnx::values().fScriptPolling;
}
