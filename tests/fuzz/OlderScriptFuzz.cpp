// The older script import on any file: it imports what it can or refuses with its message, and
// never reads or writes outside what it holds.
#include "ScratchFolder.h"
#include "SilentPrompts.h"
#include "scripts/clsScript.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_older_script";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static velumo::fuzzing::SilentPrompts prompts;
    static QTemporaryDir dir;
    velumo::setPrompts(&prompts);
    const QString path = dir.filePath(QStringLiteral("fuzz.mcs"));
    if (!velumo::fuzzing::writeScratchFile(path, bytes, size))
        return 0;
    velumo::clsScript script;
    script.V1LoadFile(path);
    return 0;
}
