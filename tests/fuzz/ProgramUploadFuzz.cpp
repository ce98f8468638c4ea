// The program upload's decoder on any run of replies: each reply is refused or taken within
// its bounds, and the blocks always come to an end.
#include "gcode/ProgramStreamReader.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_program_upload";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;
    // The first byte chooses the series; then each reply is a length byte and that many bytes.
    velumo::ProgramStreamReader reader(bytes[0] & 1);
    size_t at = 1;
    int replies = 0;
    using Step = velumo::ProgramStreamReader::Step;
    for (Step step = Step::More; step == Step::More && at < size; ++replies) {
        const size_t length = std::min<size_t>(size_t(bytes[at]) * 4, size - at - 1);
        step = reader.addReply(
                QByteArrayView(reinterpret_cast<const char *>(bytes) + at + 1, qsizetype(length)));
        at += 1 + length;
        if (reader.blocks() > velumo::ProgramStreamReader::MaxBlocks
            || reader.received().size() > velumo::ProgramStreamReader::MaxBlocks * 512)
            std::abort();
    }
    (void)reader.title();
    (void)reader.lines();
    return 0;
}
