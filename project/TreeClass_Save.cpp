#include "project/TreeClass.h"

#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "positions/clsPosData.h"
#include "project/ProjectFileWriter.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/ProjectHost.h"
#include "scripts/ProjectLineReader.h"
#include "scripts/clsScript.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <optional>
#include <utility>

namespace velumo {

namespace {

QString tempFolder()
{
    QString folder = Trnx::values().sTempFolder;
    if (folder.isEmpty())
        folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void reportSaveFailure(const QString &reason)
{
    msgBox(LoadResString(968) + QLatin1Char('\n') + reason, MsgButtons::Ok, MsgIcon::Exclamation,
           QStringLiteral("Velumo"));
}

// A document whose own file's name the project file cannot store, named as the user finds it
// in the tree with that file's name; none when every name can be kept.
std::optional<QString> unkeptFileName(const TreeClass &project, CodePage page)
{
    for (const auto &plc : project.colPLCs()) {
        for (const auto &unit : plc->colMCunit) {
            const QString owner = plc->PLCNodeName + QStringLiteral(" - ") + unit->MCNodeName
                                  + QStringLiteral(" - ");
            QList<std::pair<QString, QString>> named; // title, file name
            if (const auto set = unit->obMCParameter(); set && set->document())
                named.append({set->Title(), set->document()->FileName()});
            if (const auto table = unit->obMCPositionData(); table && table->document())
                named.append({table->sTitle(), table->document()->sFilename});
            for (const auto &program : unit->colMCPrograms) {
                if (program->document())
                    named.append({program->sTitle(), program->document()->sFilename});
            }
            for (const auto &[title, file] : named) {
                if (!TextFile::encode(file, page))
                    return LoadResString(1734).arg(owner + title, file);
            }
        }
    }
    return std::nullopt;
}

// Keeps the main window's saving flag set for as long as the save runs.
class SavingFlag
{
public:
    SavingFlag() { projectHost().setSavingProject(true); }
    ~SavingFlag() { projectHost().setSavingProject(false); }
};

} // namespace

bool TreeClass::SaveProject(bool SaveIt)
{
    (void)SaveIt;
    BusyCursor busy;
    ProjectHost &host = projectHost();
    host.selectProjectRoot();
    SavingFlag saving;
    m_lastBackup.clear();
    if (ProjFile.isEmpty())
        return false;
    // Said once, before anything is written, rather than as a failed line of the project file.
    if (const auto unkept = unkeptFileName(*this, projectCodePage())) {
        msgBox(*unkept, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
        return false;
    }

    if (QFile::exists(ProjFile)) {
        // The copy says itself why it could not be made.
        const QString backup = FileHandling::copyToTimeStampedFile(ProjFile, tempFolder());
        if (backup.isEmpty())
            return false;
        m_lastBackup = backup;
    }

    iNumPLCs = qint16(colPLCs().Count());
    iNumPars = iNumPos = iNumProg = 0;
    for (const auto &plc : colPLCs()) {
        for (const auto &unit : plc->colMCunit) {
            iNumPars += unit->obMCParameter() ? 1 : 0;
            iNumPos += unit->obMCPositionData() ? 1 : 0;
            iNumProg += qint16(unit->colMCPrograms.Count());
        }
    }
    iNumItems = qint16(iNumPLCs + iNumPars + iNumPos + iNumProg);

    host.processEvents();
    host.setProgressVisible(true);
    host.setProgressValue(0);

    // Everything goes into a fresh file beside the project file, which takes the project
    // file's place only when every part was written.
    TextFileWriter out(ProjFile, projectCodePage());
    if (auto written = ProjectFileWriter::write(*this, out); !written) {
        out.cancel();
        if (!DocumentBlocks::isCancelledByUser(written.error()))
            reportSaveFailure(written.error().message);
        return false;
    }
    if (auto committed = out.commit(); !committed) {
        reportSaveFailure(committed.error().message);
        return false;
    }
    host.addToMRUList(ProjFile);
    host.setNewProjStatus(false);
    return true;
}

} // namespace velumo
