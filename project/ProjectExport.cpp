/*
 * Asks once where the documents should go, then has the PLCs export their own documents in project
 * order. The first PLC that reports failure ends the run, and the user gets one list of what was
 * not written. Files exported before that point stay.
 */
#include "project/ProjectExport.h"

#include "core/modDirectorySelect.h"
#include "model/NotExported.h"
#include "model/clsPLC.h"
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
        // The marker travels in place of a folder path, so ExportPLC gets both choices through the
        // same argument.
        folder = exportFolderMarker();
        break;
    default:
        return false;
    }
    // The PLCs after one that stopped are not exported either; the user is told every document
    // left unwritten, so no file is missing without a word.
    const auto &plcs = project.colPLCs();
    for (int p = 0; p < plcs.Count(); ++p) {
        QStringList notExported;
        if (plcs.at(p)->ExportPLC(folder, &notExported))
            continue;
        QStringList named = NotExported::under(plcs.at(p)->PLCNodeName, notExported);
        // With three PLCs and a stop at index 1, index 0 is not listed, index 1 adds what
        // ExportPLC reported, and index 2 adds all its documents, since none was tried.
        for (int later = p + 1; later < plcs.Count(); ++later) {
            for (const auto &unit : plcs.at(later)->colMCunit)
                named << NotExported::under(plcs.at(later)->PLCNodeName,
                                            NotExported::documentsOf(*unit));
        }
        NotExported::tell(named);
        return false;
    }
    return true;
}

} // namespace FileHandling
