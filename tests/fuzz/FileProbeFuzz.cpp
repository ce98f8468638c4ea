// The look at a file's head before it opens, and the command line's splitting, on any input:
// each answers within the file and the text it is given.
#include "ScratchFolder.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/ProjectFileProbe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_file_probe";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir(velumo::fuzzing::scratchFolderTemplate());
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    for (const char *fileName : {"fuzz.mci", "fuzz.MCQ"}) {
        const QString path = dir.filePath(QLatin1String(fileName));
        if (!velumo::fuzzing::writeScratchFile(path, bytes, size))
            return 0;
        const int type = ProjectFileProbe::GetMCFileType(path);
        if (type > 14 || (type > 7 && type < 12))
            __builtin_trap();
        ProjectFileProbe::readProjectHeader(path);
    }
    const QStringList arguments = CommandLine::GetArguments(QString::fromLatin1(data));
    if (arguments.size() > 10)
        __builtin_trap();
    CommandLine::read(arguments);
    return 0;
}
