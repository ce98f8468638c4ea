#include "project/UnitOldFiles.h"

#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "model/MCClass.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/IncomingProgram.h"
#include "project/KeyedTree.h"
#include "project/ParameterUpgrade.h"
#include "project/TreeClass.h"
#include "scripts/DocumentFiles.h"

#include <QFile>

namespace velumo::UnitOldFiles {

namespace {

bool isMissing(int type)
{
    return type == -53 || type == -76;
}

// The unit's model as its project-file value holds it, without the tag.
QString unitModel(const MCClass &unit)
{
    return unit.MCName.mid(4);
}

void rebuildTree(KeyedTree *tree)
{
    if (!tree)
        return;
    if (const std::shared_ptr<TreeClass> project = currentProject())
        project->SetTree(*tree, 1);
}

bool bAddOldParameterFile(MCClass &unit, QString &fileName, int type, KeyedTree *tree)
{
    if (unit.obMCParameter()
        && msgBox(LoadResString(1901), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return true;
    if (type != 4 && type != 14)
        return false;
    // A header-less file or one of another model is read through a converted working copy.
    const QString userFile = fileName;
    fileName = FileHandling::UpGradeQueryToTMPFile(fileName, unit.name());
    if (fileName.trimmed().isEmpty())
        return false;
    // The set keeps the whole name of the user's file, so that saving it alone writes that file
    // and not one of the same name in whatever folder is current, nor the working copy, which
    // is gone once read.
    std::shared_ptr<IParameterSet> set
            = DocumentFiles::readParameters(fileName, unitModel(unit), userFile);
    if (fileName != userFile)
        QFile::remove(fileName);
    if (!set)
        return false;
    unit.CloseMyParameterClass();
    unit.setObMCParameter(std::move(set));
    rebuildTree(tree);
    return true;
}

bool bAddOldPositionFile(MCClass &unit, const QString &fileName, int type, KeyedTree *tree)
{
    if (unit.obMCPositionData()
        && msgBox(LoadResString(1900), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return true;
    if (type != 3 && type != 13)
        return false;
    bool loaded = false;
    std::shared_ptr<IPositionData> table = DocumentFiles::readPositions(fileName, type, &loaded);
    if (!loaded)
        return false;
    unit.CloseMyPositionClass();
    unit.setObMCPositionData(std::move(table));
    rebuildTree(tree);
    return true;
}

// The program is appended even when its file could not be read whole: the program tells the
// user what went wrong, and the user sees what was read. The user's import asks before a
// program takes the number of one the unit has; an older project's documents are read as they
// were written.
bool bAddOldProgramFile(MCClass &unit, const QString &fileName, int type, KeyedTree *tree,
                        bool askOnNumber)
{
    if (type != 2 && type != 12)
        return false;
    const bool changed = Trnx::values().bProjectChanged;
    std::shared_ptr<IGCodeProgram> program
            = DocumentFiles::readProgram(fileName, type, unit.colMCPrograms.Count() + 1);
    const QString plcNumber = QString(unit.MCsPLCnumber).remove(QStringLiteral("PLCn"));
    program->MyMCNumber = QString::number(unit.MCid);
    program->MyPLCNumber = plcNumber;
    if (clsGCodeProgram *document = program->document()) {
        document->MyMCNumber = program->MyMCNumber;
        document->MyPLCNumber = plcNumber;
    }
    // The file may name another model: the program is the unit's.
    program->setSMCType(unitModel(unit));
    Trnx::values().bProjectChanged = changed;
    if (!askOnNumber)
        unit.colMCPrograms.Add(program, QString::number(program->GCodeProgramId()));
    else if (IncomingProgram::place(unit.colMCPrograms, program)
             == IncomingProgram::Outcome::Declined)
        return true;
    rebuildTree(tree);
    return true;
}

bool addByType(MCClass &unit, QString &fileName, int type, KeyedTree *tree, bool askOnNumber)
{
    switch (type) {
    case 2:
    case 12:
        return bAddOldProgramFile(unit, fileName, type, tree, askOnNumber);
    case 3:
    case 13:
        return bAddOldPositionFile(unit, fileName, type, tree);
    case 4:
    case 14:
        return bAddOldParameterFile(unit, fileName, type, tree);
    default:
        return true;
    }
}

bool isDocument(int type)
{
    return (type >= 2 && type <= 4) || (type >= 12 && type <= 14);
}

} // namespace

bool bAddOldFile(MCClass &unit, const QString &fileName, KeyedTree *tree)
{
    if (unit.MCid == 0) {
        msgBox(LoadResString(1091));
        return false;
    }
    QString name = fileName;
    const bool result = addByType(unit, name, FileHandling::GetMCFileType(name), tree, true);
    if (tree) {
        for (int index = 1; index <= tree->Count(); ++index)
            tree->setExpanded(tree->nodeAt(index)->key, true);
        if (!unit.MCNodeKey.isEmpty())
            tree->setSelectedKey(unit.MCNodeKey);
    }
    return result;
}

bool bOpenOldFile(MCClass &unit, QString &fileName)
{
    const QString given = fileName;
    if (fileName.trimmed().isEmpty())
        return true;
    bool retry = false;
    for (;;) {
        int type = FileHandling::GetMCFileType(fileName);
        if (isMissing(type) || retry) {
            fileName = DocumentFiles::locate(fileName);
            if (fileName.isEmpty())
                return true;
            type = FileHandling::GetMCFileType(fileName);
        }
        if (type == 1 || isMissing(type))
            return true;
        if (isDocument(type))
            return addByType(unit, fileName, type, nullptr, false);
        msgBox(LoadResString(1400));
        fileName = given;
        retry = true;
    }
}

} // namespace velumo::UnitOldFiles
