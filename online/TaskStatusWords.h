#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// What the task monitor decodes from a unit's replies: which tasks are on, which program and
// block the watched task runs, and the unit's current error message. A reply shorter than what
// is read from it decodes to nothing: its bytes would be an earlier command's.
namespace online {

struct TaskStates
{
    std::array<bool, 4> on{};
    std::array<bool, 4> alarm{}; // units outside the LQ series only
    int defaultTask = 0;         // the task shown when none is chosen; 0: none
};

struct TaskPosition
{
    int program = 0;
    int block = 0;
};

// Reply bytes: the controller status of a unit outside the LQ series and of an LQ unit, the
// 44-word read of area 82, the LQ reads of areas 5002 (program words) and 5001 (error words).
constexpr int TaskStatusBytes = 4;
constexpr int TaskStatusBytesLQ5 = 1;
constexpr int TaskArea82Bytes = 88;
constexpr int TaskProgramBytesLQ5 = 22;
constexpr int TaskErrorBytesLQ5 = 24;

// Byte t-1 per task: bit 0 on, bit 1 alarm; the default task is the first that is on.
std::optional<TaskStates> decodeTaskStates(const quint8 *data, int count);
// Byte 0: bit 3+t task t on; the default task is none without bit 0, else the first of tasks
// 1 to 3 that is on, else task 4.
std::optional<TaskStates> decodeTaskStatesLQ5(const quint8 *data, int count);

// The number a BCD word shows: the leading decimal digits of its hex text (0x12A4 gives 12);
// `digits` takes only the last digits of the text (a block has three).
int bcdLeadingNumber(quint16 word, int digits = 4);

// Task t's program and block in the 44-word read of area 82 (BCD words at bytes 34+10t, 36+10t).
std::optional<TaskPosition> decodeTaskPosition(const quint8 *data, int count, int task);
// Task t's program and block in an LQ unit's area 5002 read (binary words after 6 bytes of
// echo); both 0 when the task reports no program.
std::optional<TaskPosition> decodeTaskPositionLQ5(const quint8 *data, int count, int task);

// The error message of the 44-word read of area 82 (hex codes) or of an LQ unit's area 5001
// read (decimal codes): the unit's system error, else the first task error, else the first axis
// error; empty when there is none.
std::optional<QString> decodeErrorMessage(const quint8 *data, int count);
std::optional<QString> decodeErrorMessageLQ5(const quint8 *data, int count);

// How a monitor writes its error message: the task label's string, the codes in decimal with at
// least four digits (else four hex digits), and what stands between an axis letter and the axis
// label.
struct ErrorWordsForm
{
    int taskErrorId = 423;
    bool decimalCodes = false;
    QString axisGap;
};

// The error message of nine words from byte `first` (the caller has checked the reply holds
// them): the system word, else the first of four task words, else the first of four axis words
// (X, Y, Z, U); empty when all are 0.
QString errorWordsMessage(const quint8 *data, int first, const ErrorWordsForm &form);

// The code of the first pass's system error, from the area 82 read's data bytes 1 to 3: the low
// hex digit of byte 1, byte 2 in hex (one digit from 0A to 0F, else two), byte 3 in hex.
QString systemErrorCode(quint8 byte1, quint8 byte2, quint8 byte3);

} // namespace online
