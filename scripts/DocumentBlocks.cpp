#include "scripts/DocumentBlocks.h"

#include "core/DocumentLines.h"
#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/Seams.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "positions/clsPosData.h"
#include "scripts/HeldDocuments.h"
#include "scripts/ProjectLineReader.h"
#include "scripts/UnitDocumentAdapters.h"

#include <algorithm>
#include <optional>

namespace velumo::DocumentBlocks {

namespace {

ParameterSetMaker &parameterSetMaker()
{
    static ParameterSetMaker maker;
    return maker;
}

// The windowed program's sets open their editor windows; a set made without it has none.
const SeamDeclaration parameterSetMakerSeam(QStringLiteral("DocumentBlocks::parameterSetMaker"),
                                            [] { return bool(parameterSetMaker()); });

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

// Why a document's block was not written. The block began at `blockLine`, its start line
// ("FilP" ...): a character the file cannot store is placed by the document's title and the
// line as its own file counts it, never by a line of the project file.
Result<void> notWritten(const QString &title, TextFileWriter &out, int blockLine)
{
    if (out.failed())
        return out.errorInPart(title, blockLine + 1);
    return Error{0, title + LoadResString(1852)};
}

Error endsEarly(const QString &title)
{
    return Error{0, title + LoadResString(1853)};
}

// The lines a text becomes in the file: a value may hold line breaks of its own.
QStringList fileLines(const QString &text)
{
    return DocumentLines::split(text);
}

QString startLineName(const Block &block)
{
    return block.lines.isEmpty() ? QString() : block.lines.first().mid(4);
}

QString startLineName(const ByteBlock &block)
{
    DocumentByteLines lines(block.bytes);
    const Result<QByteArrayView> start = lines.next();
    return start ? TextFile::decode(start->sliced(std::min<qsizetype>(4, start->size())),
                                    CodePage::Windows1252)
                 : QString();
}

// A parameter set of the unit model read from the block's lines as the file's bytes.
ParameterLoad loadParameterBytes(const QString &fileName, const Result<QByteArray> &bytes,
                                 const QString &unitModel, ParamModelCache &models)
{
    auto set = std::make_unique<clsParameters>();
    set->setMCType(unitModel);
    // A parameter set is laid out by its unit's model; without one it cannot be made.
    if (!set->NewParameters(models))
        return {nullptr, true};
    set->setFileName(fileName);
    if (!bytes || !set->LoadfDataIntoNewSet(*bytes, 0))
        return {nullptr, false};
    return {makeParameterSet(std::move(set)), false};
}

} // namespace

void setParameterSetMaker(ParameterSetMaker maker)
{
    parameterSetMaker() = std::move(maker);
}

std::shared_ptr<IParameterSet> makeParameterSet(std::unique_ptr<clsParameters> set)
{
    if (const auto &maker = parameterSetMaker())
        return maker(std::move(set));
    return std::make_shared<WindowlessParameterSet>(std::move(set));
}

Result<void> write(const IParameterSet &set, TextFileWriter &out)
{
    clsParameters *parameters = set.document();
    if (!parameters) {
        const auto *held = dynamic_cast<const HeldBlock *>(&set);
        return writeHeld(held, held ? held->title() : QString(), out);
    }
    if (endsBlockEarly(fileLines(parameters->Description()), QStringLiteral("FEOQ"), false))
        return endsEarly(parameters->Title());
    const int blockLine = out.lineNumber();
    if (!parameters->SaveToProject(out))
        return notWritten(parameters->Title(), out, blockLine);
    return {};
}

namespace {
// The old runtime's number for a cancelled dialog.
constexpr int CancelledNumber = 32755;
} // namespace

Error cancelledByUser()
{
    return Error{CancelledNumber, {}};
}

bool isCancelledByUser(const Error &error)
{
    return error.number == CancelledNumber;
}

Result<void> write(const IPositionData &positions, TextFileWriter &out, Place place)
{
    clsPosData *table = positions.document();
    if (!table)
        return writeHeld(dynamic_cast<const HeldBlock *>(&positions), positions.sTitle(), out);
    const QStringList description = fileLines(table->sComment);
    if (endsBlockEarly(description, QStringLiteral("FEOA"), false)
        || endsBlockEarly(description, QStringLiteral("EDSC"), false)
        || (place == Place::Job && endsBlockEarly(description, QStringLiteral("EOJB"), true)))
        return endsEarly(table->sTitle);
    // A value the reader would refuse stops the save, naming the position to change.
    if (const std::optional<QString> refused = table->unwritableValue())
        return Error{0, table->sTitle + QStringLiteral(": ") + *refused};
    const int blockLine = out.lineNumber();
    if (!table->WriteProjectBlock(out))
        return notWritten(table->sTitle, out, blockLine);
    return {};
}

Result<void> write(const IGCodeProgram &program, TextFileWriter &out, Place place)
{
    clsGCodeProgram *code = program.document();
    if (!code)
        return writeHeld(dynamic_cast<const HeldBlock *>(&program), program.sTitle(), out);
    const QStringList description = fileLines(code->sComment);
    const bool startOnly = place == Place::Job;
    const QString endTag = QStringLiteral("FEOP");
    const auto textEndsEarly = [&] {
        for (const QString &line : code->sGCodeTextLine) {
            if (textEndsBlockEarly(line, endTag, startOnly))
                return true;
        }
        return false;
    };
    if (endsBlockEarly(description, QStringLiteral("EDSC"), false)
        || endsBlockEarly(description, endTag, startOnly) || textEndsEarly())
        return endsEarly(code->sTitle);
    const int blockLine = out.lineNumber();
    if (!code->WriteProjectBlock(out))
        return out.failed() ? code->writeErrorInProject(out, blockLine)
                            : notWritten(code->sTitle, out, blockLine);
    return {};
}

QString fileName(const IPositionData &positions)
{
    if (const clsPosData *table = positions.document())
        return table->sFilename;
    const auto *held = dynamic_cast<const HeldBlock *>(&positions);
    return held ? held->fileName() : positions.sTitle();
}

ParameterLoad loadParameters(const Block &block, const QString &unitModel, ParamModelCache &models)
{
    return loadParameterBytes(
            startLineName(block),
            TextFile::encode(block.lines.join(QStringLiteral("\r\n")), projectCodePage()),
            unitModel, models);
}

ParameterLoad loadParameters(const ByteBlock &block, const QString &unitModel,
                             ParamModelCache &models)
{
    return loadParameterBytes(startLineName(block), block.bytes, unitModel, models);
}

template<typename BlockKind, typename Lines>
std::shared_ptr<IPositionData> loadPositionLines(const BlockKind &block, Lines lines)
{
    auto table = std::make_unique<clsPosData>();
    table->sFilename = startLineName(block);
    if (!lines.skip(1) || !table->LoadBlock(lines))
        return nullptr;
    return std::make_shared<PositionDocument>(std::move(table));
}

std::shared_ptr<IPositionData> loadPositions(const Block &block)
{
    return loadPositionLines(block, DocumentLines(block.lines));
}

std::shared_ptr<IPositionData> loadPositions(const ByteBlock &block)
{
    return loadPositionLines(block, DocumentByteLines(block.bytes));
}

template<typename BlockKind, typename Lines>
std::shared_ptr<IGCodeProgram> loadProgramLines(const BlockKind &block, Lines lines, int programId)
{
    auto program = std::make_unique<clsGCodeProgram>();
    program->sFilename = startLineName(block);
    program->GCodeProgramId = qint16(programId);
    // A program is kept with whatever its block held, even when the reading stopped early.
    if (lines.skip(1))
        program->LoadBlock(lines);
    return std::make_shared<ProgramDocument>(std::move(program));
}

std::shared_ptr<IGCodeProgram> loadProgram(const Block &block, int programId)
{
    return loadProgramLines(block, DocumentLines(block.lines), programId);
}

std::shared_ptr<IGCodeProgram> loadProgram(const ByteBlock &block, int programId)
{
    return loadProgramLines(block, DocumentByteLines(block.bytes), programId);
}

bool endsBlockEarly(const QStringList &innerLines, const QString &endTag, bool startOnly)
{
    for (const QString &line : innerLines) {
        if (lineEndsBlock(line, endTag, startOnly))
            return true;
    }
    return false;
}

bool textEndsBlockEarly(QStringView text, const QString &endTag, bool startOnly)
{
    // The text's lines as the readers will take them: ended by CR LF, a lone CR or a lone LF.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (lineEndsBlock(text.sliced(start, i - start), endTag, startOnly))
            return true;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return start < text.size() && lineEndsBlock(text.sliced(start), endTag, startOnly);
}

bool lineEndsBlock(QStringView line, const QString &endTag, bool startOnly)
{
    // Only the first characters can start the tag; upper case never shortens a text, so a
    // longer line is never the whole tag.
    const QStringView head = startOnly ? line.left(endTag.size()) : line;
    if (!startOnly && head.size() > endTag.size())
        return false;
    const bool plain
            = std::all_of(head.begin(), head.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (plain)
        return head.size() == endTag.size() && head.compare(endTag, Qt::CaseInsensitive) == 0;
    const QString upper = head.toString().toUpper();
    return startOnly ? upper.startsWith(endTag) : upper == endTag;
}

} // namespace velumo::DocumentBlocks
