#pragma once

#include "model/UnitDocuments.h"

#include <QString>
#include <memory>

namespace velumo {

// Documents read from files of their own (not from a project file), in the current or the older
// format: the older projects and the older script lists name such files.
namespace DocumentFiles {

// A program or position file of the current (2, 3) or older (12, 13) format. The document is
// made whatever its reading reported (`loaded` says how it went); its file name is the file's
// own name without its folder.
std::shared_ptr<IGCodeProgram> readProgram(const QString &path, int type, int programId,
                                           bool *loaded = nullptr);
std::shared_ptr<IPositionData> readPositions(const QString &path, int type, bool *loaded = nullptr);
// A parameter file of either version for a unit of the model; null (after the set's message)
// when it cannot be read. The set's own file is `ownFile` when given (a converted working copy
// is read in place of the user's file), else the file read.
std::shared_ptr<IParameterSet> readParameters(const QString &path, const QString &unitModel,
                                              const QString &ownFile = {});

// A named file that does not exist: asks whether to look for it and lets the user choose it
// (program and position files offered first by their extension). Empty when the user did not.
QString locate(const QString &fileName);

} // namespace DocumentFiles
} // namespace velumo
