#pragma once

#include "platform/Result.h"

namespace velumo {

class TextFileWriter;
class TreeClass;

// Writes a project in the current project file format: header, PLC and unit records with their
// documents' blocks, the script block last.
namespace ProjectFileWriter {

// Fails at the first part that cannot be written, with the reason; what was written then must
// not replace the old file.
Result<void> write(TreeClass &project, TextFileWriter &out);

// The PLC's name line: the held name without the "(" and project file path that the reader
// appends.
QString plcNameLine(const QString &heldName);
// "McUn" and the unit number with at least two digits; a number that is not one stays as it is.
QString unitNumberText(const QString &heldNumber);

} // namespace ProjectFileWriter
} // namespace velumo
