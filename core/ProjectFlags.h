#pragma once

#include <QString>

// The program-wide state of the open project and the main window's work on it, which documents,
// the project tree and the main window read and set. One instance for the whole run, reached
// through Trnx::projectFlags(); every flag starts false, every text empty.
namespace Trnx {

struct ProjectFlags
{
    // The project has no project file of its own yet: the save check saves through Save As.
    bool g_bProjectNeverSaved = false;
    // The project tree's menu context applies (false until the first project tree is built).
    bool g_bProjectContextReady = false;
    // The exit check is closing every window: editor windows close without their own questions.
    bool g_bClosingForExit = false;
    bool g_bExitUnloading = false;
    // An editor window has just loaded; the next focus of the project tree only clears it.
    bool g_bChildJustLoaded = false;
    // The open project is linked to a project of the tool suite.
    bool g_bLinkedToSuite = false;
    // A servo graph window is open.
    bool g_bDododAridaOpen = false;
    // An MC unit's details are shown.
    bool g_bMCShown = false;
    // The file name, title and description handed to the next project object.
    QString g_sProjFile;
    QString g_sProjTitle;
    QString g_sProjDesc;
    // 1: the focus that the main window's hidden picture box receives goes on to the tree.
    int g_nTreeFocusRequest = 0;
    // 1: the focus goes back to the tree after a command removed a node.
    int g_nTreeFocusReturn = 0;
};

ProjectFlags &projectFlags();

} // namespace Trnx
