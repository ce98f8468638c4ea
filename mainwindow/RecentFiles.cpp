#include "mainwindow/RecentFiles.h"

#include "mainwindow/ScriptPolling.h"
#include "mainwindow/frmMDI.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuTool.h"

#include <QFileInfo>

namespace RecentFiles {

bool isEntry(const velumo::MenuTool &tool)
{
    // The File menu gives its entries the ids 3001 and up (it holds at most a few).
    return tool.id() > 3000 && tool.id() < 3100;
}

void open(frmMDI &main, const QString &fileName)
{
    // Nothing replaces the project under a polling script.
    if (scriptPolling())
        return;
    QString name = fileName;
    // A file that cannot be read gives no message box here.
    if (main.ActualFileOpen(name, false, true))
        return;
    if (QFileInfo::exists(fileName))
        return;
    if (velumo::msgBox(fileName + u' ' + velumo::LoadResString(1689), velumo::MsgButtons::YesNo,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"))
        == velumo::MsgAnswer::Yes)
        main.MenuFileOpen();
}

} // namespace RecentFiles
