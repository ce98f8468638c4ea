// The project file reader on any file: it loads or refuses with its message, and never reads or
// writes outside what it holds, whatever the file contains.
#include "ScratchFolder.h"
#include "SilentPrompts.h"
#include "project/TreeClass.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_project_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static velumo::fuzzing::SilentPrompts prompts;
    static QTemporaryDir dir(velumo::fuzzing::scratchFolderTemplate());
    velumo::setPrompts(&prompts);
    const QString path = dir.filePath(QStringLiteral("fuzz.mci"));
    if (!velumo::fuzzing::writeScratchFile(path, bytes, size))
        return 0;
    velumo::TreeClass project;
    project.ProjFile = path;
    if (project.SetProjectArrays()) {
        // What loaded saves again, as a new file: the file an earlier input saved is gone
        // first, so no input's save backs up another's (nor leaves a backup behind).
        project.ProjFile = dir.filePath(QStringLiteral("saved.mci"));
        QFile::remove(project.ProjFile);
        project.SaveProject();
    }
    return 0;
}
