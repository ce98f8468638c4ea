#pragma once

#include <QByteArray>

namespace velumo::testing {

// A reply's data as the monitors' decoders take it.
inline const quint8 *bytes(const QByteArray &data)
{
    return reinterpret_cast<const quint8 *>(data.constData());
}

// Writes a big-endian word at `at` of a reply's data.
inline void word(QByteArray &data, int at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xFF);
}

} // namespace velumo::testing
