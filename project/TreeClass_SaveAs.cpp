/*
 * Saves the project under a name the user picks, in the current format or, through
 * ExportProjectToV1File, in the older one. SaveProjectAs gets the name from the suite's dialog or
 * the program's own, asks before replacing a file and starts over when the answer is No. ProjFile
 * is the state shared with the save methods: it takes the new name before the save and gets the
 * old one back if the save fails. An exporter installed through setOlderFormatExporter stands in
 * for writeOlderProjectFile in every TreeClass object.
 */
#include "project/TreeClass.h"

#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "scripts/ProjectHost.h"

#include <QFileInfo>

namespace velumo {

namespace {

TreeClass::OlderFormatExporter &olderFormatExporter()
{
    // Being local to the function, it exists at its first use even when another static object's
    // constructor installs the exporter.
    static TreeClass::OlderFormatExporter exporter;
    return exporter;
}

// The project's file name without its folder and without a final ".mci" or ".mcx".
QString proposedName(const QString &projectFile)
{
    QString name = QFileInfo(projectFile).fileName();
    // Lower-cased for the comparison only: "Press.MCI" gives "Press", while "Press.v2" stays
    // whole.
    const QString extension = name.right(4).toLower();
    if (extension == QLatin1String(".mci") || extension == QLatin1String(".mcx"))
        name.chop(4);
    return name;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

} // namespace

// Passing an empty exporter brings writeOlderProjectFile back into use.
void TreeClass::setOlderFormatExporter(OlderFormatExporter exporter)
{
    olderFormatExporter() = std::move(exporter);
}

bool TreeClass::ExportProjectToV1File(const QString &fileName)
{
    const auto &exporter = olderFormatExporter();
    if (exporter)
        return exporter(*this, fileName); // reports its own failures
    return writeOlderProjectFile(fileName);
}

bool TreeClass::SaveProjectAs()
{
    ProjectHost &host = projectHost();
    const QString remembered = host.newProjStatus() ? ProjFile : QString();
    bool result = false;
    for (;;) {
        QString chosen;
        int filterIndex = 1;
        if (host.linkedToSuite()) {
            bool cancelled = false;
            host.toolProjectSaveAs(QStringLiteral("Velumo project (*.mci)|*.mci"), chosen,
                                   filterIndex, cancelled);
            if (cancelled)
                return false;
            // Only .mci is offered above, so the current format is saved whatever index the dialog
            // left.
            filterIndex = 1;
        } else {
            FileRequest request;
            request.title = LoadResString(1666);
            request.folder = Trnx::values().LastUsedPath;
            request.fileName = host.oldVersionProjectLoaded() ? QString() : proposedName(ProjFile);
            request.filter = LoadResString(1950) + QStringLiteral(" (*.mci)|*.mci|")
                             + LoadResString(1949) + QStringLiteral(" (*.mcx)|*.mcx");
            request.filterIndex = 1;
            request.mustExist = false;
            // The question is asked further down for both dialogs; asking here as well would
            // repeat it.
            request.confirmOverwrite = false;
            request.defaultExtension = QStringLiteral("mci");
            host.processEvents();
            const FileAnswer answer = askSaveFile(request);
            host.processEvents();
            if (answer.fileName.isEmpty())
                return false;
            chosen = answer.fileName;
            filterIndex = answer.filterIndex;
        }

        // Any existing file is replaced only when the user agrees, hidden ones included.
        MsgAnswer replace = MsgAnswer::Yes;
        if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
            replace = msgBox(LoadResString(910) + QFileInfo(chosen).fileName(),
                             MsgButtons::YesNoCancel, MsgIcon::Question);
        }
        // With Yes but an empty name, or a filter index other than 1 or 2, nothing is saved and
        // the method returns false.
        if (replace == MsgAnswer::Yes && !chosen.isEmpty()
            && (filterIndex == 1 || filterIndex == 2)) {
            const QString previous = ProjFile;
            // SaveProject takes no file name, so ProjFile has to name the target before the call.
            ProjFile = chosen;
            const bool saved = filterIndex == 1 ? SaveProject() : ExportProjectToV1File(chosen);
            if (saved) {
                if (!host.linkedToSuite())
                    Trnx::values().LastUsedPath = folderOf(chosen);
                if (filterIndex == 2)
                    host.startLoadProgressTimer();
                host.setOldVersionProjectLoaded(filterIndex == 2);
                host.setNewProjStatus(false);
                host.setProjectNeedsSaveAs(false);
                result = true;
            } else {
                // The project keeps the file it had: a failed save must not move the next
                // File > Save to a file that never received a good save.
                ProjFile = previous;
            }
        }
        // A project still marked as new gets its earlier name back after a failed save or a
        // refusal; a successful save has cleared the mark by now.
        if (host.newProjStatus())
            ProjFile = remembered;
        // Yes and Cancel end the loop; No leads back to the dialog for another name.
        if (replace != MsgAnswer::No)
            return result;
    }
}

} // namespace velumo
