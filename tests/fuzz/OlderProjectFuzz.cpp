// The older project file reader on any file: it reads or refuses with its message, and never
// reads or writes outside what it holds.
#include "ScratchFolder.h"
#include "SilentPrompts.h"
#include "project/TreeClass.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_older_project";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static velumo::fuzzing::SilentPrompts prompts;
    static QTemporaryDir dir;
    velumo::setPrompts(&prompts);
    const QString path = dir.filePath(QStringLiteral("fuzz.mcx"));
    if (!velumo::fuzzing::writeScratchFile(path, bytes, size))
        return 0;
    velumo::TreeClass project;
    project.ProjFile = path;
    project.SetProjectArraysV1();
    return 0;
}
