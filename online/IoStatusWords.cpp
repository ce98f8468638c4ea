/*
 * Picks single bits out of a unit's replies and sorts them into rows of I/O states. The model name
 * settles the layout of area 80, while LQ replies hold their points in single bytes and go through
 * two decoders that each fill a part of the states. The length is tested before a byte is read,
 * and points that a reply does not cover stay unset instead of turning off.
 */
#include "online/IoStatusWords.h"

namespace online {

namespace {

// High byte first: the bytes 12 34 give hex 1234. The caller must have checked that index + 1 lies
// inside the reply.
quint16 wordAt(const quint8 *data, int index)
{
    return quint16(data[index] << 8 | data[index + 1]);
}

bool bit(quint16 word, int number)
{
    return (word >> number) & 1;
}

// The axis word's bits for the input rows and for the output rows, in row order.
constexpr int AxisInputBits[5] = {10, 9, 8, 11, 12};
constexpr int AxisOutputBits[3] = {13, 14, 15};
// The same signals in an LQ unit's axis byte.
constexpr int LqAxisInputBits[5] = {2, 1, 0, 3, 4};
// Each LQ bit number is the axis word's less 8: row 0 is bit 2 here and bit 10 there. The order of
// a table is the order of the rows, so both series must keep the same one.
constexpr int LqAxisOutputBits[3] = {5, 6, 7};

} // namespace

IoFamily ioFamilyOf(const QString &modelName)
{
    if (modelName.left(2).compare(QLatin1String("LQ"), Qt::CaseInsensitive) == 0)
        return IoFamily::LQ5;
    if (modelName.contains(QLatin1String("T310"), Qt::CaseInsensitive))
        return IoFamily::T310;
    return IoFamily::RN700;
}

std::optional<IoStates> decodeIoArea80(const quint8 *data, int count, const QString &modelName)
{
    if (!data || count < IoArea80Bytes)
        return std::nullopt;
    const bool t310 = ioFamilyOf(modelName) == IoFamily::T310;
    // The names are compared whole and with letter case here, unlike in the family test. Another
    // spelling gets two tasks and, unless it is a T310 unit, four axes.
    const int tasks = modelName == QLatin1String("RN700-MV481") ? 4 : 2;
    const int axes = modelName == QLatin1String("RN700-MV281") || t310 ? 2 : 4;
    IoStates states;
    // Bits 0 to 3 are the inputs and bits 4 to 7 the outputs: hex 0021 sets input 0 and output 1.
    const quint16 general = wordAt(data, 2);
    for (int k = 0; k < (t310 ? 2 : 4); ++k)
        states.generalInputs[k] = bit(general, k);
    if (!t310) {
        for (int k = 0; k < 4; ++k)
            states.generalOutputs[k] = bit(general, k + 4);
    }
    for (int t = 0; t < tasks; ++t) {
        const quint16 word = wordAt(data, 4 + 2 * t);
        states.tasks[0][t] = bit(word, 4);
        states.tasks[1][t] = bit(word, 5);
    }
    // Axis words lie four bytes apart. With four axes the last starts at 14 + 4 * 3 = 26 and ends
    // with byte 27, the last of the 28 checked above.
    const int firstAxisWord = t310 ? 12 : 14;
    for (int a = 0; a < axes; ++a) {
        const quint16 word = wordAt(data, firstAxisWord + 4 * a);
        for (int row = 0; row < 5; ++row)
            states.axisInputs[row][a] = bit(word, AxisInputBits[row]);
        for (int row = 0; row < 3; ++row)
            states.axisOutputs[row][a] = bit(word, AxisOutputBits[row]);
    }
    return states;
}

std::optional<IoStates> decodeIoArea5003(const quint8 *data, int count, int axes)
{
    if (!data || count < IoArea5003Bytes)
        return std::nullopt;
    IoStates states;
    for (int k = 0; k < 4; ++k) {
        // The general points lie in the odd bytes 7 to 13, between the axis bytes 6 to 12.
        const quint8 general = data[7 + 2 * k];
        states.generalInputs[k] = bit(general, 0);
        states.generalOutputs[k] = bit(general, 1);
    }
    for (int a = 0; a < qBound(0, axes, 4); ++a) {
        const quint8 axisBits = data[6 + 2 * a];
        for (int row = 0; row < 5; ++row)
            states.axisInputs[row][a] = bit(axisBits, LqAxisInputBits[row]);
        for (int row = 0; row < 3; ++row)
            states.axisOutputs[row][a] = bit(axisBits, LqAxisOutputBits[row]);
    }
    return states;
}

std::optional<IoStates> decodeIoTasksLQ5(const quint8 *data, int count, int tasks)
{
    if (!data || count < IoTaskStatusBytesLQ5)
        return std::nullopt;
    IoStates states;
    // Hex 30 has bits 4 and 5 set: with four tasks, 0 and 1 run while 2 and 3 are stopped. The
    // bound of 4 keeps the index inside the rows.
    for (int t = 0; t < qBound(0, tasks, 4); ++t) {
        const bool running = bit(data[0], 4 + t);
        states.tasks[0][t] = running;
        states.tasks[1][t] = !running;
    }
    return states;
}

} // namespace online
