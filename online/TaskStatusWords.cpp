/*
 * Turns the raw status bytes of a unit into task states, program positions and error texts. Most
 * decoders come in two forms, as LQ5 units lay out their data differently. These check the pointer
 * and the byte count first and answer nothing when the data is missing or too short, so the
 * helpers that pick words out of the buffer rely on them and check nothing themselves.
 */
#include "online/TaskStatusWords.h"

#include "comms/DataWords.h"
#include "platform/StringTable.h"

namespace online {

namespace {

const char *const AxisLetters[4] = {"X", "Y", "Z", "U"};

quint16 wordAt(const quint8 *data, int index)
{
    // High byte first: 0x12, 0x34 is 0x1234.
    return quint16(data[index] << 8 | data[index + 1]);
}

QString hex4(quint16 word)
{
    return CorvaneInterface::BytesToHex4(quint8(word >> 8), quint8(word & 0xFF));
}

} // namespace

// Reports a single error, the first word that is not zero: the system's, then those of tasks 1 to
// 4, then those of the axes. It reads 18 bytes from first on, which the caller must have made sure
// of.
QString errorWordsMessage(const quint8 *data, int first, const ErrorWordsForm &form)
{
    const auto code = [&form](quint16 word) {
        // The word 0x0012 reads "0018" in decimal form and "0012" in hex.
        return form.decimalCodes ? QStringLiteral("%1").arg(word, 4, 10, QLatin1Char('0'))
                                 : hex4(word);
    };
    const quint16 system = wordAt(data, first);
    if (system != 0)
        return velumo::LoadResString(422) + code(system);
    for (int t = 0; t < 4; ++t) {
        const quint16 word = wordAt(data, first + 2 + 2 * t);
        if (word != 0)
            return velumo::LoadResString(form.taskErrorId) + u' ' + code(word);
    }
    for (int a = 0; a < 4; ++a) {
        // With first at 2, the axis words start at byte 12, so Y is at byte 14.
        const quint16 word = wordAt(data, first + 10 + 2 * a);
        if (word != 0)
            return QLatin1String(AxisLetters[a]) + form.axisGap + velumo::LoadResString(51) + u' '
                   + code(word);
    }
    return {};
}

std::optional<TaskStates> decodeTaskStates(const quint8 *data, int count)
{
    if (!data || count < TaskStatusBytes)
        return std::nullopt;
    TaskStates states;
    for (int t = 0; t < 4; ++t) {
        states.on[t] = data[t] & 0x01;
        states.alarm[t] = data[t] & 0x02;
        // The lowest task that is on becomes the default; with none on it stays 0.
        if (states.on[t] && states.defaultTask == 0)
            states.defaultTask = t + 1;
    }
    return states;
}

std::optional<TaskStates> decodeTaskStatesLQ5(const quint8 *data, int count)
{
    if (!data || count < TaskStatusBytesLQ5)
        return std::nullopt;
    TaskStates states;
    const quint8 status = data[0];
    // One byte holds all four tasks in bits 4 to 7: 0x51 means tasks 1 and 3 are on, and its bit 0
    // asks for a default task, here 1.
    for (int t = 0; t < 4; ++t)
        states.on[t] = (status >> (4 + t)) & 1;
    if (status & 0x01)
        states.defaultTask = states.on[0] ? 1 : states.on[1] ? 2 : states.on[2] ? 3 : 4;
    return states;
}

// Reads the hex digits as decimal ones up to the first letter: 0x0123 gives 123, 0x12A4 gives 12
// and 0xFFFF gives 0. With digits at 3, 0x1234 gives 234.
int bcdLeadingNumber(quint16 word, int digits)
{
    const QString text = hex4(word).right(digits);
    int number = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        number = number * 10 + c.digitValue();
    }
    return number;
}

std::optional<TaskPosition> decodeTaskPosition(const quint8 *data, int count, int task)
{
    if (!data || count < TaskArea82Bytes || task < 1 || task > 4)
        return std::nullopt;
    // Ten bytes per task: task 1 has its words at 44 and 46, task 4 at 74 and 76.
    return TaskPosition{bcdLeadingNumber(wordAt(data, 34 + 10 * task)),
                        bcdLeadingNumber(wordAt(data, 36 + 10 * task), 3)};
}

std::optional<TaskPosition> decodeTaskPositionLQ5(const quint8 *data, int count, int task)
{
    if (!data || count < TaskProgramBytesLQ5 || task < 1 || task > 4)
        return std::nullopt;
    // Four bytes per task, from 6 for task 1 to 18 for task 4. The words are plain binary here,
    // not BCD.
    const int at = 4 * task + 2;
    return TaskPosition{wordAt(data, at), wordAt(data, at + 2)};
}

std::optional<QString> decodeErrorMessage(const quint8 *data, int count)
{
    if (!data || count < TaskArea82Bytes)
        return std::nullopt;
    return errorWordsMessage(data, 2, {487, false, QStringLiteral(" ")});
}

std::optional<QString> decodeErrorMessageLQ5(const quint8 *data, int count)
{
    if (!data || count < TaskErrorBytesLQ5)
        return std::nullopt;
    return errorWordsMessage(data, 6, {423, true, QStringLiteral(" ")});
}

QString systemErrorCode(quint8 byte1, quint8 byte2, quint8 byte3)
{
    // The middle byte takes two digits except from 0x0A to 0x0F, where it takes one: 0x12, 0x0A,
    // 0x05 gives "2A5", while 0x12, 0x05, 0x05 gives "2055".
    return QString::number(byte1 & 0x0F, 16).toUpper()
           + (byte2 < 0x10 && byte2 >= 0x0A
                      ? QString::number(byte2, 16)
                      : QStringLiteral("%1").arg(byte2, 2, 16, QLatin1Char('0')))
                     .toUpper()
           + QString::number(byte3, 16).toUpper();
}

} // namespace online
