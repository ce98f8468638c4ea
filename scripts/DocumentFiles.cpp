#include "scripts/DocumentFiles.h"

#include "gcode/clsGCodeProgram.h"
#include "model/MCClass.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/DocumentFileType.h"
#include "scripts/UnitDocumentAdapters.h"

#include <QFileInfo>

namespace velumo::DocumentFiles {

namespace {

bool isMissing(int type)
{
    return type == -53 || type == -76;
}

QString chooseFile(const QString &fileName)
{
    FileRequest request;
    request.fileName = fileName;
    request.mustExist = true;
    const QString upper = fileName.toUpper();
    const auto offer = [](int text, const char *extension) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(extension);
        return LoadResString(text) + QStringLiteral("(") + pattern + QStringLiteral(")|") + pattern
               + QLatin1Char('|') + LoadResString(654);
    };
    if (upper.endsWith(QLatin1String("MCA")))
        request.filter = offer(526, "mca");
    else if (upper.endsWith(QLatin1String("MCP")))
        request.filter = offer(1255, "mcp");
    else if (upper.endsWith(QLatin1String("MCQ")))
        request.filter = offer(180, "mcq");
    else
        request.filter = LoadResString(654);
    return prompts().openFile(request).fileName;
}

} // namespace

std::shared_ptr<IGCodeProgram> readProgram(const QString &path, int type, int programId,
                                           bool *loaded)
{
    auto program = std::make_unique<clsGCodeProgram>();
    program->sFilename = QFileInfo(path).fileName();
    program->GCodeProgramId = qint16(programId);
    const bool read = type == 12 ? program->LoadFileV1IntoMemory(path) : program->LoadFile(path);
    if (loaded)
        *loaded = read;
    return std::make_shared<ProgramDocument>(std::move(program));
}

std::shared_ptr<IPositionData> readPositions(const QString &path, int type, bool *loaded)
{
    auto table = std::make_unique<clsPosData>();
    const bool read = type == 13 ? table->LoadFileV1(path) : table->LoadFile(path);
    table->sFilename = QFileInfo(path).fileName();
    if (loaded)
        *loaded = read;
    return std::make_shared<PositionDocument>(std::move(table));
}

std::shared_ptr<IParameterSet> readParameters(const QString &path, const QString &unitModel)
{
    auto set = std::make_unique<clsParameters>();
    set->setMCType(unitModel);
    if (!set->NewParameters() || !set->Loadf(path))
        return nullptr;
    set->setFileName(path);
    return DocumentBlocks::makeParameterSet(std::move(set));
}

QString locate(const QString &fileName)
{
    const MsgAnswer find
            = msgBox(fileName + QStringLiteral(" - ") + LoadResString(1903), MsgButtons::YesNo);
    if (find != MsgAnswer::Yes)
        return {};
    return chooseFile(fileName);
}

bool loadIntoUnit(MCClass &unit, const QString &fileName)
{
    QString path = fileName.trimmed();
    if (path.isEmpty())
        return true;
    int type = documentFileType(path);
    if (isMissing(type)) {
        path = locate(path);
        if (path.isEmpty())
            return true;
        type = documentFileType(path);
    }
    for (;;) {
        bool loaded = true;
        switch (type) {
        case 4:
        case 14:
            if (unit.obMCParameter()
                && msgBox(LoadResString(1901), MsgButtons::YesNo, MsgIcon::Question)
                           != MsgAnswer::Yes)
                return true;
            if (auto set = readParameters(path, unit.name())) {
                unit.setObMCParameter(std::move(set));
                return true;
            }
            return false;
        case 3:
        case 13:
            if (unit.obMCPositionData()
                && msgBox(LoadResString(1900), MsgButtons::YesNo, MsgIcon::Question)
                           != MsgAnswer::Yes)
                return true;
            unit.setObMCPositionData(readPositions(path, type, &loaded));
            return loaded;
        case 2:
        case 12: {
            const int id = unit.colMCPrograms.Count() + 1;
            unit.colMCPrograms.Add(readProgram(path, type, id, &loaded), QString::number(id));
            return loaded;
        }
        default:
            // An older project or a file still missing loads nothing.
            if (type == 1 || isMissing(type))
                return true;
            msgBox(LoadResString(1400), MsgButtons::Ok, MsgIcon::Exclamation);
            path = locate(fileName.trimmed());
            if (path.isEmpty())
                return true;
            type = documentFileType(path);
        }
    }
}

} // namespace velumo::DocumentFiles
