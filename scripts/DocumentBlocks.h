#pragma once

#include "model/UnitDocuments.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class clsParameters;
class ParamModelCache;

namespace velumo {

class TextFileWriter;

// The documents embedded in a project file: each is framed by a start line (a four-character
// tag and the document's file name) and an end line. These write a document's block into the
// project file being written and make a document from a block that was read.
namespace DocumentBlocks {

// A block as the project reader found it: the lines from its start line to its end line, both
// included, and where its start line stands in the project file (counted from 0).
struct Block
{
    QString projectFile;
    int startIndex = 0;
    QStringList lines;
};

// A block of a project file held in Windows-1252, as its bytes: the lines from its start line
// to its end line joined by CR LF. Read this way, a block's lines never become texts of their
// own.
struct ByteBlock
{
    QByteArray bytes;
};

// Where a block is written: straight into a unit's part of the project file, or into a job of
// the script, whose reader ends a block at a line that only begins with its end tag.
enum class Place { Unit, Job };

// Appends the document's block. Fails (writing nothing) when a line of its text would end its
// block early on reading, and when the document cannot be written; the message names the
// document.
Result<void> write(const IParameterSet &set, TextFileWriter &out);
Result<void> write(const IPositionData &positions, TextFileWriter &out, Place place = Place::Unit);
Result<void> write(const IGCodeProgram &program, TextFileWriter &out, Place place = Place::Unit);

// A document stopped the save because the user cancelled a question about it (a position
// window's entry, say): the save fails without a message of its own, since the user chose it.
Error cancelledByUser();
bool isCancelledByUser(const Error &error);

// Wraps a parameter set read from a project file for the project model. The windowed program
// installs a maker whose sets open their editor windows; without one the sets have none.
using ParameterSetMaker
        = std::function<std::shared_ptr<IParameterSet>(std::unique_ptr<clsParameters>)>;
void setParameterSetMaker(ParameterSetMaker maker);
std::shared_ptr<IParameterSet> makeParameterSet(std::unique_ptr<clsParameters> set);

// The file name a position set was read under, as its block's start line names it.
QString fileName(const IPositionData &positions);

// A parameter set is made for a unit model, as a copy of the model's blank set in `models`.
// Without a set the block did not load; `stopLoad` says that the set could not even be made
// (the model is missing), which ends a project load.
struct ParameterLoad
{
    std::shared_ptr<IParameterSet> set;
    bool stopLoad = false;
};
ParameterLoad loadParameters(const Block &block, const QString &unitModel, ParamModelCache &models);
ParameterLoad loadParameters(const ByteBlock &block, const QString &unitModel,
                             ParamModelCache &models);

// Null when the block cannot be made into a document.
std::shared_ptr<IPositionData> loadPositions(const Block &block);
std::shared_ptr<IPositionData> loadPositions(const ByteBlock &block);
// A program is made whatever its block holds.
std::shared_ptr<IGCodeProgram> loadProgram(const Block &block, int programId);
std::shared_ptr<IGCodeProgram> loadProgram(const ByteBlock &block, int programId);

// Whether a document's inner lines hold one that a reader would take for the end of the block:
// a whole line equal to the end tag (any case), or, where the reader looks only at the start of
// a line, a line beginning with it.
bool endsBlockEarly(const QStringList &innerLines, const QString &endTag, bool startOnly);
// The same for a text as the file lines it becomes, and for one line.
bool textEndsBlockEarly(QStringView text, const QString &endTag, bool startOnly);
bool lineEndsBlock(QStringView line, const QString &endTag, bool startOnly);

} // namespace DocumentBlocks
} // namespace velumo
