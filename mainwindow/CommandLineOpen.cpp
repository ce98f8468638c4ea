// The main window's command line at start-up and the files dropped on it.
#include "mainwindow/frmMDI.h"

#include "core/ProgramValues.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/ProjectFileProbe.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

// Joins the arguments into one text, splits it by the program's own rules and acts on the orders.
// True means at least one file was handed to ActualFileOpen, whatever came of it.
bool frmMDI::ProcessCommandLine()
{
    const QString line = CommandLine::joined(m_commandLine);
    if (line.isEmpty())
        return false;
    fOpenedBySuite = false;
    const CommandLine::Orders orders = CommandLine::read(CommandLine::GetArguments(line));
    fOpenedBySuite = orders.openedBySuite;
    if (orders.configFile) {
        g_sConfigFile = orders.configFileName;
        g_bConfigFile = true;
    }
    // Only switched on here, so a value set earlier survives a command line without a project.
    g_bOpenProject = g_bOpenProject || orders.openProject;
    bool opened = false;
    for (QString name : orders.projectsToOpen) {
        const int type = ProjectFileProbe::GetMCFileType(name);
        // A negative type is an error number with its sign turned: -53 shows the text for error
        // 53. Types from 0 up, other than 1 and 7, are passed over without a message.
        if (type < 0) {
            // Named, so the user sees which of the files the command line gave is meant.
            velumo::msgBox(ProjectFileProbe::runTimeErrorText(-type) + QStringLiteral("\r\n")
                                   + QDir::toNativeSeparators(name),
                           velumo::MsgButtons::Ok, velumo::MsgIcon::Information,
                           QStringLiteral("Velumo"));
        } else if (type == 7 || type == 1) {
            ActualFileOpen(name, true, false);
            opened = true;
        }
    }
    return opened;
}

void frmMDI::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers the drop only if the drag was accepted on entry.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmMDI::dropEvent(QDropEvent *event)
{
    if (Trnx::values().fModalDialogShown)
        return;
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    openDroppedFiles(urls);
}

void frmMDI::openDroppedFiles(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        // The first address that is not a local file ends the run: files before it have been
        // handed over, those after it are not tried.
        if (!url.isLocalFile())
            break;
        QString name = url.toLocalFile();
        ActualFileOpen(name);
    }
}
