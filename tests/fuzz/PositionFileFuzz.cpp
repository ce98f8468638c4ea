// The position file readers on any file: whatever the file holds, a reader stops with a result,
// never stores outside the 2000 positions, never keeps a value a unit would misread, and keeps
// only what the writers can write again.
#include "SilentPrompts.h"
#include "core/DocumentLines.h"
#include "core/ProgramValues.h"
#include "positions/clsPosData.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
void checkValues(const velumo::clsPosData &set, bool complete)
{
    if (!complete)
        return;
    // The code alone, without the bytes encode() would build from it for every position.
    for (int i = 0; i < velumo::clsPosData::Positions; ++i) {
        if (!PositionValue::code(set.Posvalue(i)))
            std::abort();
    }
    // What a reader kept, the writers can put down again for the reader to take back.
    if (set.unwritableValue())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_position_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // A refused file is told without writing a line to the log for every input.
    static velumo::fuzzing::SilentPrompts prompts;
    velumo::setPrompts(&prompts);
    const QByteArrayView data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    // The lines as the program's single-byte code page reads them; each reader below takes its
    // own copy.
    const velumo::DocumentLines read = velumo::DocumentLines::read(data);
    velumo::DocumentLines lines = read;
    velumo::clsPosData block;
    checkValues(block, block.LoadBlock(lines));
    // The same bytes as a project block of a single-byte project is read.
    velumo::DocumentByteLines byteLines(data);
    velumo::clsPosData byteBlock;
    checkValues(byteBlock, byteBlock.LoadBlock(byteLines));

    // The same lines as a file of their own, of either format.
    const QString path = QStringLiteral("fuzz.mca");
    velumo::clsPosData older;
    checkValues(older, older.LoadFileV1(path, read));
    velumo::clsPosData job;
    checkValues(job, job.Loadf(path, read));
    // Into the undo snapshot: only numbers a position may hold, or nothing at all.
    velumo::clsPosData snapshot;
    const bool taken = snapshot.LoadPosFile(path, read);
    for (int i = 0; i < velumo::clsPosData::Positions; ++i) {
        const double value = snapshot.snapshot(i).value;
        if (!std::isfinite(value) || std::abs(value) > PositionValue::MaxMagnitude
            || (!taken && value != 0))
            std::abort();
    }
    return 0;
}
