#include "project/ProjectExport.h"

#include "core/modDirectorySelect.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/TreeClass.h"

namespace FileHandling {

using namespace velumo;

bool ExportProject(TreeClass &project)
{
    BusyCursor busy;
    if (!project.hasDocuments())
        return true;
    QString folder;
    switch (msgBox(LoadResString(1905), MsgButtons::YesNoCancel, MsgIcon::Question,
                   LoadResString(1930))) {
    case MsgAnswer::Yes:
        folder = modDirectorySelect::SelectFolder();
        if (folder.isEmpty())
            return false;
        break;
    case MsgAnswer::No:
        folder = exportFolderMarker();
        break;
    default:
        return false;
    }
    for (const auto &plc : project.colPLCs()) {
        if (!plc->ExportPLC(folder))
            return false;
    }
    return true;
}

} // namespace FileHandling
