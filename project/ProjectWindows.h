#pragma once

#include "model/UnitDocuments.h"
#include "platform/Shell.h"

#include <memory>

namespace velumo {

class clsJobs;
class clsScript;

// Closing the editor windows of documents that the project holds, through the main window's
// list of loaded windows. A program's editor text goes into the program before its window
// closes, so the model keeps what the user sees.
namespace ProjectWindows {

// The loaded window with that handle, or null.
FormEntry *formOfHandle(int handle);
// Brings the window to the front, making it the active child; false when it is not loaded.
bool bringToTop(int handle);
// Copies the open editor's text into the program, then closes the window.
void closeProgram(IGCodeProgram &program);
// Takes the position window's table into the job, then closes the window.
void closeJobPositions(clsJobs &job);
// Every position and program window of the job.
void closeJobWindows(clsJobs &job);
// Captions the job's open position and program windows "<node text>: <title>".
void captionJobWindows(const clsJobs &job, const QString &nodeText);
// Every window of every job of the script.
void closeScriptWindows(clsScript &script);

} // namespace ProjectWindows

} // namespace velumo
