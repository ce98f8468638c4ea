/*
 * Holds the open project's shared pointer and the basic access to the side tables. The stores pass
 * through TextTable::setCell(), so a position outside a table gives false; growTables() has to
 * follow a raised PLCCount or MCCount before the new rows can be filled.
 */
#include "project/TreeClass.h"

#include "scripts/clsScript.h"

namespace velumo {

namespace {
std::shared_ptr<TreeClass> &openProject()
{
    // Created at the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::shared_ptr<TreeClass> project;
    return project;
}
} // namespace

std::shared_ptr<TreeClass> currentProject()
{
    return openProject();
}

void setCurrentProject(std::shared_ptr<TreeClass> project)
{
    openProject() = std::move(project);
}

TreeClass::TreeClass()
    : PLCArray(0, 40)
    , PLCCorvane(0, 4)
    , MCArray(0, 20)
    , MCProgArray(0, 100)
{
    static const char *const unitTags[]
            = {"PLCn", "McNa", "McNe", "McNo", "McUn", "McTi", "Resp", "FilQ", "FilA"};
    // Field 0 stays empty; the tags fill fields 1 to 9, which puts McNa in column 2, where
    // MCType() reads the model.
    int field = 1;
    for (const char *tag : unitTags)
        MCArray.setCell(0, field++, QString::fromLatin1(tag));
}

TreeClass::~TreeClass() = default;

bool TreeClass::UpdatePLCArray(int n1, int n2, const QString &sNodeData)
{
    // The caller gives the field first and the row second; setCell() wants them the other way
    // round.
    return PLCArray.setCell(n2, n1, sNodeData);
}

bool TreeClass::UpdateMCArray(int n1, int n2, const QString &sNodeData)
{
    return MCArray.setCell(n2, n1, sNodeData);
}

bool TreeClass::UpdateCorvaneArray(int n1, int n2, const QString &sNodeData)
{
    return PLCCorvane.setCell(n2, n1, sNodeData);
}

bool TreeClass::setPLCCrv(const QString &skey)
{
    // Needs a current PLC, as its id is the row.
    return PLCCorvane.setCell(obCurrentPLC()->PLCid, PLCPtr2, skey);
}

bool TreeClass::setPLCCrv2(const QString &skey)
{
    const bool stored = PLCCorvane.setCell(obCurrentPLC()->PLCid, 2, skey);
    // Cleared even when the store was refused.
    LHandle = 0;
    return stored;
}

void TreeClass::ReDimArrayScriptPLCs()
{
    const auto open = currentProject();
    PLCCorvane.resizeRows(open ? open->colPLCs().Count() : colPLCs().Count());
}

void TreeClass::ReDimArray1()
{
    PLCCorvane.resizeRows(PLCCount);
}

QString TreeClass::ProgramFile(int MC, int progno) const
{
    return MCProgArray.cell(MC, progno).mid(4);
}

QString TreeClass::MCType(int MC) const
{
    const QString cell = MCArray.cell(MC, 2);
    // A cell shorter than a tag is returned whole; McNaLQ5 gives LQ5.
    return cell.size() < 4 ? cell : cell.mid(4);
}

void TreeClass::growTables()
{
    // Rows above the counts are cut off, so the counts must cover all rows in use.
    PLCArray.resizeRows(PLCCount);
    PLCCorvane.resizeRows(PLCCount);
    MCArray.resizeRows(MCCount);
    MCProgArray.resizeRows(MCCount);
}

} // namespace velumo
