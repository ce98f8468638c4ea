/*
 * Turns stand-alone program, position and parameter files into the project model's documents. The
 * caller's type number picks the older or the current reader; the file is not checked against it
 * here. A program or position document comes back even after a failed read, so `loaded` is the
 * only sign of it, while a parameter set that fails gives null. Finding a missing file is a
 * separate step that reads nothing.
 */
#include "scripts/DocumentFiles.h"

#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/UnitDocumentAdapters.h"

#include <QFileInfo>

namespace velumo::DocumentFiles {

namespace {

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
    // The ending is matched in any case and without its dot: "part.mcq" offers *.mcq first, then
    // the entry from string 654.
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
    // The id is held in 16 bits, so only -32768 to 32767 comes through unchanged.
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
    // Set after the read, so the name stands whatever the load left there.
    table->sFilename = QFileInfo(path).fileName();
    if (loaded)
        *loaded = read;
    return std::make_shared<PositionDocument>(std::move(table));
}

std::shared_ptr<IParameterSet> readParameters(const QString &path, const QString &unitModel,
                                              const QString &ownFile)
{
    auto set = std::make_unique<clsParameters>();
    // The model comes first because NewParameters lays the set out by it; Loadf is tried only once
    // that has worked.
    set->setMCType(unitModel);
    if (!set->NewParameters() || !set->Loadf(path))
        return nullptr;
    // Set after loading, so a converted copy's path does not remain as the set's own file.
    set->setFileName(ownFile.isEmpty() ? path : ownFile);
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

} // namespace velumo::DocumentFiles
