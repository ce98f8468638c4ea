// The servo trace file reader on any bytes: it refuses or accepts, never crashes, and an
// accepted file's settings lie in their ranges.
#include "online/ServoTraceFile.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_servo_trace_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const auto content = velumo::ServoTraceFile::parse(
            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (content
        && (content->sampling < 2 || content->sampling > 100 || content->trigger < 0
            || content->trigger > 7
            || (content->mode != 8000 && content->mode != 8001)))
        std::abort();
    return 0;
}
