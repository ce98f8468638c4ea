// Exporting documents to stand-alone files: every document of a PLC's units, of one unit, or one
// document. Each document writes its own file (default name, question before replacing); this
// decides which are written, in which order, and into which folder.
#include "model/MCClass.h"
#include "model/NotExported.h"
#include "model/ProjectTreeNodes.h"
#include "model/clsPLC.h"

#include "core/modDirectorySelect.h"
#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"

#include <functional>
#include <vector>

namespace velumo {

namespace {

int documentCount(const MCClass &unit)
{
    return (unit.obMCParameter() ? 1 : 0) + (unit.obMCPositionData() ? 1 : 0)
           + unit.colMCPrograms.Count();
}

// Asks whether every file goes into one chosen folder under its default name. False when the
// user cancelled the question or the folder picker; `folder` then stays as it was.
bool askExportFolder(QString &folder, const QString &noAnswerFolder, const QString &title)
{
    switch (msgBox(LoadResString(1905), MsgButtons::YesNoCancel, MsgIcon::Question, title)) {
    case MsgAnswer::Yes: {
        const QString chosen = modDirectorySelect::SelectFolder();
        if (chosen.isEmpty())
            return false;
        folder = chosen;
        return true;
    }
    case MsgAnswer::No:
        folder = noAnswerFolder;
        return true;
    default:
        return false;
    }
}

// The program id of a tree key: the text between its "G" and its "#".
QString programIdOfKey(const QString &key)
{
    const QString head = key.section(u'#', 0, 0);
    const qsizetype g = head.indexOf(u'G');
    return g < 0 ? QString() : head.mid(g + 1);
}

void cannotExport()
{
    msgBox(LoadResString(1367), MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

// The documents write their own files; a stand-in that holds no document says so, and the
// export stops there.
bool IParameterSet::Save()
{
    if (clsParameters *set = document())
        return set->Save();
    cannotExport();
    return false;
}

bool IParameterSet::ExportToFile(const QString &folder, const QString &unitNodeText)
{
    if (clsParameters *set = document())
        return set->ExportToFile(folder, unitNodeText);
    cannotExport();
    return false;
}

bool IPositionData::QuerySave()
{
    clsPosData *table = document();
    return !table || table->QuerySave();
}

bool IPositionData::ExportToFile(const QString &folder)
{
    if (clsPosData *table = document())
        return table->ExportToFile(folder);
    cannotExport();
    return false;
}

void IGCodeProgram::QuerySave()
{
    if (clsGCodeProgram *program = document())
        program->QuerySave();
}

int IGCodeProgram::ExportToFile(const QString &folder)
{
    if (clsGCodeProgram *program = document())
        return program->ExportToFile(folder);
    cannotExport();
    return 0;
}

const QString &exportFolderMarker()
{
    static const QString marker = QStringLiteral("ThisIsNotADirectory!£$%^&*()");
    return marker;
}

bool clsPLC::ExportPLC(const QString &folder, QStringList *notExported)
{
    bool any = false;
    for (const auto &unit : colMCunit)
        any = any || documentCount(*unit) > 0;
    if (!any)
        return true;
    BusyCursor busy;
    QString target = folder;
    if (target.isEmpty() && !askExportFolder(target, exportFolderMarker(), QString()))
        return false;
    for (int u = 0; u < colMCunit.Count(); ++u) {
        if (colMCunit.at(u)->ExportMC(target, notExported))
            continue;
        for (int later = u + 1; notExported && later < colMCunit.Count(); ++later)
            *notExported << NotExported::documentsOf(*colMCunit.at(later));
        return false;
    }
    return true;
}

bool MCClass::ExportMC(const QString &folder, QStringList *notExported)
{
    BusyCursor busy;
    if (documentCount(*this) == 0)
        return true;
    QString target = folder;
    if (target.isEmpty() && !askExportFolder(target, QString(), LoadResString(1930)))
        return false;
    // The documents in the order of NotExported::documentsOf, each written while the ones
    // before it were.
    std::vector<std::function<bool()>> steps;
    if (m_parameters)
        steps.emplace_back([this, target] { return ExportParameters(target); });
    if (m_positions)
        steps.emplace_back([this, target] { return ExportPositions(target); });
    for (const auto &program : colMCPrograms) {
        const QString id = programIdOfKey(program->GCodeNodeKey);
        steps.emplace_back(
                [this, id, target] { return !id.isEmpty() && ExportProgram(id, target); });
    }
    for (size_t step = 0; step < steps.size(); ++step) {
        if (steps[step]())
            continue;
        if (notExported)
            *notExported << NotExported::documentsOf(*this).mid(qsizetype(step));
        return false;
    }
    return true;
}

bool MCClass::ExportParameters(const QString &folder)
{
    BusyCursor busy;
    if (!m_parameters)
        return false;
    // Unsaved changes go to the set's own file first; a save cancelled or failed exports
    // nothing, and a failed one says why.
    if (m_parameters->Dirty() && !m_parameters->Save()) {
        if (clsParameters *set = m_parameters->document())
            set->ReportSaveFailure();
        return false;
    }
    return m_parameters->ExportToFile(folder == exportFolderMarker() ? QString() : folder,
                                      MCNodeName);
}

bool MCClass::ExportPositions(const QString &folder)
{
    BusyCursor busy;
    if (!m_positions)
        return false;
    m_positions->QuerySave();
    return m_positions->ExportToFile(folder == exportFolderMarker() ? QString() : folder);
}

bool MCClass::ExportPrograms(const QString &folder)
{
    for (const auto &program : colMCPrograms) {
        const QString id = programIdOfKey(program->GCodeNodeKey);
        if (id.isEmpty() || !ExportProgram(id, folder))
            return false;
    }
    return true;
}

bool MCClass::ExportProgram(const QString &programNumber, const QString &folder)
{
    BusyCursor busy;
    bool numeric = false;
    const int position = programNumber.trimmed().toInt(&numeric);
    if (!numeric || position < 1 || position > colMCPrograms.Count())
        return false;
    const std::shared_ptr<IGCodeProgram> program = colMCPrograms.at(position - 1);
    program->QuerySave();
    // 0: the user chose no file, which stops the exports after it; a failed write was told by
    // the program itself and the exports go on.
    return program->ExportToFile(folder == exportFolderMarker() ? QString() : folder) != 0;
}

bool MCClass::ExportSelectedProgram()
{
    const QString id = programIdOfKey(treeNodes().selectedKey());
    if (id.isEmpty())
        return false;
    return ExportProgram(id, QString());
}

} // namespace velumo
