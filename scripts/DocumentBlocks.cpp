#include "scripts/DocumentBlocks.h"

#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "scripts/HeldDocuments.h"

namespace velumo::DocumentBlocks {

namespace {

Result<void> writeHeld(const HeldBlock *held, const QString &title, TextFileWriter &out)
{
    if (!held)
        return Error{0, title + LoadResString(1852)};
    for (const QString &line : held->lines())
        out.writeLine(line);
    if (out.failed())
        return out.error();
    return {};
}

} // namespace

Result<void> write(const IParameterSet &set, TextFileWriter &out)
{
    const auto *held = dynamic_cast<const HeldBlock *>(&set);
    return writeHeld(held, held ? held->title() : QString(), out);
}

Result<void> write(const IPositionData &positions, TextFileWriter &out)
{
    return writeHeld(dynamic_cast<const HeldBlock *>(&positions), positions.sTitle(), out);
}

Result<void> write(const IGCodeProgram &program, TextFileWriter &out)
{
    return writeHeld(dynamic_cast<const HeldBlock *>(&program), program.sTitle(), out);
}

QString fileName(const IPositionData &positions)
{
    const auto *held = dynamic_cast<const HeldBlock *>(&positions);
    return held ? held->fileName() : positions.sTitle();
}

ParameterLoad loadParameters(const Block &block, const QString &unitModel)
{
    // A parameter set is laid out by its unit's model; without one it cannot be made.
    if (unitModel.isEmpty()) {
        msgBox(LoadResString(1661), MsgButtons::Ok, MsgIcon::Exclamation);
        return {nullptr, true};
    }
    return {std::make_shared<HeldParameterSet>(block.lines), false};
}

std::shared_ptr<IPositionData> loadPositions(const Block &block)
{
    return std::make_shared<HeldPositionData>(block.lines);
}

std::shared_ptr<IGCodeProgram> loadProgram(const Block &block, int programId)
{
    return std::make_shared<HeldProgram>(block.lines, programId);
}

bool endsBlockEarly(const QStringList &innerLines, const QString &endTag, bool startOnly)
{
    for (const QString &line : innerLines) {
        const QString upper = line.toUpper();
        if (startOnly ? upper.startsWith(endTag) : upper == endTag)
            return true;
    }
    return false;
}

} // namespace velumo::DocumentBlocks
