// The monitor windows' decoders of unit replies on any reply data: each reads only the bytes the
// reply brought (the data sit in a buffer of exactly that size, so a read past them is caught),
// and refuses a reply too short for what it shows.
#include "online/ErrorLogEntries.h"
#include "online/FalWords.h"
#include "online/IoStatusWords.h"
#include "online/PresentValueWords.h"
#include "online/TaskStatusWords.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The first input byte picks the decoder by its remainder modulo 7 and the decoder's other
// arguments by its quotient; the remaining bytes are the reply. For example, byte 25 gives
// remainder 4 and quotient 3, so the second I/O area is decoded with 3 axes. A broken rule aborts,
// which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_monitor_replies";
    static char *argv[] = {name, nullptr};
    // Qt allows one application object per process and keeps references to argc and argv, so all
    // of them are static and outlive every input.
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;
    // An input of one byte makes an empty reply, so the decoders are also tried with a count of 0.
    const std::vector<quint8> reply(bytes + 1, bytes + size);
    const int count = int(reply.size());
    switch (bytes[0] % 7) {
    case 0:
    case 1: {
        const bool lq5 = bytes[0] % 7 == 1;
        const auto falls = online::decodeFalReply(reply.data(), count, lq5);
        // The comparison works both ways: refusing a reply that is long enough is as wrong as
        // accepting one that is too short.
        if (falls.has_value()
            != (count >= (lq5 ? online::FalReplyBytesLQ5 : online::FalReplyBytes)))
            std::abort();
        break;
    }
    case 3: {
        static const char *const models[] = {"RN700-MV481", "RN700-MV281", "T310K-MV281"};
        // Byte 10 has remainder 3 and quotient 1, which picks the second model.
        const auto states = online::decodeIoArea80(reply.data(), count, models[(bytes[0] / 7) % 3]);
        if (states.has_value() != (count >= online::IoArea80Bytes))
            std::abort();
        break;
    }
    case 4: {
        const int axes = (bytes[0] / 7) % 6;
        if (online::decodeIoArea5003(reply.data(), count, axes).has_value()
            != (count >= online::IoArea5003Bytes))
            std::abort();
        if (online::decodeIoTasksLQ5(reply.data(), count, axes).has_value() != (count >= 1))
            std::abort();
        break;
    }
    // The task runs from 0 to 5, so numbers on both sides of the valid 1 to 4 are tried.
    case 6: {
        // The task monitor's words: each decoder refuses what the reply does not hold.
        const int task = (bytes[0] / 7) % 6;
        const quint8 *d = reply.data();
        if (online::decodeTaskStates(d, count).has_value() != (count >= online::TaskStatusBytes)
            || online::decodeTaskStatesLQ5(d, count).has_value() != (count >= 1)
            || online::decodeErrorMessage(d, count).has_value()
                       != (count >= online::TaskArea82Bytes)
            || online::decodeErrorMessageLQ5(d, count).has_value()
                       != (count >= online::TaskErrorBytesLQ5))
            std::abort();
        // The present-value monitor's words: refused unless every value shown is inside.
        if (online::decodeMonitorErrors(d, count).has_value()
                    != (count >= online::MonitorErrorBytes)
            || online::decodeMonitorErrorsLQ5(d, count).has_value()
                       != (count >= online::MonitorErrorBytesLQ5))
            std::abort();
        for (const bool lq5 : {false, true}) {
            // Dividing by 42 is dividing by 7 and then by 6, so this argument varies independently
            // of the task: byte 97 gives task 1 and 2 here.
            const auto shown
                    = online::decodePresentValues(d, count, task, (bytes[0] / 42) % 5, lq5);
            if (shown) {
                for (const auto &value : *shown) {
                    // A value takes four bytes, so in a reply of 20 bytes it may start at 16 at
                    // the latest; rows run from 0 to 19.
                    if (value.valueAt + 4 > count || value.row < 0 || value.row >= 20)
                        std::abort();
                }
            }
        }
        // The position decoders must refuse an unknown task however long the reply is.
        const bool taskKnown = task >= 1 && task <= 4;
        if (online::decodeTaskPosition(d, count, task).has_value()
                    != (taskKnown && count >= online::TaskArea82Bytes)
            || online::decodeTaskPositionLQ5(d, count, task).has_value()
                       != (taskKnown && count >= online::TaskProgramBytesLQ5))
            std::abort();
        break;
    }
    // Remainders 2 and 5 both arrive here.
    default: {
        static const char *const formats[] = {"dd/MM/yyyy", "M/d/yy", "yyyy.MM.dd", "ddMMyy", ""};
        const QString format = QString::fromLatin1(formats[(bytes[0] / 7) % 5]);
        const auto entries = online::decodeErrorLogReply(reply.data(), count, format);
        // Integer division drops an unfinished last entry: a header with two and a half entries
        // counts as 2. A reply shorter than the header is handled apart, as the subtraction would
        // go negative.
        const int whole
                = count < online::ErrorLogReplyHeader
                          ? 0
                          : (count - online::ErrorLogReplyHeader) / online::ErrorLogEntryBytes;
        if (entries.size() != whole)
            std::abort();
        for (const auto &entry : entries) {
            // These lengths must hold for arbitrary bytes and for every date format in the list.
            if (entry.code.size() != 4 || entry.time.size() != 8 || entry.date.isEmpty())
                std::abort();
        }
        break;
    }
    }
    return 0;
}
