// The file-type detection, the field reader behind every header scan and the line-end repair on
// any bytes: each answers within its codes and never reads past the file.
#include "ScratchFolder.h"
#include "core/FileHandling.h"
#include "core/TextFieldReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_file_type";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir(velumo::fuzzing::scratchFolderTemplate());
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));

    velumo::TextFieldReader fields(data);
    for (int n = 0; n < 64 && fields.next(); ++n) {
    }

    for (const char *fileName : {"fuzz.mcq", "fuzz.MCP"}) {
        const QString path = dir.filePath(QLatin1String(fileName));
        if (!velumo::fuzzing::writeScratchFile(path, bytes, size))
            return 0;
        const int type = FileHandling::GetMCFileType(path);
        if (type > 14 || (type > 7 && type < 12) || (type < 0 && type != -62))
            __builtin_trap();
        if (FileHandling::NormaliseLineEnds(path) != 0)
            __builtin_trap();
        // A repaired file has no lone LF left inside it.
        QFile repaired(path);
        if (!repaired.open(QIODevice::ReadOnly))
            __builtin_trap();
        const QByteArray after = repaired.readAll();
        for (qsizetype i = 0; i + 1 < after.size(); ++i) {
            if (after.at(i) == '\n' && (i == 0 || after.at(i - 1) != '\r'))
                __builtin_trap();
        }
    }
    return 0;
}
